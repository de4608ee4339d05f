// The HUD's route notices: the objective bar's slides and pictures, the checklist's late slide-in and
// its slide-out on pause (held at time scale 0), and the progress bar with its route points.
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "game/ride/HudDialogs.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;
using engine::SceneObject;
namespace dialogs = game::hud_dialogs;

/// Stands in for the HUD controller: its dialog fields and operations, forwarding to the helpers as
/// the HUD does, and a count of the HUD operations the dialogs call back.
class DialogTestHud : public engine::Component {
public:
    // hitObject is the route point the progress bar is running for. While it is set, a second
    // showProgressBar leaves it alone, and progressbarFinished lets it go, so empty means the bar
    // is free.
    Ref<SceneObject> objectiveDialog, objectiveCheck, checkListDialog, progressBar, hitObject;
    // The checklist's resting place, filled in by rememberCheckListPosition. Both ends of its
    // slides are measured from here, 5 above and 5 below.
    glm::vec3 checkListDialogOldPosition{0.0f};
    // Set as soon as the checklist is asked for, before it moves, and dropped when its slide-out
    // is requested rather than when that slide ends.
    bool checkListDialogeShown = false;
    bool startPosition = false, gasStation = false, repairShop = false, sleepStation = false;
    int setPrefrencesCalls = 0, truckStartCalls = 0, animateTruckCalls = 0, animate2TruckCalls = 0;
    int checkListRequests = 0;

    void showLoadingDialog() { dialogs::showLoadingDialog(*this); }
    void showStartDialog1() { dialogs::showStartDialog1(*this); }
    void showUnloadingDialog() { dialogs::showUnloadingDialog(*this); }
    void show1UnloadingDialog() { dialogs::show1UnloadingDialog(*this); }
    void show2UnloadingDialog() { dialogs::show2UnloadingDialog(*this); }
    void showGasStationDialog() { dialogs::showGasStationDialog(*this); }
    void showSleepingDialog() { dialogs::showSleepingDialog(*this); }
    void showRepairDialog() { dialogs::showRepairDialog(*this); }
    void showObjectiveComplete() { dialogs::showObjectiveComplete(*this); }
    void hideObjectiveBar() { dialogs::hideObjectiveBar(*this); }
    void hideNextObjective() { dialogs::hideNextObjective(*this); }
    void resetObjective() { dialogs::resetObjective(*this); }
    // Counted before forwarding, so a notice helper that calls back through the HUD shows up in
    // checkListRequests even though the test never called this itself.
    void showCheckListDialog() {
        ++checkListRequests;
        dialogs::showCheckListDialog(*this);
    }
    void hideCheckListDialog() { dialogs::hideCheckListDialog(*this); }
    void hideDetectedObject() { dialogs::hideDetectedObject(*this); }
    void showProgressBar(Ref<SceneObject> hit) { dialogs::showProgressBar(*this, hit); }
    void progressbarFinished(Ref<SceneObject> sender) { dialogs::progressbarFinished(*this, sender); }
    void hideProgressBar() { dialogs::hideProgressBar(*this); }
    void setPrefrences() { ++setPrefrencesCalls; }
    void truckStartAnimation() { ++truckStartCalls; }
    void animateTruck() { ++animateTruckCalls; }
    void animate2Truck() { ++animate2TruckCalls; }

    // These four are registered by name. They are the steps the tests see happen later without
    // calling them: the bar going back, its reset, the checklist's slide-out and the route point's
    // hiding.
    static void methods(engine::MethodTable<DialogTestHud>& t) {
        METHOD(t, hideObjectiveBar);
        METHOD(t, resetObjective);
        METHOD(t, hideCheckListDialog);
        METHOD(t, hideDetectedObject);
    }
};

// The two resting heights differ and neither is zero, so a slide measured from the origin or from
// the other dialog's height ends in the wrong place.
constexpr float kBarRest = -3.0f;
constexpr float kListRest = 2.0f;

// Builds the smallest scene the dialog helpers work on: a HUD component, a bar with its text and
// tick, a checklist and a hidden progress bar. Nothing is sliding when a test starts.
struct DialogWorld : menu_test::MenuWorld {
    DialogWorld() {
        engine::TypeRegistry::instance().add<DialogTestHud>("DialogTestHud");
        // Each path gets its own small sprite, because barSprite tells the pictures apart by
        // comparing sprites, not by looking at pixels.
        for (const char* path : {"2D/Dialogs/Loading", "2D/Dialogs/Unloading", "2D/Dialogs/GasStation",
                                 "2D/Dialogs/SleepingPoint", "2D/Dialogs/RepairShop", "2D/Dialogs/objective"})
            engine::Resources::add<engine::Sprite>(path, engine::Sprite::solid(4, 4, {1, 1, 1, 1}));
        hud = SceneObject::create("HUD")->addComponent<DialogTestHud>();
        SceneObject* bar = SceneObject::create("ObjectiveBar");
        bar->addComponent<engine::SpriteDrawer>();
        bar->transform().setPosition({0, kBarRest, 0});
        // The text has to be created before the tick: the reset test reads it as the bar's child
        // 0.
        SceneObject::create("Text", bar)->addComponent<engine::Text3D>();
        hud->objectiveDialog = bar;
        hud->objectiveCheck = SceneObject::create("Tick", bar);
        hud->objectiveCheck->setActive(false);
        hud->checkListDialog = SceneObject::create("CheckList");
        hud->checkListDialog->transform().setPosition({0, kListRest, 0});
        hud->progressBar = SceneObject::create("ProgressBar");
        hud->progressBar->setActive(false);
        // Must come after the checklist is placed. Taken earlier, the remembered position would
        // not be kListRest and every checklist slide would end at the wrong height.
        dialogs::rememberCheckListPosition(*hud);
        w.frame();
    }
    // The sprites sit in the shared resource store, not in this world, so they are dropped here to
    // keep them from the next test.
    ~DialogWorld() { engine::Resources::clear(); }
    float barY() const { return hud->objectiveDialog->transform().position().y; }
    float listY() const { return hud->checkListDialog->transform().position().y; }
    // Looks the bar's sprite up among the registered ones and gives its path, or an empty string
    // when none matches, as for a new bar that no notice has touched.
    std::string barSprite() const {
        auto sprite = hud->objectiveDialog->getComponent<engine::SpriteDrawer>()->sprite;
        for (const char* path : {"2D/Dialogs/Loading", "2D/Dialogs/Unloading", "2D/Dialogs/GasStation",
                                 "2D/Dialogs/SleepingPoint", "2D/Dialogs/RepairShop", "2D/Dialogs/objective"})
            if (engine::Resources::load<engine::Sprite>(path) == sprite) return path;
        return "";
    }
    SceneObject* routePoint(const std::string& tag) {
        SceneObject* p = SceneObject::create("Point " + tag);
        p->tag = tag;
        return p;
    }
    DialogTestHud* hud = nullptr;
};

TEST(HudDialogsTest, EveryNoticeShowsItsPictureAndSlidesTheBarUpAndBack) {
    // The three numbers are the calls expected back on the HUD: checklist requests, animateTruck
    // and animate2Truck. No notice in the table makes more than one of them.
    struct Case {
        const char* notice;
        void (DialogTestHud::*show)();
        const char* sprite;
        int checkList, truck, truck2;
    };
    for (const Case c : {Case{"loading", &DialogTestHud::showLoadingDialog, "2D/Dialogs/Loading", 0, 0, 0},
                         Case{"start", &DialogTestHud::showStartDialog1, "2D/Dialogs/Loading", 0, 0, 0},
                         Case{"unloading", &DialogTestHud::showUnloadingDialog, "2D/Dialogs/Unloading", 1, 0, 0},
                         Case{"unloading 1", &DialogTestHud::show1UnloadingDialog, "2D/Dialogs/Unloading", 0, 1, 0},
                         Case{"unloading 2", &DialogTestHud::show2UnloadingDialog, "2D/Dialogs/Unloading", 0, 0, 1},
                         Case{"gas", &DialogTestHud::showGasStationDialog, "2D/Dialogs/GasStation", 1, 0, 0},
                         Case{"sleep", &DialogTestHud::showSleepingDialog, "2D/Dialogs/SleepingPoint", 1, 0, 0},
                         Case{"repair", &DialogTestHud::showRepairDialog, "2D/Dialogs/RepairShop", 1, 0, 0}}) {
        SCOPED_TRACE(c.notice);
        DialogWorld t;
        (t.hud->*c.show)();
        EXPECT_EQ(t.barSprite(), c.sprite);
        EXPECT_EQ(t.hud->checkListRequests, c.checkList) << "the follow-up comes at once";
        EXPECT_EQ(t.hud->checkListDialogeShown, c.checkList == 1);
        EXPECT_EQ(t.hud->animateTruckCalls, c.truck);
        EXPECT_EQ(t.hud->animate2TruckCalls, c.truck2);
        // Times are taken just past each step's end. The bar rests at -3, so after the 1 s slide
        // it stands at 2.
        t.w.seconds(1.05);
        EXPECT_NEAR(t.barY(), kBarRest + 5, 1e-4) << "slid in over 1 s";
        // Now 2.05 s in, when the way back may just have begun, hence the wider tolerance. At a
        // steady 5 units a second it would already be 0.25 lower, so the slide has to start gently
        // to pass.
        t.w.seconds(1.0);
        EXPECT_NEAR(t.barY(), kBarRest + 5, 0.05) << "held for 1 s";
        // At 3.05 s the bar is home. The checklist that some notices ask for waits 3.5 s, so it
        // has not moved yet.
        t.w.seconds(1.0);
        EXPECT_NEAR(t.barY(), kBarRest, 1e-4) << "slid back out";
    }
}

TEST(HudDialogsTest, TheTickShowsWithTheBarAndLeavesAsTheBarGoes) {
    DialogWorld t;
    t.hud->showObjectiveComplete();
    EXPECT_TRUE(t.hud->objectiveCheck->activeSelf());
    EXPECT_EQ(t.barSprite(), "") << "the bar keeps the picture it has";
    t.w.seconds(0.9);
    EXPECT_TRUE(t.hud->objectiveCheck->activeSelf());
    // The tick is gone by 1.1 s, about when the slide-in ends, so it does not wait for the bar to
    // travel back.
    t.w.seconds(0.2);
    EXPECT_FALSE(t.hud->objectiveCheck->activeSelf());
}

TEST(HudDialogsTest, HidingTheNextObjectiveResetsTheBarWhenItIsDown) {
    DialogWorld t;
    // This slide goes down from rest, from -3 to -8 in 1 s. The picture and text change only when
    // it ends, so at 0.9 s the bar still has no known picture.
    t.hud->hideNextObjective();
    t.w.seconds(0.9);
    EXPECT_EQ(t.barSprite(), "");
    t.w.seconds(0.2);
    EXPECT_NEAR(t.barY(), kBarRest - 5, 1e-4);
    EXPECT_EQ(t.barSprite(), "2D/Dialogs/objective");
    EXPECT_EQ(t.hud->objectiveDialog->child(0)->getComponent<engine::Text3D>()->text, "Current Objective Achieved");
}

TEST(HudDialogsTest, TheCheckListSlidesInLateAndOutAgainFromItsRestingPosition) {
    DialogWorld t;
    SceneObject* point = t.routePoint("gasStation");
    // Set by hand in place of showProgressBar, so that the end of the slide-out has a route point
    // to hide.
    t.hud->hitObject = point;
    t.hud->showCheckListDialog();
    EXPECT_TRUE(t.hud->checkListDialogeShown);
    t.w.seconds(3.45);
    EXPECT_NEAR(t.listY(), kListRest, 1e-4) << "waits 3.5 s";
    // 4.55 s in: the 3.5 s wait and the 1 s slide are over. The slide-out is already requested,
    // but its own 1 s delay still holds the list at 7.
    t.w.seconds(1.1);
    EXPECT_NEAR(t.listY(), kListRest + 5, 1e-4);
    EXPECT_FALSE(t.hud->checkListDialogeShown) << "the slide-out begins as the slide-in ends";
    t.w.seconds(2.0);
    // The slide-out aims at the remembered rest less 5, which is 2 - 5 = -3. Taking 5 off the
    // current height would stop it at 2.
    EXPECT_NEAR(t.listY(), kListRest - 5, 1e-4);
    EXPECT_FALSE(point->activeSelf()) << "the detected route point goes with it";
}

TEST(HudDialogsTest, PausingHoldsTheCheckListsSlideOutAtTimeScaleZero) {
    DialogWorld t;
    t.hud->showCheckListDialog();
    t.w.seconds(1.0);
    // The HUD's pause: time scale 0, then the shown checklist starts its slide-out.
    engine::Time::setTimeScale(0.0f);
    // Called while the slide-in is still in its 3.5 s wait, with 1 s of it used up, so the
    // slide-out has to replace a move that has not started.
    t.hud->hideCheckListDialog();
    EXPECT_FALSE(t.hud->checkListDialogeShown);
    t.w.seconds(10.0);
    EXPECT_NEAR(t.listY(), kListRest, 1e-4) << "neither delay nor motion runs while paused";
    engine::Time::setTimeScale(1.0f);
    t.w.seconds(0.95);
    EXPECT_NEAR(t.listY(), kListRest, 1e-4) << "the 1 s delay runs after the resume";
    t.w.seconds(1.1);
    EXPECT_NEAR(t.listY(), kListRest - 5, 1e-4);
    // 3.05 s of game time have passed since the list was asked for, so a surviving slide-in would
    // start 0.45 s into this wait and lift the list again.
    t.w.seconds(4.0);
    EXPECT_NEAR(t.listY(), kListRest - 5, 1e-4) << "the slide-in that was still waiting never comes";
    EXPECT_FALSE(t.hud->checkListDialogeShown);
}

TEST(HudDialogsTest, RoutePointsAreMarkedByTheirTag) {
    // The four counts are, in order, the expected calls of setPrefrences, truckStartAnimation,
    // animateTruck and animate2Truck.
    struct Case {
        const char* tag;
        bool DialogTestHud::*flag; // null: no route flag
        bool hidden, tick;
        int prefs, truckStart, truck, truck2;
    };
    using H = DialogTestHud;
    // Points with a route flag are hidden when marked; the end positions set no flag, stay visible
    // and make one HUD call instead. startPosition1 shares startPosition's flag but starts the
    // truck animation rather than showing the tick. An unknown tag does nothing beyond freeing the
    // bar.
    for (const Case c : {Case{"startPosition", &H::startPosition, true, true, 0, 0, 0, 0},
                         Case{"startPosition1", &H::startPosition, true, false, 0, 1, 0, 0},
                         Case{"endPosition", nullptr, false, false, 1, 0, 0, 0},
                         Case{"endPosition1", nullptr, false, false, 0, 0, 1, 0},
                         Case{"endPosition2", nullptr, false, false, 0, 0, 0, 1},
                         Case{"gasStation", &H::gasStation, true, true, 0, 0, 0, 0},
                         Case{"repairShop", &H::repairShop, true, true, 0, 0, 0, 0},
                         Case{"sleepingPosition", &H::sleepStation, true, true, 0, 0, 0, 0},
                         Case{"Untagged", nullptr, false, false, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.tag);
        DialogWorld t;
        SceneObject* point = t.routePoint(c.tag);
        t.hud->showProgressBar(point);
        EXPECT_TRUE(t.hud->progressBar->activeSelf());
        // The completion is called directly, since this bar has no clip to report it.
        t.hud->progressbarFinished(t.hud->progressBar);
        if (c.flag) {
            EXPECT_TRUE(t.hud->*c.flag);
        }
        // The other flags must stay false, so a tag that marks two stations at once fails here.
        for (bool H::*f : {&H::startPosition, &H::gasStation, &H::repairShop, &H::sleepStation})
            if (f != c.flag) {
                EXPECT_FALSE(t.hud->*f);
            }
        EXPECT_EQ(!point->activeSelf(), c.hidden);
        EXPECT_EQ(t.hud->objectiveCheck->activeSelf(), c.tick);
        EXPECT_EQ(t.hud->setPrefrencesCalls, c.prefs);
        EXPECT_EQ(t.hud->truckStartCalls, c.truckStart);
        EXPECT_EQ(t.hud->animateTruckCalls, c.truck);
        EXPECT_EQ(t.hud->animate2TruckCalls, c.truck2);
        EXPECT_FALSE(t.hud->progressBar->activeSelf());
        EXPECT_FALSE(t.hud->hitObject.assigned());
        t.w.frame();
        EXPECT_FALSE(engine::SceneManager::isLoadPending()) << "no route point loads a scene";
    }
}

TEST(HudDialogsTest, OneProgressBarAtATimeAcrossTwoRoutePoints) {
    DialogWorld t;
    SceneObject* gas = t.routePoint("gasStation");
    SceneObject* repair = t.routePoint("repairShop");
    t.hud->showProgressBar(gas);
    // Asked for while the gas station holds the bar, this request is dropped, not queued: the
    // repair shop has to be shown again after the completion.
    t.hud->showProgressBar(repair);
    EXPECT_EQ(t.hud->hitObject.get(), gas) << "the first route point keeps the bar";
    t.hud->progressbarFinished(t.hud->progressBar);
    EXPECT_TRUE(t.hud->gasStation);
    EXPECT_FALSE(t.hud->repairShop);
    t.hud->showProgressBar(repair);
    EXPECT_EQ(t.hud->hitObject.get(), repair);
    t.hud->progressbarFinished(t.hud->progressBar);
    EXPECT_TRUE(t.hud->repairShop);
    EXPECT_TRUE(repair->activeSelf() == false);
}

TEST(HudDialogsTest, ACompletionWithNoRoutePointOnlyHidesTheBar) {
    DialogWorld t;
    // The bar is switched on without showProgressBar, so hitObject stays empty and the completion
    // has no tag to read.
    t.hud->progressBar->setActive(true);
    t.hud->progressbarFinished(t.hud->progressBar);
    EXPECT_FALSE(t.hud->progressBar->activeSelf());
    EXPECT_FALSE(t.hud->objectiveCheck->activeSelf());
    EXPECT_EQ(t.hud->setPrefrencesCalls, 0);
}

} // namespace
