/*
 * Tests the AudioSource component from the game's side: sources sit on objects in a TestWorld, the
 * world is stepped by frames or seconds, and the results are read back from the component, the
 * shared mixer and the null output's log. The clips are silent, because length and voice counts
 * matter here and loudness does not. Resources and its search roots are shared by the whole
 * process, so the tests clear or restore them when they finish. The last test works without the
 * fixture and loads a real WAV file from a temporary folder.
 */
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::AudioClipAsset;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Ref;

namespace {

/// A silent clip of `seconds` at 1 kHz, added under a resource path.
Ref<AudioClipAsset> clipOf(const std::string& path, double seconds) {
    // At 1 kHz a sample frame is a millisecond: 0.2 s gives 200 frames.
    auto frames = static_cast<std::size_t>(seconds * 1000);
    return AudioClipAsset::add(path, engine::AudioClip::fromSamples(path, 1, 1000, std::vector<float>(frames, 0.0f)));
}

// Gives each test a world with one source that has no clip yet, plus a one-second horn and a 0.2 s
// shot. The destructor body runs before the members are destroyed, so the world still exists while
// Resources is cleared.
struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        source = world.object("Sound")->addComponent<AudioSource>();
        horn = clipOf("Sounds/horn", 1.0);
        shot = clipOf("Sounds/shot", 0.2);
    }
    ~AudioSourceTest() override { engine::Resources::clear(); }
    engine::NullAudioOutput& log() { return *AudioSystem::nullOutput(); }
    testing_support::TestWorld world;
    AudioSource* source;
    Ref<AudioClipAsset> horn, shot;
};

struct LengthCase {
    const char* name;
    float pitch;
    double after;
    bool playing;
};
class PlayingFromLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayingFromLength, IsPlayingFollowsClipLengthAndPitch) {
    source->clip = horn;
    source->pitch = GetParam().pitch;
    source->play();
    world.seconds(GetParam().after);
    EXPECT_EQ(source->isPlaying(), GetParam().playing);
}

// The horn lasts 1 s divided by the pitch: 0.5 s at pitch 2, so it has ended by 0.6 s, and 2 s at
// pitch 0.5, so it still plays at 1.8 s.
INSTANTIATE_TEST_SUITE_P(Cases, PlayingFromLength,
                         ::testing::Values(LengthCase{"before_end", 1, 0.9, true}, LengthCase{"after_end", 1, 1.1, false},
                                           LengthCase{"double_pitch_ends_at_half", 2, 0.6, false},
                                           LengthCase{"half_pitch_lasts_twice", 0.5f, 1.8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PlayStopPauseAndTheLog) {
    source->clip = horn;
    // Moves the world on to frame 2, the frame in which the log must place the start.
    world.frame(2);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    world.frame();
    EXPECT_GT(source->time(), 0.0);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // Twice the clip's length: if a paused source kept advancing, it would have ended and could
    // not resume below.
    world.seconds(2);
    source->unpause();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // Resuming after a pause is not logged as a second start.
    EXPECT_EQ(log().countStarted("Sounds/horn"), 1u);
    EXPECT_TRUE(log().wasStartedInFrames("Sounds/horn", 2, 2));
    EXPECT_NE(log().describe().find("stopped Sounds/horn"), std::string::npos) << log().describe();
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheOwnClip) {
    source->clip = horn;
    source->loop = true;
    source->play();
    for (int i = 0; i < 3; ++i) {
        source->playOneShot(shot);
        world.frame();
    }
    EXPECT_EQ(log().countStarted("Sounds/shot"), 3u);
    // Three shots of 0.2 s started within three frames, plus the looping horn.
    EXPECT_EQ(AudioSystem::mixer().voiceCount(source->mixerSource()), 4u);
    world.seconds(3);
    EXPECT_TRUE(source->isPlaying()); // the looping own clip
    EXPECT_EQ(source->clip, horn);
    EXPECT_EQ(AudioSystem::mixer().voiceCount(source->mixerSource()), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeMuteDisableAndDestroy) {
    auto* other = world.object("Other");
    // Switched off before the component is added, so that clip and mute are set by the time
    // activation starts playback.
    other->setActive(false);
    auto* awake = other->addComponent<AudioSource>();
    awake->clip = horn;
    awake->mute = true;
    other->setActive(true);
    EXPECT_TRUE(awake->isPlaying()); // muted sources still play
    awake->setEnabled(false);
    EXPECT_FALSE(awake->isPlaying());
    source->clip = horn;
    source->play();
    engine::SceneObject::destroy(&source->sceneObject());
    // Destruction is carried out as the frame runs, and the source's voice goes with it.
    world.frame();
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), 0u);
    // One start came from activating the other object, one from the explicit play.
    EXPECT_EQ(log().countStarted("Sounds/horn"), 2u);
}

TEST_F(AudioSourceTest, ListenerOffSilencesAndPauseFreezes) {
    auto* listener = world.object("Camera")->addComponent<engine::AudioListener>();
    source->clip = horn;
    source->play();
    world.frame();
    EXPECT_FLOAT_EQ(AudioSystem::mixer().masterVolume(), 1.0f);
    listener->setEnabled(false);
    // Disabling the listener silences the master volume at once, with no frame in between.
    EXPECT_FLOAT_EQ(AudioSystem::mixer().masterVolume(), 0.0f);
    listener->setEnabled(true);
    listener->pause = true;
    world.frame();
    const double t = source->time();
    world.seconds(2);
    EXPECT_DOUBLE_EQ(source->time(), t);
    listener->pause = false;
    // Longer than what is left of the one-second horn, so it ends if time runs again.
    world.seconds(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipFiles, LoadedByPathNamedByPathAndMissingGivesNothing) {
    testing_support::TestWorld world;
    services_test::TempDir dir;
    std::filesystem::create_directories(dir.path / "Sounds");
    testing_support::WavHeader header;
    header.rate = 8000;
    // 800 samples at 8000 Hz give the 0.1 s expected below.
    const auto bytes = testing_support::wavImage(header, testing_support::pcm16(std::vector<std::int16_t>(800, 0)));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load.
    std::ofstream(dir.path / "Sounds/garbageSound.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A copy, so the old roots survive the call that replaces them.
    const auto roots = engine::Resources::roots();
    engine::Resources::setRoots({dir.path.string()});
    auto clip = engine::Resources::load<AudioClipAsset>("Sounds/garbageSound");
    ASSERT_TRUE(clip.exists());
    EXPECT_EQ(clip->clip->name(), "Sounds/garbageSound");
    EXPECT_NEAR(clip->length(), 0.1, 1e-9);
    // Loading by kind name must lead to the same asset as the typed load, not to a second copy.
    EXPECT_EQ(engine::Resources::loadKind("clip", "Sounds/garbageSound"), clip.handle());
    EXPECT_FALSE(engine::Resources::load<AudioClipAsset>("Sounds/none").exists());
    engine::Resources::setRoots(roots);
    engine::Resources::clear();
}

} // namespace
