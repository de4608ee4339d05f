#pragma once
// Building blocks for the baked sounds: a seeded noise source, oscillators, envelopes and filters.
// Everything works on mono float samples in [-1, 1] at `kSampleRate`.
#include <cstdint>
#include <string_view>
#include <vector>

namespace bake {

/// Samples per second of every baked sound.
inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

/// Number of samples in `seconds`.
std::size_t samplesFor(double seconds);

/// Our own generator (xorshift64*), so noise is identical on every machine and library version.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    /// Seeded from a name, so each sound's noise does not depend on the order sounds are baked in.
    static Noise forName(std::string_view name);
    /// Uniform in [-1, 1).
    float next();

private:
    std::uint64_t state_;
};

/// Phase-accumulating oscillator; `frequency` in Hz may change between samples.
class Oscillator {
public:
    enum class Shape { Sine, Square, Saw, Triangle };
    explicit Oscillator(Shape shape, double phase = 0) : shape_(shape), phase_(phase) {}
    float next(double frequency);

private:
    Shape shape_;
    double phase_; ///< in cycles, [0, 1)
};

/// One-pole low-pass: `cutoff` in Hz, 6 dB per octave.
class LowPass {
public:
    explicit LowPass(double cutoff) { setCutoff(cutoff); }
    void setCutoff(double cutoff);
    float next(float x);

private:
    float a_ = 0;
    float y_ = 0;
};

/// One-pole high-pass: removes what the matching low-pass would keep.
class HighPass {
public:
    explicit HighPass(double cutoff) : low_(cutoff) {}
    float next(float x) { return x - low_.next(x); }

private:
    LowPass low_;
};

/// Resonant two-pole low-pass (biquad, 12 dB per octave); `q` 0.707 is flat.
class BiquadLowPass {
public:
    BiquadLowPass(double cutoff, double q);
    float next(float x);

private:
    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// exp(-t / tau): `tau` in seconds is the time to fall to 37 %.
float decay(double t, double tau);
/// Linear attack over `attack` s, hold to `length` − `release`, linear release over `release` s.
float attackRelease(double t, double attack, double release, double length);

/// Adds `src` into `dst` starting at sample `offset`, scaled by `gain`; grows `dst` as needed.
void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain);

/// Peak |sample|.
float peak(const Samples& s);
/// The loudest short-term RMS: the highest RMS over any 50 ms window (hop 10 ms). This is how
/// loud a clip sounds at its loudest, which is what players compare between effects.
float loudness(const Samples& s);
/// Scales `s` so its loudness is `target` (linear RMS); peaks above `ceiling` are then bent back
/// by a soft limiter so nothing clips.
void normalise(Samples& s, float target, float ceiling);
/// Short linear fades (in seconds) at both ends so no clip starts or ends with a click.
void fadeEdges(Samples& s, double fadeIn, double fadeOut);

/// Makes `s` loop without a seam: its last `crossfade` seconds are blended into its start and then
/// dropped, so the end flows into the beginning.
void makeLoop(Samples& s, double crossfade);

} // namespace bake
