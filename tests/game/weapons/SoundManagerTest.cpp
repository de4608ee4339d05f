/*
 * Plays clips through a SoundManager in a test world and judges the result by the events that the
 * null audio output logs. The fixture gives the manager one effects source and two looping
 * sources, runs a frame and empties the log, so a test counts only its own sounds. Starts are
 * counted by clip path.
 */
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "game/weapons/SoundManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClipAsset;
using engine::AudioSource;
using engine::Ref;

// Builds a silent mono clip at 1000 samples a second, so 0.5 seconds becomes 500 zero samples.
Ref<AudioClipAsset> clipOf(const std::string& path, double seconds) {
    auto frames = static_cast<std::size_t>(seconds * 1000);
    return AudioClipAsset::add(path, engine::AudioClip::fromSamples(path, 1, 1000, std::vector<float>(frames, 0.0f)));
}

struct SoundManagerTest : ::testing::Test {
    SoundManagerTest() {
        game::registerGameTypes();
        engine::SceneObject* o = w.object("SoundManager");
        auto source = [&](const char* clip, bool loop) {
            auto* s = w.object(clip, o)->addComponent<AudioSource>();
            s->playOnAwake = false;
            s->loop = loop;
            // Only the looping sources get their clip here; the effects source starts without one.
            if (loop) s->clip = clipOf(clip, 1.0);
            return s;
        };
        sm = o->addComponent<game::SoundManager>();
        sm->effectsSource = source("Effects", false);
        sm->movementSource = source("Sounds/movement", true);
        sm->trainSound = source("Sounds/train", true);
        a = clipOf("Sounds/a", 0.5);
        b = clipOf("Sounds/b", 0.5);
        sm->targetHitSound = clipOf("Sounds/targetHit", 1.0);
        w.frame();
        log().clear();
    }
    // This body runs before the members are destroyed, so the resources are cleared while the
    // world still exists.
    ~SoundManagerTest() override { engine::Resources::clear(); }
    engine::NullAudioOutput& log() { return *engine::AudioSystem::nullOutput(); }
    testing_support::TestWorld w;
    game::SoundManager* sm = nullptr;
    Ref<AudioClipAsset> a, b;
};

TEST_F(SoundManagerTest, ContinuousSoundsStartOnceAndStopOnlyWhenPlaying) {
    // Called again on a hundred frames in a row, yet the log may show a single start.
    for (int i = 0; i < 100; ++i) {
        sm->playMovementSound();
        w.frame();
    }
    EXPECT_EQ(log().countStarted("Sounds/movement"), 1u);
    EXPECT_TRUE(sm->movementSource->isPlaying());
    sm->stopMovementSound();
    EXPECT_FALSE(sm->movementSource->isPlaying());

    sm->stopTrainSound(); // silent: nothing happens
    EXPECT_TRUE(log().log().empty() || log().countStarted("Sounds/train") == 0);
    sm->playeTrainSound();
    sm->playeTrainSound();
    w.frame();
    EXPECT_EQ(log().countStarted("Sounds/train"), 1u);
    EXPECT_TRUE(sm->trainSound->isPlaying());
}

TEST_F(SoundManagerTest, DelayedEffectsPlayTheLastClipRequestedOnGameTime) {
    // Even a delay of 0 waits for the next frame. Both requests then play the clip requested last,
    // so b starts twice and a not at all.
    sm->playSoundEffect(a, 0);
    sm->playSoundEffect(b, 0);
    EXPECT_EQ(log().countStarted("Sounds/b"), 0u);
    w.frame();
    EXPECT_EQ(log().countStarted("Sounds/b"), 2u);
    EXPECT_EQ(log().countStarted("Sounds/a"), 0u);

    // With game time stopped, two seconds of frames must not use up the half-second delay.
    engine::Time::setTimeScale(0);
    sm->playSoundEffect(a, 0.5f);
    w.seconds(2);
    EXPECT_EQ(log().countStarted("Sounds/a"), 0u);
    engine::Time::setTimeScale(1);
    w.seconds(0.6);
    EXPECT_EQ(log().countStarted("Sounds/a"), 1u);
}

TEST_F(SoundManagerTest, ShotsOverlapAndTheTargetSoundReplacesTheOwnClipOnly) {
    sm->playShootSound(a);
    w.frame();
    sm->playShootSound(a);
    w.frame();
    EXPECT_EQ(log().countStarted("Sounds/a"), 2u);
    // Overlapping shots must not cut each other off, so no stop event may appear.
    for (const auto& e : log().log()) EXPECT_NE(e.kind, engine::AudioEventKind::Stopped);

    sm->playTargetSound();
    w.frame();
    EXPECT_EQ(sm->effectsSource->clip, sm->targetHitSound);
    EXPECT_TRUE(sm->effectsSource->isPlaying());
    for (const auto& e : log().log()) EXPECT_NE(e.kind, engine::AudioEventKind::Stopped) << e.clip;
}

} // namespace
