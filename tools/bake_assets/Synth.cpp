/*
 * Sample-by-sample generators and filters, plus functions that shape whole buffers. Noise,
 * oscillators and filters return one sample per call of `next` and carry state to the following
 * call, so each voice needs its own object, called once per sample in time order. The envelopes
 * hold no state and are computed from the time passed in. The buffer functions mix, measure,
 * scale, fade or loop a finished clip in place, and `normalise` relies on `loudness` for its gain.
 */
#include "tools/bake_assets/Synth.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Rounds rather than truncates, so a product that lands just under a whole number does not lose a
// sample; 0.05 s gives 2205. `seconds` must not be negative, as the result is unsigned.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// Xorshift maps a zero state to zero for ever, so a zero seed is replaced by a nonzero constant.
Noise::Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

Noise Noise::forName(std::string_view name) {
    // FNV-1a over the name.
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return Noise(h);
}

float Noise::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 2685821657736338717ull;
    // The top 24 bits as a fraction in [0, 1), mapped to [-1, 1).
    return static_cast<float>(r >> 40) / 8388608.0f - 1.0f;
}

float Oscillator::next(double frequency) {
    float v = 0;
    switch (shape_) {
    case Shape::Sine: v = static_cast<float>(std::sin(2 * kPi * phase_)); break;
    case Shape::Square: v = phase_ < 0.5 ? 1.0f : -1.0f; break;
    case Shape::Saw: v = static_cast<float>(2 * phase_ - 1); break;
    case Shape::Triangle: v = static_cast<float>(phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_); break;
    }
    // Advancing after the value is read makes the first sample fall on the starting phase.
    // Wrapping with floor keeps the phase in [0, 1) even when a step exceeds one cycle.
    phase_ += frequency / kSampleRate;
    phase_ -= std::floor(phase_);
    return v;
}

void LowPass::setCutoff(double cutoff) {
    // Only the coefficient changes and `y_` is kept, so a cutoff can be swept during a sound
    // without a jump in the output.
    a_ = static_cast<float>(1 - std::exp(-2 * kPi * cutoff / kSampleRate));
}

float LowPass::next(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

BiquadLowPass::BiquadLowPass(double cutoff, double q) {
    // Standard audio-cookbook low-pass coefficients, normalised by a0.
    const double w = 2 * kPi * cutoff / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    b0_ = static_cast<float>((1 - c) / 2 / a0);
    b1_ = static_cast<float>((1 - c) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2 * c / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
}

float BiquadLowPass::next(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float decay(double t, double tau) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }

float attackRelease(double t, double attack, double release, double length) {
    if (t < 0 || t >= length) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    if (t > length - release) return static_cast<float>((length - t) / release);
    return 1;
}

void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

float peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float loudness(const Samples& s) {
    const std::size_t window = samplesFor(0.05);
    const std::size_t hop = samplesFor(0.01);
    if (s.empty()) return 0;
    double best = 0;
    for (std::size_t start = 0;; start += hop) {
        const std::size_t end = std::min(s.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
        // A clip shorter than the window is measured over the full window: a short tick is quiet.
        best = std::max(best, sum / static_cast<double>(window));
        // Stops at the first window that reaches the end, so the last samples are counted and
        // later, shorter windows are skipped.
        if (end >= s.size()) break;
    }
    return static_cast<float>(std::sqrt(best));
}

void normalise(Samples& s, float target, float ceiling) {
    const float now = loudness(s);
    // Silence and empty clips have no usable gain and stay untouched.
    if (now <= 0) return;
    const float gain = target / now;
    for (float& v : s) {
        v *= gain;
        const float a = std::fabs(v);
        if (a > ceiling * 0.8f) {
            // Above 80 % of the ceiling, compress smoothly so the output approaches but never reaches it.
            const float knee = ceiling * 0.8f;
            const float range = ceiling - knee;
            // With a ceiling of 1.0 the knee is 0.8 and the range 0.2, so a scaled peak of 1.0
            // becomes 0.8 + 0.2 * tanh(1), about 0.95. Bending happens after scaling, so a heavily
            // limited clip ends up quieter than `target`.
            const float bent = knee + range * std::tanh((a - knee) / range);
            v = v < 0 ? -bent : bent;
        }
    }
}

void fadeEdges(Samples& s, double fadeIn, double fadeOut) {
    const std::size_t in = std::min(s.size(), samplesFor(fadeIn));
    const std::size_t out = std::min(s.size(), samplesFor(fadeOut));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void makeLoop(Samples& s, double crossfade) {
    // Capped at half the clip so the blended start and the dropped tail never overlap.
    const std::size_t n = std::min(s.size() / 2, samplesFor(crossfade));
    if (n == 0) return;
    const std::size_t tail = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 the result is purely s[tail], the sample that followed the last one kept, so
        // the wrap continues the original waveform. With 10 samples and n = 2, s[0] takes s[8],
        // s[1] averages s[1] and s[9], and 8 samples remain.
        s[i] = s[i] * t + s[tail + i] * (1 - t);
    }
    s.resize(tail);
}

} // namespace bake
