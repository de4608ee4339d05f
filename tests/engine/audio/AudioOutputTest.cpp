/*
 * Tests how two outputs drain an AudioMixer: the null output, whose log of starts and stops is
 * checked against frame numbers and game time, and the SDL output, which keeps a device queue
 * filled. The null tests share a fixture that owns the mixer, output, source and two short clips,
 * and its frame helper stamps the clock before the game acts, so that logged events carry the
 * current frame. At 44100 Hz a frame of 1/60 s is 735 samples, and the expected numbers follow
 * from that. The SDL tests choose a driver through the environment before they open the device.
 */
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using testing_support::LogCapture;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Drives a mixer and a null output the way the engine's frame loop will: stamp the clock, let the
// game act, then hand the frame's duration to the output.
class NullOutput : public ::testing::Test {
protected:
    NullOutput() : output(mixer) { source = mixer.createSource(); }

    template <class Act> void frame(Act act) {
        mixer.setClock(frameNumber, frameNumber * kFrameSeconds);
        act();
        output.update(kFrameSeconds);
        // Rises last, so the first call runs as frame 0 at time 0.
        ++frameNumber;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame([] {});
    }

    // Declared before output, whose constructor takes it, so it is built first and destroyed last.
    AudioMixer mixer;
    NullAudioOutput output;
    AudioSourceId source;
    std::uint64_t frameNumber = 0;
    // Half a second: exactly 30 frames of 1/60 s.
    AudioClipPtr horn = AudioClip::fromSamples("Sounds/horn", 1, 44100, std::vector<float>(22050, 0.1f));
    // 4410 samples last 0.1 s, or six frames, so shots fired in three successive frames still
    // overlap.
    AudioClipPtr shot = AudioClip::fromSamples("Sounds/shot", 1, 44100, std::vector<float>(4410, 0.1f));
};

} // namespace

TEST_F(NullOutput, LogsStartsAndEndsInFramesAndGameSeconds) {
    frames(10);
    frame([&] {
        mixer.setClip(source, horn);
        mixer.play(source);
    });
    frames(28);
    EXPECT_TRUE(mixer.isPlaying(source)); // 29 frames in: a frame short of the clip's length
    frames(1);
    EXPECT_FALSE(mixer.isPlaying(source));

    ASSERT_EQ(output.log().size(), 2u) << output.describe();
    const AudioEvent& start = output.log()[0];
    EXPECT_EQ(start.kind, AudioEventKind::Started);
    EXPECT_EQ(start.clip, "Sounds/horn");
    EXPECT_EQ(start.frame, 10u);
    EXPECT_DOUBLE_EQ(start.gameTime, 10 * kFrameSeconds);
    const AudioEvent& end = output.log()[1];
    EXPECT_EQ(end.kind, AudioEventKind::Ended);
    // The clip fills 30 frames counted from frame 10 itself, so its last sample is mixed in frame
    // 39.
    EXPECT_EQ(end.frame, 39u);
    EXPECT_EQ(end.sampleFrame - start.sampleFrame, 22050u);

    // Frame 10 is at about 0.167 s and frame 39 at 0.65 s, which is what the time windows here
    // bracket.
    EXPECT_TRUE(output.wasStarted("Sounds/horn", 0.1, 0.2));
    EXPECT_FALSE(output.wasStarted("Sounds/horn", 0.2, 1.0));
    EXPECT_FALSE(output.wasStarted("Sounds/shot", 0.0, 1.0));
    EXPECT_TRUE(output.wasStartedInFrames("Sounds/horn", 10, 10));
    EXPECT_FALSE(output.wasStartedInFrames("Sounds/horn", 11, 100));
    EXPECT_TRUE(output.wasStopped("Sounds/horn", 0.6, 0.7));
    EXPECT_FALSE(output.wasStopped("Sounds/horn", 0.0, 0.6));
}

TEST_F(NullOutput, HigherPitchEndsSooner) {
    mixer.setPitch(source, 2.0f);
    frame([&] { mixer.playOneShot(source, horn); });
    frames(14);
    EXPECT_EQ(mixer.voiceCount(), 0u) << output.describe();
    // Double pitch uses up 22050 samples in 11025 mixed ones, which is 15 frames: 0 to 14.
    EXPECT_EQ(output.log().back().frame, 14u);
}

TEST_F(NullOutput, RapidOneShotsOverlapAndStopIsLogged) {
    for (int i = 0; i < 3; ++i) frame([&] { mixer.playOneShot(source, shot); });
    EXPECT_EQ(mixer.voiceCount(source), 3u);
    EXPECT_EQ(output.countStarted("Sounds/shot"), 3u);
    frame([&] { mixer.stop(source); });
    EXPECT_EQ(mixer.voiceCount(source), 0u);
    EXPECT_TRUE(output.wasStopped("Sounds/shot", 3 * kFrameSeconds, 3 * kFrameSeconds));
    // Three full frames were mixed before the stop: 3 * 735 = 2205 samples, 3/60 = 0.05 s.
    EXPECT_NE(output.describe().find("frame 3 t=0.05 sample 2205 stopped Sounds/shot one-shot"), std::string::npos)
        << output.describe();
}

TEST_F(NullOutput, FrameDurationsAddUpWithoutDrift) {
    frames(600);
    // Ten seconds at 44100 Hz; losing a fraction of a sample in each frame would show up here.
    EXPECT_EQ(mixer.mixedFrames(), 441000u);
    output.update(0.0);
    output.update(-1.0);
    EXPECT_EQ(mixer.mixedFrames(), 441000u);
}

TEST(SdlOutput, QueuesAboutFiftyMillisecondsAhead) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    SdlAudioOutput output(mixer);
    ASSERT_TRUE(output.open());
    EXPECT_EQ(output.driver(), "dummy");
    auto source = mixer.createSource();
    mixer.setClip(source, AudioClip::fromSamples("tone", 1, 44100, std::vector<float>(44100, 0.2f)));
    mixer.play(source);
    output.update(kFrameSeconds);
    // 50 ms at 44100 Hz, mixed in one go although the frame lasted just 735 samples.
    EXPECT_EQ(mixer.mixedFrames(), 2205u);
    EXPECT_LE(output.queuedFrames(), 2205u);
    // A second update only tops up what the device has taken meanwhile.
    output.update(kFrameSeconds);
    EXPECT_LE(mixer.mixedFrames(), 2u * 2205u);
    EXPECT_LE(output.queuedFrames(), 2205u);
}

TEST(SdlOutput, FallsBackToTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        AudioMixer mixer;
        SdlAudioOutput output(mixer);
        EXPECT_TRUE(output.open());
        EXPECT_EQ(output.driver(), "dummy");
        output.update(kFrameSeconds);
        EXPECT_GT(mixer.mixedFrames(), 0u);
    }
    EXPECT_EQ(log.count("trying the dummy driver"), 1u);
    // The variable belongs to the whole process, so the bad name must not reach later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
