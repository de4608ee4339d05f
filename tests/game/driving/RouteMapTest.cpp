/*
 * Checks which route items the checklist and the map show for the level number kept in the stored
 * settings. Both components read that number and then watch the HUD script's route flags; the map
 * also takes stop positions and errand flags from a level controller. The tests therefore store
 * the level first, build the objects, run a frame so the components set themselves up, and only
 * then raise flags and run another frame. Visibility is compared as a five-letter string in the
 * order start, end, gas, sleep, repair.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/StoredKeys.h"
#include "game/driving/CheckListScript.h"
#include "game/driving/MapScript.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/LevelController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using engine::SceneObject;
using engine::StoredSettings;

class RouteMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGameTypes();
        // Stored settings are static, so a level left by an earlier test would otherwise decide
        // what this one shows.
        StoredSettings::deleteAll();
        // The checklist and the map are never handed this object or its script; they have to find
        // it in the scene themselves.
        hudObject = w.object("Hud Camera");
        hud = hudObject->addComponent<game::HudCameraScript>();
        hud->setEnabled(false); // only its route flags are read here
    }
    /// Five objects (start, end, gas, sleep, repair), each with a sprite drawer, shown.
    std::array<SceneObject*, 5> items(const std::string& prefix) {
        std::array<SceneObject*, 5> out{};
        for (int i = 0; i < 5; ++i) {
            out[static_cast<std::size_t>(i)] = w.object(prefix + std::to_string(i));
            out[static_cast<std::size_t>(i)]->addComponent<engine::SpriteDrawer>();
        }
        return out;
    }
    // Fixes the meaning of the array positions: 0 start, 1 end, 2 gas, 3 sleep, 4 repair. The map
    // helper uses the same order.
    game::CheckListScript* checklist(const std::array<SceneObject*, 5>& it) {
        auto* c = w.object("CheckList")->addComponent<game::CheckListScript>();
        c->startingPosition = it[0];
        c->endingPosition = it[1];
        c->gasStation = it[2];
        c->sleepingPoint = it[3];
        c->repairShop = it[4];
        return c;
    }
    testing_support::TestWorld w;
    SceneObject* hudObject = nullptr;
    game::HudCameraScript* hud = nullptr;
};

std::string shownOf(const std::array<SceneObject*, 5>& it) {
    std::string s;
    for (SceneObject* o : it) {
        // Dimmed means black at half opacity, and it counts only for an inactive object: an active
        // one reads S whatever its colour. Each object needs a sprite drawer, or this dereference
        // fails.
        const bool dim = o->getComponent<engine::SpriteDrawer>()->color == engine::Color{0, 0, 0, 0.5f};
        s += o->activeSelf() ? 'S' : dim ? 'D' : '-';
    }
    return s;
}

TEST_F(RouteMapTest, ChecklistShowsTheItemsOfTheStoredLevel) {
    struct Case {
        int level;
        const char* shown; // start, end, gas, sleep, repair: S shown, D dimmed (hidden), - hidden
    };
    const Case cases[] = {{0, "-----"},  {1, "SSDDD"},  {4, "SS---"},  {7, "SSSS-"},  {12, "SS-SS"},
                          {16, "SDSSS"}, {18, "SDSDS"}, {20, "SSSS-"}, {21, "-----"}, {-1, "-----"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StoredSettings::setInt(game::keys::Level, c.level);
        // Items and checklists of earlier cases stay in the world, so each case gets five fresh
        // items under its own prefix. For level 1, for example, they are Item2_0 to Item2_4.
        auto it = items("Item" + std::to_string(c.level + 1) + "_");
        checklist(it);
        w.frame();
        EXPECT_EQ(shownOf(it), c.shown);
    }
}

TEST_F(RouteMapTest, ReachedStopsGetTheirTickedPictureEvenWhenHidden) {
    StoredSettings::setInt(game::keys::Level, 4);
    auto it = items("Item");
    checklist(it);
    w.frame();
    // Level 4 hides the gas item, yet its picture must still change. The flags go up after the
    // first frame, so the checklist has to notice them while it is running.
    hud->gasStation = true;
    hud->startPosition = true;
    w.frame();
    auto spriteOf = [&](int i) { return it[static_cast<std::size_t>(i)]->getComponent<engine::SpriteDrawer>()->sprite; };
    EXPECT_EQ(spriteOf(2), engine::Resources::load<engine::Sprite>("2D/CheckList/GasStationCheck"));
    EXPECT_EQ(spriteOf(0), engine::Resources::load<engine::Sprite>("2D/CheckList/StartPositionCheck"));
    EXPECT_FALSE(it[2]->activeSelf());
    // The end flag was never raised, so that item keeps the empty sprite it was created with.
    EXPECT_EQ(spriteOf(1), engine::Ref<engine::Sprite>());
}

/// A level controller whose second level has the given stops (start, end, gas, repair, sleep shown?).
struct Layout {
    game::LevelController* controller = nullptr;
    SceneObject* levelObject = nullptr;
};

// Builds two level roots with the same stops in the same places. The stop order here is start,
// end, gas, repair, sleep, so the last two are swapped compared with the marker arrays: index 3 is
// Repair here but the sleeping point there.
Layout layout(testing_support::TestWorld& w, const std::array<bool, 5>& shown) {
    Layout l;
    l.levelObject = w.object("Levels");
    l.controller = l.levelObject->addComponent<game::LevelController>();
    l.controller->setEnabled(false); // only its layout and errand flags are read here
    const char* names[] = {"StartingStop", "EndingStop", "GasStation", "Repair", "Sleep"};
    for (int level = 0; level < 2; ++level) {
        SceneObject* root = w.object("Level" + std::to_string(level + 1), l.levelObject);
        l.controller->levels.push_back(root);
        for (int i = 0; i < 5; ++i) {
            SceneObject* stop = w.object(names[i], root);
            // Each stop gets its own x and z, so a marker placed over the wrong stop is noticed.
            // Repair, at index 3, stands at (40, 7, -12).
            stop->transform().setPosition(glm::vec3(10.0f * (i + 1), 7, -3.0f * (i + 1)));
            stop->setActive(shown[static_cast<std::size_t>(i)]);
        }
    }
    return l;
}

// The level argument is the object that carries the controller, not one of the level roots below
// it.
game::MapScript* map(testing_support::TestWorld& w, const std::array<SceneObject*, 5>& m, SceneObject* level) {
    auto* s = w.object("Map")->addComponent<game::MapScript>();
    s->startingPosition = m[0];
    s->endingPosition = m[1];
    s->gasStation = m[2];
    s->sleepingPoint = m[3];
    s->repairShop = m[4];
    s->level = level;
    return s;
}

TEST_F(RouteMapTest, MapMarksTheLevelsStopsRevealsTheEndAndHidesReachedOnes) {
    StoredSettings::setInt(game::keys::Level, 2);
    // start, end, gas, repair shown; no sleeping point in this layout.
    Layout l = layout(w, {true, true, true, true, false});
    auto m = items("Marker");
    // A height of 50 differs from the stops' 7, which shows that a marker takes x and z from its
    // stop but keeps its own y.
    for (SceneObject* o : m) o->transform().setPosition(glm::vec3(0, 50, 0));
    auto* s = map(w, m, l.levelObject);
    w.frame();
    // The end stop is shown in the layout, but its marker stays hidden until the errands are done.
    // It is already moved into place, as the position check on m[1] confirms.
    EXPECT_EQ(shownOf(m), "S-S-S"); // start, end, gas, sleep, repair
    EXPECT_EQ(m[0]->transform().position(), glm::vec3(10, 50, -3));
    EXPECT_EQ(m[1]->transform().position(), glm::vec3(20, 50, -6));
    EXPECT_EQ(m[4]->transform().position(), glm::vec3(40, 50, -12)); // repair marker over "Repair"

    hud->gasStation = true;
    w.frame();
    EXPECT_FALSE(m[2]->activeSelf());

    // Three of the four errand flags are not enough; the end is revealed only once the start is
    // done as well.
    l.controller->isFuelComplete = l.controller->isRepairDone = l.controller->isSleepDone = true;
    w.frame();
    EXPECT_FALSE(s->isEndingEnabled);
    l.controller->isStartDone = true;
    w.frame();
    EXPECT_TRUE(s->isEndingEnabled);
    EXPECT_TRUE(m[1]->activeSelf());
    // Reaching the end hides its marker again, even though isEndingEnabled has been set.
    hud->endPosition = true;
    w.frame();
    EXPECT_FALSE(m[1]->activeSelf());
}

TEST_F(RouteMapTest, FreeModeMapStaysHiddenButStillRevealsTheEnd) {
    StoredSettings::setInt(game::keys::Level, 0);
    Layout l = layout(w, {true, true, true, true, true});
    auto m = items("Marker");
    auto* s = map(w, m, l.levelObject);
    w.frame(2);
    EXPECT_EQ(shownOf(m), "-----");
    // The other four markers stay hidden here although the layout shows all five stops.
    l.controller->isFuelComplete = l.controller->isRepairDone = l.controller->isSleepDone =
        l.controller->isStartDone = true;
    w.frame();
    EXPECT_TRUE(s->isEndingEnabled);
    EXPECT_EQ(shownOf(m), "-S---");
}

TEST_F(RouteMapTest, AStoredLevelWithoutALayoutLeavesTheMarkersHidden) {
    StoredSettings::setInt(game::keys::Level, 5);
    Layout l = layout(w, {true, true, true, true, true});
    auto m = items("Marker");
    map(w, m, l.levelObject);
    w.frame(2);
    EXPECT_EQ(shownOf(m), "-----");
    // Level 5 has no entry among the two roots. The error is logged once over two frames, so the
    // failing lookup is not repeated in the second frame.
    EXPECT_EQ(w.log.count("out of range"), 1u);
}

} // namespace
