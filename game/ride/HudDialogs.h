#pragma once
// The HUD controller's route notices: the objective bar that slides up with a picture of the current
// notice and away again, the checklist dialog that slides in late and out again, and the progress bar
// that runs while the player holds position at a route point and, when it completes, marks that point
// as done.
//
// The state lives on the HUD controller (its fields objectiveDialog, objectiveCheck, checkListDialog,
// checkListDialogOldPosition, progressBar, hitObject, checkListDialogeShown and the route flags
// startPosition, gasStation, repairShop, sleepStation). These helpers take the HUD controller as `Hud`
// and do the work; the HUD's own operations of the same names forward to them, e.g.
//   void HudCameraScript::showLoadingDialog() { hud_dialogs::showLoadingDialog(*this); }
// and register under those names, since every slide's completion is a call by name on the HUD's
// object ("hideObjectiveBar", "resetObjective", "hideCheckListDialog", "hideDetectedObject").
// The progress bar's route points call back the HUD's setPrefrences, truckStartAnimation,
// animateTruck and animate2Truck.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>
#include <string>

namespace game::hud_dialogs {

/// World units every slide of the bar and the checklist travels up or down.
inline constexpr float kSlideHeight = 5.0f;
/// Seconds of game time of every slide.
inline constexpr float kSlideSeconds = 1.0f;
/// Seconds the bar and the checklist hold before sliding away.
inline constexpr float kHoldSeconds = 1.0f;
/// Seconds of game time between a notice and the checklist starting to slide in.
inline constexpr float kCheckListDelaySeconds = 3.5f;

// ---- the work, on the HUD's objects (HudDialogs.cpp) ----

/// Gives `object`'s sprite drawer the sprite at `resourcePath`.
void setSprite(engine::SceneObject& object, const std::string& resourcePath);
/// Slides `bar` up by kSlideHeight over 1 s (ease-out-back) and calls "hideObjectiveBar" on `hud`.
void slideBarIn(engine::SceneObject& bar, engine::SceneObject& hud);
/// After 1 s, slides `bar` down by kSlideHeight over 1 s (ease-in-back).
void slideBarOut(engine::SceneObject& bar, engine::SceneObject& hud);
/// Slides `bar` down by kSlideHeight over 1 s at once and calls "resetObjective" on `hud`.
void slideBarAway(engine::SceneObject& bar, engine::SceneObject& hud);
/// Back to the generic picture and the text "Current Objective Achieved" on the bar's first child.
void resetBar(engine::SceneObject& bar);
/// After 3.5 s, slides the checklist to restY + kSlideHeight; calls "hideCheckListDialog" on `hud`.
void slideCheckListIn(engine::SceneObject& checkList, float restY, engine::SceneObject& hud);
/// After 1 s, slides the checklist to restY − kSlideHeight; calls "hideDetectedObject" on `hud`.
void slideCheckListOut(engine::SceneObject& checkList, float restY, engine::SceneObject& hud);
/// Shows the progress bar and plays its clip "ShowProgress".
void startProgress(engine::SceneObject& progressBar);
/// Hides the progress bar and stops its animation.
void stopProgress(engine::SceneObject& progressBar);

// ---- the HUD's operations ----

/// At the HUD's set-up: the checklist's resting position is where it stands then.
template <class Hud> void rememberCheckListPosition(Hud& hud) {
    if (engine::SceneObject* list = hud.checkListDialog.get())
        hud.checkListDialogOldPosition = list->transform().position();
}

template <class Hud> void showCheckListDialog(Hud& hud) {
    slideCheckListIn(*hud.checkListDialog, hud.checkListDialogOldPosition.y, hud.sceneObject());
    hud.checkListDialogeShown = true;
}

template <class Hud> void hideCheckListDialog(Hud& hud) {
    hud.checkListDialogeShown = false;
    slideCheckListOut(*hud.checkListDialog, hud.checkListDialogOldPosition.y, hud.sceneObject());
}

template <class Hud> void hideDetectedObject(Hud& hud) {
    if (engine::SceneObject* o = hud.hitObject.get()) o->setActive(false);
}

/// The common start of every notice: the bar's picture, then the bar slides in.
template <class Hud> void showNotice(Hud& hud, const char* resourcePath) {
    engine::SceneObject& bar = *hud.objectiveDialog;
    setSprite(bar, resourcePath);
    slideBarIn(bar, hud.sceneObject());
}

template <class Hud> void showLoadingDialog(Hud& hud) { showNotice(hud, "2D/Dialogs/Loading"); }
template <class Hud> void showStartDialog1(Hud& hud) { showNotice(hud, "2D/Dialogs/Loading"); }

template <class Hud> void showUnloadingDialog(Hud& hud) {
    showNotice(hud, "2D/Dialogs/Unloading");
    hud.showCheckListDialog();
    engine::Log::debug("unloading notice shown");
}

template <class Hud> void show1UnloadingDialog(Hud& hud) {
    showNotice(hud, "2D/Dialogs/Unloading");
    engine::Log::debug("unloading notice 1 shown");
    hud.animateTruck();
}

template <class Hud> void show2UnloadingDialog(Hud& hud) {
    showNotice(hud, "2D/Dialogs/Unloading");
    engine::Log::debug("unloading notice 2 shown");
    hud.animate2Truck();
}

template <class Hud> void showGasStationDialog(Hud& hud) {
    showNotice(hud, "2D/Dialogs/GasStation");
    hud.showCheckListDialog();
}

template <class Hud> void showSleepingDialog(Hud& hud) {
    showNotice(hud, "2D/Dialogs/SleepingPoint");
    hud.showCheckListDialog();
}

template <class Hud> void showRepairDialog(Hud& hud) {
    showNotice(hud, "2D/Dialogs/RepairShop");
    hud.showCheckListDialog();
}

/// The tick on the bar, then the bar slides in with the picture it has.
template <class Hud> void showObjectiveComplete(Hud& hud) {
    hud.objectiveCheck->setActive(true);
    slideBarIn(*hud.objectiveDialog, hud.sceneObject());
}

template <class Hud> void hideObjectiveBar(Hud& hud) {
    if (engine::SceneObject* tick = hud.objectiveCheck.get()) tick->setActive(false);
    slideBarOut(*hud.objectiveDialog, hud.sceneObject());
}

template <class Hud> void hideNextObjective(Hud& hud) { slideBarAway(*hud.objectiveDialog, hud.sceneObject()); }

template <class Hud> void resetObjective(Hud& hud) { resetBar(*hud.objectiveDialog); }

/// One progress bar at a time: a route point reached while one runs is ignored.
template <class Hud> void showProgressBar(Hud& hud, engine::Ref<engine::SceneObject> hit) {
    if (hud.hitObject.exists()) return;
    startProgress(*hud.progressBar);
    hud.hitObject = hit;
}

template <class Hud> void hideProgressBar(Hud& hud) {
    hud.hitObject = nullptr;
    stopProgress(*hud.progressBar);
}

/// The progress bar completed: the held route point is done, by its tag.
template <class Hud> void progressbarFinished(Hud& hud, engine::Ref<engine::SceneObject> /*sender*/) {
    engine::SceneObject* point = hud.hitObject.get();
    if (!point) {
        // A completion with no route point held (a stray clip event) marks nothing.
        engine::Log::debug("progress bar finished with no route point held");
        hud.hideProgressBar();
        return;
    }
    const std::string tag = point->tag;
    auto done = [&](bool& flag) {
        flag = true;
        point->setActive(false);
        hud.showObjectiveComplete();
    };
    if (tag == "startPosition") done(hud.startPosition);
    if (tag == "startPosition1") {
        hud.startPosition = true;
        point->setActive(false);
        hud.truckStartAnimation();
    }
    if (tag == "endPosition") hud.setPrefrences();
    if (tag == "endPosition1") hud.show1UnloadingDialog();
    if (tag == "endPosition2") hud.show2UnloadingDialog();
    if (tag == "gasStation") done(hud.gasStation);
    if (tag == "repairShop") done(hud.repairShop);
    if (tag == "sleepingPosition") done(hud.sleepStation);
    hud.hideProgressBar();
}

} // namespace game::hud_dialogs
