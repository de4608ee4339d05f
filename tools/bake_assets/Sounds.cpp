#include "tools/bake_assets/Sounds.h"

#include "tools/bake_assets/Synth.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace bake {

namespace {

constexpr double kStep = 1.0 / kSampleRate;

double timeOf(std::size_t i) { return static_cast<double>(i) * kStep; }

/// Adds `src` at `offset` into a loop of `dst.size()` samples, wrapping round the end so a tail
/// that runs past the loop point sounds at its start.
void mixCircular(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    for (std::size_t i = 0; i < src.size(); ++i) dst[(offset + i) % dst.size()] += src[i] * gain;
}

/// A gun report: a noise crack with decay `tau` s, brightness `cutoff` Hz, and a low thump of
/// `thumpHz` falling by a third.
Samples shot(Noise& noise, double length, double tau, double cutoff, double thumpHz, float thumpGain) {
    Samples s(samplesFor(length));
    BiquadLowPass tone(cutoff, 0.8);
    HighPass rumbleCut(40);
    Oscillator thump(Oscillator::Shape::Sine);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const float crack = tone.next(noise.next()) * decay(t, tau);
        const double f = thumpHz * (1 - 0.33 * std::min(1.0, t / 0.12));
        const float body = thump.next(f) * decay(t, tau * 3) * thumpGain;
        s[i] = rumbleCut.next(crack + body);
    }
    return s;
}

/// A blast: a short bright crack over low-passed noise that fades over `tail` s.
Samples blast(Noise& noise, double length, double tail, double cutoff) {
    Samples s(samplesFor(length));
    BiquadLowPass low(cutoff, 0.9);
    BiquadLowPass lower(cutoff * 0.4, 0.7);
    Oscillator boom(Oscillator::Shape::Sine);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const float n = noise.next();
        const float attack = static_cast<float>(std::min(1.0, t / 0.004));
        const float crack = n * decay(t, 0.02) * 0.6f;
        const float body = (low.next(n) * 0.7f + lower.next(n) * 1.6f) * decay(t, tail);
        const float sub = boom.next(48 - 18 * std::min(1.0, t / 0.5)) * decay(t, tail * 0.5) * 0.5f;
        s[i] = attack * (crack + body + sub);
    }
    return s;
}

/// A short tick: a click of noise and a decaying tone of `hz`.
Samples tickSound(Noise& noise, double hz, double length) {
    Samples s(samplesFor(length));
    Oscillator tone(Oscillator::Shape::Sine);
    HighPass thin(800);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        s[i] = thin.next(noise.next() * decay(t, 0.0015)) + tone.next(hz) * decay(t, 0.012) * 0.8f;
    }
    return s;
}

/// Notes one after another: frequencies in Hz, each `noteLength` s, the last held `lastLength` s.
Samples melody(const std::vector<double>& notes, double noteLength, double lastLength, Oscillator::Shape shape) {
    Samples s;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double len = n + 1 == notes.size() ? lastLength : noteLength;
        Samples note(samplesFor(len));
        Oscillator osc(shape);
        Oscillator octave(Oscillator::Shape::Sine);
        LowPass soft(3000);
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = timeOf(i);
            const float env = attackRelease(t, 0.005, std::min(0.08, len / 2), len) * (0.6f + 0.4f * decay(t, len));
            note[i] = soft.next(osc.next(notes[n]) * 0.7f + octave.next(notes[n] * 2) * 0.3f) * env;
        }
        mixInto(s, note, samplesFor(noteLength * static_cast<double>(n)), 1.0f);
    }
    return s;
}

struct Recipe {
    const char* path;
    /// Level relative to kTargetLoudness, in dB (≤ 0): background loops sit under the effects.
    float levelDb;
    /// Loops are not faded at their ends: their end joins their start.
    bool loop;
    std::function<Samples(Noise&)> make;
};

std::vector<Recipe> recipes() {
    return {
        {"Sounds/gunshot", 0, false, [](Noise& n) { return shot(n, 0.35, 0.025, 5000, 70, 0.9f); }},
        {"Sounds/antiAircraftShot", 0, false, [](Noise& n) { return shot(n, 0.6, 0.05, 3000, 48, 1.2f); }},
        {"Sounds/enemyShot", -1, false, [](Noise& n) { return shot(n, 0.3, 0.02, 3500, 90, 0.5f); }},
        {"Sounds/cannon", 0, false, [](Noise& n) {
             Samples s = shot(n, 0.4, 0.04, 2500, 45, 1.4f);
             mixInto(s, blast(n, 1.2, 0.3, 500), 0, 0.8f);
             return s;
         }},
        {"Sounds/explosion", 0, false, [](Noise& n) { return blast(n, 2.6, 0.55, 700); }},
        {"Sounds/tankShell", 0, false, [](Noise& n) {
             Samples s = shot(n, 0.3, 0.03, 2000, 40, 1.2f);
             mixInto(s, blast(n, 1.4, 0.35, 600), samplesFor(0.02), 1.0f);
             return s;
         }},
        {"Sounds/missile", 0, false, [](Noise& n) {
             // A rocket motor: noise whose brightness rises as it speeds away, then fades.
             Samples s(samplesFor(1.4));
             LowPass tone(400);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 tone.setCutoff(400 + 2600 * std::min(1.0, t / 0.6));
                 s[i] = tone.next(n.next()) * attackRelease(t, 0.08, 0.7, 1.4);
             }
             return s;
         }},
        {"Sounds/rocketLaunch", 0, false, [](Noise& n) {
             Samples s(samplesFor(1.8));
             LowPass tone(300);
             Oscillator roar(Oscillator::Shape::Saw);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 tone.setCutoff(300 + 1800 * std::min(1.0, t / 0.3));
                 s[i] = (tone.next(n.next()) + roar.next(70) * 0.15f) * attackRelease(t, 0.02, 1.2, 1.8);
             }
             mixInto(s, shot(n, 0.3, 0.03, 2500, 55, 1.0f), 0, 0.8f);
             return s;
         }},
        {"Sounds/train", -3, true, [](Noise& n) {
             // A 4 s loop: a low rumble and, once a second, the double clack of a bogie over a rail joint.
             Samples s(samplesFor(4.3));
             BiquadLowPass rumble(90, 0.9);
             Oscillator drone(Oscillator::Shape::Sine);
             Oscillator wobble(Oscillator::Shape::Sine);
             // Warm the filter up so the loop does not start from silence.
             for (std::size_t i = 0; i < samplesFor(0.5); ++i) rumble.next(n.next());
             for (std::size_t i = 0; i < s.size(); ++i) {
                 // Drone and wobble complete whole cycles in 4 s, so they join at the loop point.
                 const float mod = 0.8f + 0.2f * wobble.next(0.5);
                 s[i] = (rumble.next(n.next()) * 2.2f + drone.next(46) * 0.25f) * mod;
             }
             makeLoop(s, 0.3);
             for (int k = 0; k < 4; ++k) {
                 const auto at = samplesFor(0.25 + k);
                 mixCircular(s, tickSound(n, 900, 0.08), at, 1.4f);
                 mixCircular(s, tickSound(n, 850, 0.08), at + samplesFor(0.14), 1.2f);
             }
             return s;
         }},
        {"Sounds/horn", 0, false, [](Noise&) {
             // Two square tones a minor third apart, each a few cents off, like a two-chime air horn.
             Samples s(samplesFor(1.6));
             Oscillator a(Oscillator::Shape::Square), b(Oscillator::Shape::Square, 0.3);
             BiquadLowPass soft(2200, 0.7);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 s[i] = soft.next(a.next(311.1 * 1.004) * 0.5f + b.next(370.0 * 0.996) * 0.5f) *
                        attackRelease(t, 0.06, 0.25, 1.6);
             }
             return s;
         }},
        {"Sounds/click", 0, false, [](Noise& n) { return tickSound(n, 2200, 0.06); }},
        {"Sounds/light", 0, false, [](Noise& n) { return tickSound(n, 700, 0.1); }},
        {"Sounds/reload", 0, false, [](Noise& n) {
             Samples s = tickSound(n, 1400, 0.08);
             mixInto(s, tickSound(n, 1000, 0.1), samplesFor(0.18), 1.0f);
             return s;
         }},
        {"Sounds/gunMovement", -4, true, [](Noise& n) {
             // The gun mount's motor: a saw hum with a little gear noise, a 2 s loop of whole cycles.
             Samples s(samplesFor(2.0));
             Oscillator hum(Oscillator::Shape::Saw), whine(Oscillator::Shape::Sine);
             LowPass soft(700);
             for (std::size_t i = 0; i < s.size(); ++i)
                 s[i] = soft.next(hum.next(110) * 0.6f + whine.next(440) * 0.15f + n.next() * 0.1f);
             return s;
         }},
        {"Sounds/firingLoop", 0, true, [](Noise& n) {
             // Rotary gun: 15 shots a second in a 1 s loop, tails wrapping round the loop point.
             Samples s(samplesFor(1.0));
             for (int k = 0; k < 15; ++k)
                 mixCircular(s, shot(n, 0.12, 0.012, 4500, 80, 0.6f), samplesFor(1.0) * static_cast<std::size_t>(k) / 15, 1.0f);
             return s;
         }},
        {"Sounds/firingStop", 0, false, [](Noise& n) {
             // Wind-down: the barrels' whirr falls in pitch and fades, after a last few shots.
             Samples s(samplesFor(1.3));
             Oscillator whirr(Oscillator::Shape::Saw);
             LowPass soft(900);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 s[i] = soft.next(whirr.next(140 * std::exp(-t * 1.6) + 20)) * decay(t, 0.5) * 0.6f;
             }
             for (int k = 0; k < 3; ++k)
                 mixInto(s, shot(n, 0.12, 0.012, 4500, 80, 0.6f), samplesFor(0.09 * k), 1.0f - 0.25f * static_cast<float>(k));
             return s;
         }},
        {"Sounds/flame", -2, true, [](Noise& n) {
             Samples s(samplesFor(2.0));
             LowPass roar(1200);
             Oscillator flicker(Oscillator::Shape::Sine);
             for (std::size_t i = 0; i < s.size(); ++i)
                 s[i] = roar.next(n.next()) * (0.75f + 0.25f * flicker.next(3.0));
             makeLoop(s, 0.2);
             return s;
         }},
        {"Sounds/laser", 0, false, [](Noise&) {
             Samples s(samplesFor(0.35));
             Oscillator zap(Oscillator::Shape::Square), pure(Oscillator::Shape::Sine);
             LowPass soft(5000);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 const double f = 1800 * std::exp(-t * 6) + 200;
                 s[i] = soft.next(zap.next(f) * 0.3f + pure.next(f) * 0.7f) * decay(t, 0.12);
             }
             return s;
         }},
        {"Sounds/crash", 0, false, [](Noise& n) {
             // Metal on metal: a noise hit and three inharmonic ringing partials.
             Samples s(samplesFor(1.3));
             Oscillator p1(Oscillator::Shape::Sine), p2(Oscillator::Shape::Sine), p3(Oscillator::Shape::Sine);
             BiquadLowPass tone(2500, 0.8);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 s[i] = tone.next(n.next()) * decay(t, 0.08) +
                        (p1.next(523) * 0.4f + p2.next(1187) * 0.3f + p3.next(1761) * 0.2f) * decay(t, 0.3);
             }
             mixInto(s, blast(n, 0.8, 0.15, 400), 0, 0.7f);
             return s;
         }},
        {"Sounds/brake", -1, false, [](Noise& n) {
             // Brake squeal with a wavering pitch over a hiss of air.
             Samples s(samplesFor(1.3));
             Oscillator squeal(Oscillator::Shape::Sine), vibrato(Oscillator::Shape::Sine);
             HighPass hiss(3000);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 const double f = 2400 + 60 * vibrato.next(7);
                 s[i] = (squeal.next(f) * 0.6f + hiss.next(n.next()) * 0.4f) * attackRelease(t, 0.05, 0.4, 1.3);
             }
             return s;
         }},
        {"Sounds/ringCollection", 0, false, [](Noise&) {
             return melody({1318.5, 1975.5}, 0.09, 0.45, Oscillator::Shape::Sine);
         }},
        {"Sounds/targetHit", 0, false, [](Noise& n) {
             Samples s(samplesFor(0.5));
             Oscillator ping(Oscillator::Shape::Sine), over(Oscillator::Shape::Sine);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 s[i] = (ping.next(1500) * 0.7f + over.next(3950) * 0.3f) * decay(t, 0.12);
             }
             mixInto(s, tickSound(n, 3000, 0.03), 0, 0.6f);
             return s;
         }},
        {"Sounds/levelComplete", 0, false, [](Noise&) {
             return melody({523.25, 659.25, 783.99, 1046.5}, 0.14, 0.7, Oscillator::Shape::Triangle);
         }},
        {"Sounds/gameOver", 0, false, [](Noise&) {
             return melody({392.0, 329.63, 261.63, 196.0}, 0.22, 0.9, Oscillator::Shape::Square);
         }},
        {"Sounds/reward", 0, false, [](Noise&) {
             return melody({987.77, 1318.5}, 0.08, 0.4, Oscillator::Shape::Square);
         }},
        {"Sounds/running", -2, true, [](Noise& n) {
             // Footsteps: four soft thuds in a 1.4 s loop.
             Samples s(samplesFor(1.4));
             for (int k = 0; k < 4; ++k) {
                 Samples step(samplesFor(0.15));
                 BiquadLowPass thud(350, 0.8);
                 for (std::size_t i = 0; i < step.size(); ++i) step[i] = thud.next(n.next()) * decay(timeOf(i), 0.03) * 2.5f;
                 mixCircular(s, step, samplesFor(0.35 * k), 1.0f);
             }
             return s;
         }},
        {"Sounds/engineHum", -3, true, [](Noise& n) {
             // A diesel idle: firing pulses at 27.5 Hz filtered into a low hum; 2 s of whole cycles.
             Samples s(samplesFor(2.0));
             Oscillator pulse(Oscillator::Shape::Saw), body(Oscillator::Shape::Sine);
             BiquadLowPass soft(380, 0.9);
             for (std::size_t i = 0; i < s.size(); ++i)
                 s[i] = soft.next(pulse.next(27.5) * 0.8f + body.next(55) * 0.4f + n.next() * 0.15f);
             return s;
         }},
        {"Sounds/ambience", -4, true, [](Noise& n) {
             // Wind over open country, swelling slowly.
             Samples s(samplesFor(4.3));
             BiquadLowPass wind(320, 1.2);
             Oscillator swell(Oscillator::Shape::Sine);
             for (std::size_t i = 0; i < s.size(); ++i) s[i] = wind.next(n.next()) * (0.6f + 0.4f * swell.next(0.25));
             makeLoop(s, 0.3);
             return s;
         }},
        {"Sounds/Hydraulic Lift Up", -2, false, [](Noise& n) {
             // A pump motor rising in pitch under load, with hydraulic hiss.
             Samples s(samplesFor(2.5));
             Oscillator motor(Oscillator::Shape::Saw);
             LowPass soft(800);
             HighPass hiss(2500);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 s[i] = (soft.next(motor.next(90 + 50 * t / 2.5)) * 0.7f + hiss.next(n.next()) * 0.12f) *
                        attackRelease(t, 0.15, 0.3, 2.5);
             }
             return s;
         }},
        {"Sounds/Truck Reversing Sound Effect", 0, false, [](Noise& n) {
             // The reversing alarm: 1 kHz beeps, half a second on and off, over the engine.
             Samples s(samplesFor(3.0));
             Oscillator beep(Oscillator::Shape::Square), engineNote(Oscillator::Shape::Saw);
             LowPass soft(2500), low(300);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 const double inBeep = std::fmod(t, 1.0);
                 const float gate = attackRelease(inBeep, 0.01, 0.02, 0.5);
                 s[i] = soft.next(beep.next(1000)) * gate * 0.6f + low.next(engineNote.next(40) + n.next() * 0.2f) * 0.4f;
             }
             return s;
         }},
        {"Sounds/garbageSound", 0, false, [](Noise& n) {
             // Rubbish sliding out of a tipped body: rumbling noise with clunks.
             Samples s(samplesFor(2.5));
             BiquadLowPass slide(500, 0.8);
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const double t = timeOf(i);
                 s[i] = slide.next(n.next()) * 1.6f * attackRelease(t, 0.3, 0.8, 2.5);
             }
             for (double at : {0.35, 0.8, 1.1, 1.6, 1.9}) mixInto(s, shot(n, 0.3, 0.03, 900, 60, 1.0f), samplesFor(at), 0.8f);
             return s;
         }},
    };
}

} // namespace

void bakeSounds(Output& out) {
    for (const Recipe& r : recipes()) {
        Noise noise = Noise::forName(r.path);
        Samples s = r.make(noise);
        normalise(s, kTargetLoudness * std::pow(10.0f, r.levelDb / 20.0f), kCeiling);
        // 2 ms in and 20 ms out: enough to avoid a click, short enough to keep the attack sharp.
        if (!r.loop) fadeEdges(s, 0.002, 0.02);
        out.sound(r.path, s);
    }
}

} // namespace bake
