// The objective screen (slow motion, the delayed briefing, begin and back) and the level controller
// (waypoints of the stored level, objective sentences).
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/UiText.h"
#include "game/ads/AdsController.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/ride/LevelController.h"
#include "game/ride/ObjectiveScreenScript.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;
using engine::Time;
using game::LevelController;
using game::ObjectiveScreenScript;
namespace keys = game::keys;

// Registers the two scenes these tests need. The Level_1 builder fills screen, so that pointer is
// null until open() has loaded the scene. The builder keeps this, so a world must stay where it
// was made.
struct BriefingWorld : menu_test::MenuWorld {
    explicit BriefingWorld(bool withAds = true) {
        w.scene("Level_1", [this, withAds] {
            if (withAds) SceneObject::create("Ads")->addComponent<game::AdsController>();
            SceneObject* root = SceneObject::create("ObjectiveScreen");
            screen = root->addComponent<ObjectiveScreenScript>();
            screen->audioSource = root->addComponent<engine::AudioSource>();
            SceneObject* panel = SceneObject::create("Panel", root);
            // The panel starts hidden, so a test that later finds it shown knows that the screen
            // script showed it.
            panel->setActive(false);
            screen->ObjectiveScreen = panel;
            screen->objectiveText = SceneObject::create("Text", panel)->addComponent<engine::UiText>();
            // The three roots start hidden for the same reason: only the begin button's work can
            // make them visible.
            auto hiddenRoot = [](const char* name) {
                SceneObject* o = SceneObject::create(name);
                o->setActive(false);
                return o;
            };
            screen->enemy = hiddenRoot("enemy");
            screen->guns = hiddenRoot("guns");
            screen->enviroment2d = hiddenRoot("enviroment2d");
        });
        // An empty scene is enough here; the back button just needs somewhere to land.
        w.scene("Truck Selection", [] {});
    }
    void open() {
        ASSERT_TRUE(w.loadNow("Level_1"));
        // One frame after the load lets the scene's scripts take their first turn before a test
        // looks at them.
        w.frame();
    }
    // Reads the object's own flag, not its parents', and finds objects that are hidden. The path
    // must name an existing object, because the result is used unchecked.
    bool shown(const char* name) const { return SceneObject::findIncludingInactive(name)->activeSelf(); }
    ObjectiveScreenScript* screen = nullptr;
};

// Walks through the briefing: slow motion from the start, normal speed once
// enableObjectiveScreen() is called, then the panel and its sentence after the delay. Level 10 has
// no sentence and must give an empty text while the panel still opens.
TEST(ObjectiveScreenTest, SlowMotionUntilTheAnimationThenTheSentenceHalfASecondLater) {
    struct Case {
        int levelNo;
        const char* sentence;
    };
    for (const Case c : {Case{0, "Kill 3 ParaTroopers"}, Case{4, "Kill 2 Troops & Destroy 2 Cars,"},
                         Case{6, "Kill 4 Troops "}, Case{9, "Kill 9 Troops & Destroy 3 Cars"}, Case{10, ""}}) {
        SCOPED_TRACE(c.levelNo);
        BriefingWorld t;
        // Set before the scene loads, so the script already meets this level in its first frame.
        game::GameConstants::levelNo = c.levelNo;
        t.open();
        EXPECT_EQ(Time::timeScale(), ObjectiveScreenScript::slowMotionScale);
        EXPECT_EQ(t.screen->recomendedGun.size(), 12u);
        t.screen->enableObjectiveScreen();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // The two waits bracket the half second: at 0.45 s the panel must still be hidden, at 0.55
        // s it must be there. Both run after the time scale is back at 1.
        t.w.seconds(0.45);
        EXPECT_FALSE(t.shown("ObjectiveScreen/Panel"));
        t.w.seconds(0.1);
        EXPECT_TRUE(t.shown("ObjectiveScreen/Panel"));
        // The match is exact, so the comma that ends level 4's sentence and the space that ends
        // level 6's count too.
        EXPECT_EQ(t.screen->objectiveText->text, c.sentence);
    }
}

TEST(ObjectiveScreenTest, BeginAndBackAlwaysLeaveTheLevelAtNormalSpeed) {
    // Before the briefing the slow motion is still on when begin is clicked; after it the speed is
    // already normal but the panel's delay is still running. Both must end in the same state.
    for (const bool briefed : {false, true}) {
        SCOPED_TRACE(briefed ? "after the briefing" : "before the briefing");
        BriefingWorld t;
        t.open();
        if (briefed) t.screen->enableObjectiveScreen();
        t.screen->beginButtonClicked();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(t.shown("ObjectiveScreen"));
        for (const char* root : {"enemy", "guns", "enviroment2d"}) EXPECT_TRUE(t.shown(root)) << root;
    }
    BriefingWorld t;
    t.open();
    // The button handler has to cope with a null argument.
    t.screen->backButtonClicked(nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The time scale is checked before this frame and the scene after it, so normal speed does not
    // depend on the new scene having loaded.
    t.w.frame();
    EXPECT_EQ(SceneManager::activeName(), "Truck Selection");
}

TEST(ObjectiveScreenTest, BeginStillShowsTheRootsThereAreWhenOneIsMissing) {
    // A scene built without enemies yet, and without a click source: the level must still begin.
    BriefingWorld t;
    t.open();
    // Cleared after the opening frame, so the begin button itself meets the missing references.
    t.screen->enemy = nullptr;
    t.screen->audioSource = nullptr;
    t.screen->beginButtonClicked();
    EXPECT_FALSE(t.shown("ObjectiveScreen"));
    EXPECT_TRUE(t.shown("guns"));
    EXPECT_TRUE(t.shown("enviroment2d"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The missing root is reported by name, once, and does not keep the other two from being
    // shown.
    EXPECT_EQ(t.w.log.count("enemy is not set"), 1u);
}

TEST(ObjectiveScreenTest, StartsWithoutAnAdsController) {
    // Leaves out the "Ads" object; the slow motion must begin all the same.
    BriefingWorld t(false);
    t.open();
    EXPECT_EQ(Time::timeScale(), ObjectiveScreenScript::slowMotionScale);
}

/// A level controller with `levelChildren` level children; each has "StartPosition" and the given
/// waypoints ("name" active, "-name" inactive).
struct RouteWorld : menu_test::MenuWorld {
    // A negative storedLevel writes nothing, which leaves the key absent instead of storing a
    // number. The names in points must not be empty, as their first character is read.
    RouteWorld(int storedLevel, int levelChildren, std::vector<std::string> points) {
        if (storedLevel >= 0) StoredSettings::setInt(keys::Level, storedLevel);
        SceneObject* root = SceneObject::create("Levels");
        for (int i = 0; i < levelChildren; ++i) {
            SceneObject* level = SceneObject::create("Level" + std::to_string(i + 1), root);
            SceneObject::create("StartPosition", level);
            for (const std::string& p : points) {
                // "-B" makes an inactive child called "B"; "A" makes an active child called "A".
                const bool inactive = p.front() == '-';
                SceneObject::create(inactive ? p.substr(1) : p, level)->setActive(!inactive);
            }
        }
        // Added last, so the stored level and all the children are in place before the controller
        // can look for them.
        controller = root->addComponent<LevelController>();
        w.frame();
    }
    bool shown(const std::string& path) const { return SceneObject::findIncludingInactive(path)->activeSelf(); }
    LevelController* controller = nullptr;
};

// Stored level 2 picks the second child, Level2. Of its children A and C are collected; B is left
// out as inactive, and StartPosition is left out although it is active, which gives a length of 2.
TEST(LevelControllerTest, OnlyTheStoredLevelsActiveWaypointsAreCollectedAndTheFirstShown) {
    RouteWorld t(2, 3, {"A", "-B", "C"});
    LevelController& c = *t.controller;
    EXPECT_EQ(c.levels.size(), 3u);
    EXPECT_FALSE(t.shown("Levels/Level1"));
    EXPECT_TRUE(t.shown("Levels/Level2"));
    EXPECT_FALSE(t.shown("Levels/Level3"));
    ASSERT_EQ(c.waypointsLength, 2);
    EXPECT_EQ(c.wayPoints[0]->name, "A");
    EXPECT_EQ(c.wayPoints[1]->name, "C");
    EXPECT_TRUE(t.shown("Levels/Level2/A"));
    EXPECT_FALSE(t.shown("Levels/Level2/C"));
    EXPECT_EQ(c.getCurrentWaypoint()->name, "A");
    EXPECT_FALSE(c.isComplete);

    // The index goes from 0 to 1 on the first call and stays at 1 on the second, so it never
    // leaves the two collected waypoints.
    c.enableNextObjective();
    EXPECT_EQ(c.waypointIndex, 1);
    EXPECT_TRUE(t.shown("Levels/Level2/A")) << "the earlier waypoint stays shown";
    EXPECT_TRUE(t.shown("Levels/Level2/C"));
    c.enableNextObjective();
    EXPECT_EQ(c.waypointIndex, 1) << "the last waypoint stays the current one";
    EXPECT_EQ(c.getCurrentWaypoint()->name, "C");
}

// Stored levels count from 1, so 0, an absent key, 4 with three children and 1 with no children
// all match no child. The controller must then hide the levels it has and offer no waypoint.
TEST(LevelControllerTest, ALevelWithoutItsChildCollectsNothing) {
    struct Case {
        const char* what;
        int stored; // -1: absent
        int children;
    };
    for (const Case k : {Case{"free mode", 0, 3}, Case{"no stored level", -1, 3}, Case{"beyond the children", 4, 3},
                         Case{"no children", 1, 0}}) {
        SCOPED_TRACE(k.what);
        RouteWorld t(k.stored, k.children, {"A"});
        EXPECT_EQ(t.controller->waypointsLength, 0);
        EXPECT_FALSE(t.controller->getCurrentWaypoint().exists());
        for (int i = 0; i < k.children; ++i) EXPECT_FALSE(t.shown("Levels/Level" + std::to_string(i + 1)));
        // With no waypoints the first call already completes the route, and the index stays at 0
        // instead of moving past the empty list.
        t.controller->enableNextObjective();
        EXPECT_EQ(t.controller->waypointIndex, 0);
        EXPECT_TRUE(t.controller->isComplete) << "nothing is left to show";
    }
}

// Checks which sentences initTexts() picks for a level and how getNextText() and getCurrentText()
// step through them.
TEST(LevelControllerTest, SentencesAreHandedOutOnceEachByStoredLevel) {
    struct Case {
        int stored;
        std::vector<std::string> sentences;
    };
    const std::string depot = "Drive to Fuel Depot to Get Fuel", station = "Drive to Fuel Station to Deliver Fuel",
                      sleep = "Get Some Sleep", repair = "Repair Your Truck From Repair Shop";
    for (const Case& c : {Case{0, {depot}}, Case{1, {station}}, Case{6, {sleep, station}},
                          Case{13, {repair, sleep, depot, station}}, Case{14, {repair, sleep, depot, station}},
                          Case{15, {"kept"}}, Case{-3, {"kept"}}}) {
        SCOPED_TRACE(c.stored);
        RouteWorld t(1, 1, {});
        LevelController& lc = *t.controller;
        // The level is set on the controller directly, so the one stored by RouteWorld plays no
        // part in the choice.
        lc.currentLevel = c.stored;
        // The marker tells two outcomes apart: levels in the table replace the list, while 15 and
        // -3 lie outside it and must leave "kept" in place.
        lc.texts = {"kept"};
        lc.initTexts();
        EXPECT_EQ(lc.texts, c.sentences);
        EXPECT_EQ(lc.getCurrentText(), "") << "nothing handed out yet";
        for (const std::string& s : c.sentences) {
            EXPECT_EQ(lc.getNextText(), s);
            EXPECT_EQ(lc.getCurrentText(), s);
        }
        // Once the list is used up, further calls give an empty text and do not start again from
        // the first sentence.
        EXPECT_EQ(lc.getNextText(), "");
        EXPECT_EQ(lc.getNextText(), "");
        EXPECT_EQ(lc.getCurrentText(), c.sentences.back()) << "the last sentence stays the current one";
    }
    RouteWorld t(1, 1, {});
    // Sets the index by hand to a position past the list, which must give an empty text and not an
    // out-of-range read.
    t.controller->currentTextIndex = 5;
    EXPECT_EQ(t.controller->getCurrentText(), "") << "an index beyond the sentences names none";
}

} // namespace
