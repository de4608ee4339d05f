/*
 * Drives the mixer through its public calls and checks the interleaved stereo output, the playback
 * position and the events it emits. A source has one clip of its own, started by play, and can
 * carry any number of overlapping one-shots besides; many tests check which calls touch the first
 * and which touch both. Time moves only when mix or advance is called, so each expectation can be
 * worked out as an exact frame number. Constant clips expose gain and ramp clips expose position.
 */
#include "engine/audio/AudioMixer.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;
using testing_support::LogCapture;

namespace {

// A mono clip holding `value` in every frame, at 44.1 kHz unless told otherwise.
AudioClipPtr constantClip(const char* name, float value, std::size_t frames, int frequency = AudioMixer::kSampleRate) {
    return AudioClip::fromSamples(name, 1, frequency, std::vector<float>(frames, value));
}

// A mono clip whose frame i holds i / 1000, so positions can be read off the output.
AudioClipPtr rampClip(const char* name, std::size_t frames) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / 1000.0f;
    return AudioClip::fromSamples(name, 1, AudioMixer::kSampleRate, std::move(s));
}

// Gives each test a fresh mixer with one source and no clip set. The sink is installed before the
// source is created, and events gather in emission order over the whole test, so counts include
// whatever earlier steps caused.
class Mixer : public ::testing::Test {
protected:
    Mixer() {
        mixer.setEventSink([this](const AudioEvent& e) { events.push_back(e); });
        source = mixer.createSource();
    }
    std::vector<float> mix(std::size_t frames) {
        // Two floats per frame: frame i has its left sample at i * 2 and its right at i * 2 + 1.
        std::vector<float> out(frames * 2);
        mixer.mix(std::span<float>(out));
        return out;
    }
    std::vector<AudioEvent> ofKind(AudioEventKind kind) const {
        std::vector<AudioEvent> out;
        for (const auto& e : events)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    AudioMixer mixer;
    AudioSourceId source;
    std::vector<AudioEvent> events;
};

} // namespace

TEST_F(Mixer, GainIsSourceVolumeTimesOneShotScaleTimesMaster) {
    auto clip = constantClip("c", 0.5f, 1000);
    mixer.setClip(source, clip);
    mixer.setVolume(source, 0.5f);
    mixer.play(source);
    auto out = mix(4);
    // 0.5 from the clip times volume 0.5. A mono clip reaches both sides at this full level when
    // the pan is centred.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);

    mixer.playOneShot(source, clip, 0.5f);
    mixer.setMasterVolume(0.5f);
    out = mix(4);
    // Index 6 is the left side of the fourth frame. The one-shot adds 0.5 * 0.5 * 0.5 = 0.125,
    // since the source volume applies to it as well as its own scale, and the master halves the
    // sum to 0.1875.
    EXPECT_FLOAT_EQ(out[6], (0.25f + 0.125f) * 0.5f);

    mixer.setVolume(source, 3.0f); // clamped to 1
    EXPECT_FLOAT_EQ(mixer.volume(source), 1.0f);
}

TEST_F(Mixer, StereoClipsKeepTheirChannelsAndPanBalances) {
    auto clip = AudioClip::fromSamples("st", 2, AudioMixer::kSampleRate, {0.5f, -0.25f, 0.5f, -0.25f});
    mixer.setClip(source, clip);
    mixer.play(source);
    auto out = mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);
    // Panning right only turns the left side down, here by 1 - 0.5, and leaves the right side as
    // it was. This mix reads the second and last frame of the clip.
    mixer.setPan(source, 0.5f);
    out = mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);

    auto mono = mixer.createSource();
    mixer.setPan(mono, -2.0f); // clamped: left only
    mixer.playOneShot(mono, constantClip("m", 0.5f, 10));
    mixer.stop(source);
    out = mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
}

TEST_F(Mixer, PitchAndClipRateSetTheLengthExactly) {
    struct Case {
        float pitch;
        int frequency;
        std::uint64_t endsAfter; // output frames
    };
    // The length is 1000 clip frames divided by the step per output frame, rounded up. At pitch 3,
    // output frame 333 still reads clip frame 999, while 334 would need 1002, so the voice lasts
    // 334 frames.
    const std::vector<Case> cases = {{1.0f, 44100, 1000}, {2.0f, 44100, 500}, {0.5f, 44100, 2000},
                                     {1.0f, 22050, 2000}, {3.0f, 44100, 334}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // A new mixer per case starts the frame clock at 0, which lets the event's sampleFrame be
        // compared with endsAfter directly.
        AudioMixer m;
        std::vector<AudioEvent> log;
        m.setEventSink([&](const AudioEvent& e) { log.push_back(e); });
        auto s = m.createSource();
        m.setClip(s, constantClip("c", 0.5f, 1000, c.frequency));
        m.setPitch(s, c.pitch);
        auto voice = m.play(s);
        std::vector<float> out(5000 * 2);
        m.mix(std::span<float>(out));
        // At pitch 0.5 the last output frame, 1999, reads position 999.5, beyond the final clip
        // frame, and must still be audible.
        EXPECT_GT(out[(c.endsAfter - 1) * 2], 0.0f);
        EXPECT_FLOAT_EQ(out[c.endsAfter * 2], 0.0f);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].kind, AudioEventKind::Ended);
        EXPECT_EQ(log[1].sampleFrame, c.endsAfter);
        EXPECT_FALSE(m.isPlaying(voice));
        EXPECT_FALSE(m.isPlaying(s));
    }
}

TEST_F(Mixer, HalfPitchInterpolatesBetweenFrames) {
    mixer.setClip(source, rampClip("ramp", 100));
    mixer.setPitch(source, 0.5f);
    mixer.play(source);
    auto out = mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0005f);
    EXPECT_FLOAT_EQ(out[4], 0.001f);
    // Time is the position within the clip, not the time elapsed: 4 output frames at half pitch
    // moved it by 2 clip frames.
    EXPECT_DOUBLE_EQ(mixer.time(source), 2.0 / AudioMixer::kSampleRate);
}

TEST_F(Mixer, LoopingWrapsAndNeverEnds) {
    mixer.setClip(source, rampClip("ramp", 100));
    mixer.setLoop(source, true);
    mixer.play(source);
    auto out = mix(250);
    // Output frame 99 reads the last clip frame, 100 wraps to the first, and 249 reads frame 49,
    // which leaves the position at 50.
    EXPECT_FLOAT_EQ(out[99 * 2], 0.099f);
    EXPECT_FLOAT_EQ(out[100 * 2], 0.0f);
    EXPECT_FLOAT_EQ(out[249 * 2], 0.049f);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_DOUBLE_EQ(mixer.time(source), 50.0 / AudioMixer::kSampleRate);
    EXPECT_TRUE(ofKind(AudioEventKind::Ended).empty());

    // Turning looping off lets the running playback finish at its end.
    mixer.setLoop(source, false);
    // From position 50 the clip has 50 frames left, so it ends at 250 + 50 = 300. The event must
    // carry that frame and not the end of the block at 310.
    mix(60);
    EXPECT_FALSE(mixer.isPlaying(source));
    ASSERT_EQ(ofKind(AudioEventKind::Ended).size(), 1u);
    EXPECT_EQ(ofKind(AudioEventKind::Ended)[0].sampleFrame, 300u);
}

TEST_F(Mixer, OneShotsOverlapAndLeaveTheOwnClipAlone) {
    auto music = constantClip("music", 0.1f, 10000);
    auto shot = constantClip("shot", 0.2f, 100);
    mixer.setClip(source, music);
    mixer.setLoop(source, true);
    mixer.play(source);
    mixer.playOneShot(source, shot);
    mixer.playOneShot(source, shot);
    EXPECT_EQ(mixer.clip(source), music);
    EXPECT_EQ(mixer.voiceCount(source), 3u);
    auto out = mix(200);
    // Music and both shots add up: 0.1 + 0.2 + 0.2. By frame 150 the shots, 100 frames long, are
    // over and only the music is left.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[150 * 2], 0.1f);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_EQ(mixer.voiceCount(source), 1u);

    // Restarting the own clip leaves a running one-shot going.
    auto oneShot = mixer.playOneShot(source, shot);
    mixer.play(source);
    EXPECT_TRUE(mixer.isPlaying(oneShot));
    // The music was still running when play was called again, so its old voice is reported as
    // Stopped before a new one takes over.
    ASSERT_EQ(ofKind(AudioEventKind::Stopped).size(), 1u);
    EXPECT_EQ(ofKind(AudioEventKind::Stopped)[0].clip, "music");

    // Stop cuts everything on the source.
    mixer.stop(source);
    EXPECT_FALSE(mixer.isPlaying(oneShot));
    EXPECT_EQ(mixer.voiceCount(source), 0u);
    EXPECT_FLOAT_EQ(mix(1)[0], 0.0f);
}

TEST_F(Mixer, ChangingTheClipStopsOnlyTheOwnPlayback) {
    mixer.setClip(source, constantClip("a", 0.1f, 1000));
    mixer.play(source);
    auto oneShot = mixer.playOneShot(source, constantClip("fx", 0.1f, 1000));
    mixer.setClip(source, constantClip("b", 0.1f, 1000));
    // Asking about the source means its own clip only: the answer is false although a one-shot is
    // still sounding on it.
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_TRUE(mixer.isPlaying(oneShot));
    EXPECT_EQ(mixer.clip(source)->name(), "b");
}

TEST_F(Mixer, MuteSilencesButKeepsTime) {
    mixer.setClip(source, constantClip("c", 0.5f, 100));
    mixer.setMute(source, true);
    mixer.play(source);
    auto out = mix(50);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // A muted voice still advances, so the clip ends at frame 100 just as it would if heard.
    EXPECT_DOUBLE_EQ(mixer.time(source), 50.0 / AudioMixer::kSampleRate);
    mix(50);
    ASSERT_EQ(ofKind(AudioEventKind::Ended).size(), 1u);
    EXPECT_EQ(ofKind(AudioEventKind::Ended)[0].sampleFrame, 100u);
}

TEST_F(Mixer, PauseFreezesAndUnpauseResumes) {
    mixer.setClip(source, rampClip("ramp", 1000));
    mixer.play(source);
    mix(10);
    mixer.pause(source);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_TRUE(mixer.isPaused(source));
    EXPECT_FLOAT_EQ(mix(20)[0], 0.0f);
    mixer.unpause(source);
    // The first 10 frames read 0 to 9 and the 20 paused ones moved nothing, so playback goes on at
    // frame 10.
    EXPECT_FLOAT_EQ(mix(1)[0], 0.010f);

    // The listener pause holds every source.
    mixer.setPausedAll(true);
    EXPECT_FLOAT_EQ(mix(5)[0], 0.0f);
    mixer.setPausedAll(false);
    EXPECT_FLOAT_EQ(mix(1)[0], 0.011f);
    // The counts stay at 1 because the pause of all sources sends no Paused or Resumed event for
    // them.
    EXPECT_EQ(ofKind(AudioEventKind::Paused).size(), 1u);
    EXPECT_EQ(ofKind(AudioEventKind::Resumed).size(), 1u);
}

TEST_F(Mixer, SetTimeMovesTheOwnClip) {
    mixer.setClip(source, rampClip("ramp", 1000));
    mixer.play(source);
    mixer.setTime(source, 500.0 / AudioMixer::kSampleRate);
    EXPECT_FLOAT_EQ(mix(1)[0], 0.5f);
    mixer.setTime(source, 99.0); // past the end: clamped to the last frame
    // Frame 999 is still heard after the clamp, and playing it uses up the clip, so the source is
    // no longer playing.
    EXPECT_FLOAT_EQ(mix(1)[0], 0.999f);
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(Mixer, StaleIdsAreIgnored) {
    LogCapture log;
    auto clip = constantClip("c", 0.5f, 10);
    auto first = mixer.playOneShot(source, clip);
    // 20 frames outlast the 10-frame clip, which frees its voice slot for the next one-shot.
    mix(20);
    EXPECT_FALSE(mixer.isPlaying(first));
    auto second = mixer.playOneShot(source, clip);
    EXPECT_EQ(second.slot, first.slot); // the slot is reused ...
    EXPECT_NE(second.generation, first.generation);
    mixer.stop(first); // ... so the old id cannot touch the new voice
    EXPECT_TRUE(mixer.isPlaying(second));

    mixer.destroySource(source);
    EXPECT_FALSE(mixer.exists(source));
    // Destroying a source also ends the one-shots running on it.
    EXPECT_FALSE(mixer.isPlaying(second));
    auto reused = mixer.createSource();
    EXPECT_EQ(reused.slot, source.slot);
    mixer.setVolume(source, 0.0f);
    // The old source id shares its slot with the new one but not its generation, so setting volume
    // 0 through it must leave the new source at the default of 1.
    EXPECT_FLOAT_EQ(mixer.volume(reused), 1.0f);
    EXPECT_FALSE(mixer.play(source).valid());
    EXPECT_FALSE(mixer.play(reused).valid()); // no clip yet
    EXPECT_FALSE(mixer.play(reused).valid());
    // Two plays without a clip give one line, so a caller that retries does not flood the log.
    EXPECT_EQ(log.count("without a clip"), 1u);
    EXPECT_FALSE(mixer.play(AudioSourceId{}).valid());
}

TEST_F(Mixer, AdvanceMatchesMixing) {
    // Same calls through mix() and advance(): identical ends and positions, whatever the pitch or loop.
    auto run = [](bool produce) {
        AudioMixer m;
        std::vector<std::uint64_t> ends;
        m.setEventSink([&](const AudioEvent& e) {
            if (e.kind == AudioEventKind::Ended) ends.push_back(e.sampleFrame);
        });
        auto looping = m.createSource();
        m.setClip(looping, constantClip("loop", 0.1f, 777, 32000));
        m.setLoop(looping, true);
        m.setPitch(looping, 1.37f);
        m.play(looping);
        auto shots = m.createSource();
        m.setPitch(shots, 0.71f);
        for (int i = 0; i < 5; ++i) {
            // Shots advance by 0.71 / 2 = 0.355 clip frames per output frame. The first, 300
            // frames long, therefore ends after 846, inside the second block of 733, so voices
            // have to carry their fractional position across calls.
            m.playOneShot(shots, constantClip("shot", 0.1f, 300 + 97 * i, 22050));
            if (produce) {
                std::vector<float> out(733 * 2);
                m.mix(std::span<float>(out));
            } else {
                m.advance(733);
            }
        }
        // The loop never ends, so its position, cut to whole nanoseconds, joins the end frames and
        // a single comparison covers both.
        ends.push_back(static_cast<std::uint64_t>(m.time(looping) * 1e9));
        return ends;
    };
    EXPECT_EQ(run(true), run(false));
}

TEST(MixerOutput, IsDeterministicAndClipsToSixteenBits) {
    auto render = [] {
        AudioMixer m;
        auto s = m.createSource();
        std::vector<float> noise(4410);
        std::uint32_t state = 12345;
        for (float& v : noise) {
            state = state * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 give 0 up to just under 2, shifted to the range from
            // -1 to just under 1. The fixed seed makes both renders use the same noise.
            v = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        }
        m.setPitch(s, 1.13f);
        // Four equal voices at 0.9 add up to 3.6 times the noise, so samples beyond about 0.28 in
        // size must clip. Each lasts about 3585 output frames, longer than the 2000 rendered.
        for (int i = 0; i < 4; ++i) m.playOneShot(s, AudioClip::fromSamples("n", 1, 48000, noise), 0.9f);
        std::vector<std::int16_t> out(2000 * 2);
        m.mix(std::span<std::int16_t>(out));
        return out;
    };
    auto a = render();
    EXPECT_EQ(a, render());
    EXPECT_NE(std::find(a.begin(), a.end(), std::int16_t{32767}), a.end());
    // The expected floor is -32767, the mirror of the upper limit, and not the -32768 that the
    // type could hold.
    EXPECT_NE(std::find(a.begin(), a.end(), std::int16_t{-32767}), a.end());
}
