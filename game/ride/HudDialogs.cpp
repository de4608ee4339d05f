/*
 * Moves the objective bar and the checklist with timed tweens, swaps the bar's picture and text,
 * and switches the progress bar on and off. Nothing is stored here: the functions work on the
 * objects passed in, and the steps are chained by tween completions that call HUD methods by name.
 * A notice thus goes from slideBarIn through hideObjectiveBar to slideBarOut, so renaming such a
 * HUD method means changing its string here too.
 */
#include "game/ride/HudDialogs.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"

namespace game::hud_dialogs {

using engine::EaseType;
using engine::LoopType;
using engine::Tween;

void setSprite(engine::SceneObject& object, const std::string& resourcePath) {
    engine::SpriteDrawer* drawer = object.getComponent<engine::SpriteDrawer>();
    // An object without a drawer keeps its look and the caller carries on, so a notice still
    // slides in after the warning.
    if (!drawer) {
        engine::Log::warn(object.name + ": no sprite drawer for \"" + resourcePath + "\"");
        return;
    }
    drawer->setSprite(engine::Resources::load<engine::Sprite>(resourcePath));
}

void slideBarIn(engine::SceneObject& bar, engine::SceneObject& hud) {
    // The target is relative to where the bar stands at the call, so each slide up needs one slide
    // down to return it: from y 2 it rises to 7, and slideBarOut brings it back to 2.
    Tween::moveTo(&bar, {{"y", bar.transform().position().y + kSlideHeight},
                         {"easeType", EaseType::EaseOutBack},
                         {"loopType", LoopType::None},
                         {"time", kSlideSeconds},
                         {"oncomplete", "hideObjectiveBar"},
                         {"oncompletetarget", Tween::target(&hud)}});
}

void slideBarOut(engine::SceneObject& bar, engine::SceneObject& hud) {
    // Its completion names "showNextObjective", which the HUD does not have: nothing follows.
    Tween::moveTo(&bar, {{"y", bar.transform().position().y - kSlideHeight},
                         {"easeType", EaseType::EaseInBack},
                         {"loopType", LoopType::None},
                         {"time", kSlideSeconds},
                         {"delay", kHoldSeconds},
                         {"oncomplete", "showNextObjective"},
                         {"oncompletetarget", Tween::target(&hud)}});
}

void slideBarAway(engine::SceneObject& bar, engine::SceneObject& hud) {
    // Unlike slideBarOut this starts without a hold, and the picture and text are reset only once
    // the bar has come down.
    Tween::moveTo(&bar, {{"y", bar.transform().position().y - kSlideHeight},
                         {"easeType", EaseType::EaseInBack},
                         {"loopType", LoopType::None},
                         {"time", kSlideSeconds},
                         {"oncomplete", "resetObjective"},
                         {"oncompletetarget", Tween::target(&hud)}});
}

void resetBar(engine::SceneObject& bar) {
    setSprite(bar, "2D/Dialogs/objective");
    engine::SceneObject* first = bar.child(0);
    engine::Text3D* text = first ? first->getComponent<engine::Text3D>() : nullptr;
    if (!text) {
        engine::Log::warn(bar.name + ": no 3D text on the first child");
        return;
    }
    text->setText("Current Objective Achieved");
}

void slideCheckListIn(engine::SceneObject& checkList, float restY, engine::SceneObject& hud) {
    // restY is absolute, so repeated calls do not add up. After a notice the delay outlasts the
    // bar: 1 s in, 1 s hold and 1 s out make 3 s, and the list starts about 0.5 s later.
    Tween::moveTo(&checkList, {{"y", restY + kSlideHeight},
                               {"easeType", EaseType::EaseOutBack},
                               {"loopType", LoopType::None},
                               {"delay", kCheckListDelaySeconds},
                               {"time", kSlideSeconds},
                               {"oncomplete", "hideCheckListDialog"},
                               {"oncompletetarget", Tween::target(&hud)}});
}

void slideCheckListOut(engine::SceneObject& checkList, float restY, engine::SceneObject& hud) {
    // A slide-in still waiting out its delay (the HUD paused early) would bring the list back after
    // it was sent away; the slide-out replaces it.
    Tween::stop(&checkList);
    // Ends below the resting height, not at it: with restY 0 the list goes from 5 to -5.
    Tween::moveTo(&checkList, {{"y", restY - kSlideHeight},
                               {"easeType", EaseType::EaseInBack},
                               {"loopType", LoopType::None},
                               {"time", kSlideSeconds},
                               {"delay", kHoldSeconds},
                               {"oncomplete", "hideDetectedObject"},
                               {"oncompletetarget", Tween::target(&hud)}});
}

void startProgress(engine::SceneObject& progressBar) {
    progressBar.setActive(true);
    // Without a ClipAnimation the bar is still shown, but no clip runs on it.
    if (engine::ClipAnimation* anim = progressBar.getComponent<engine::ClipAnimation>())
        anim->play("ShowProgress");
    else
        engine::Log::warn(progressBar.name + ": no animation for \"ShowProgress\"");
}

void stopProgress(engine::SceneObject& progressBar) {
    progressBar.setActive(false);
    if (engine::ClipAnimation* anim = progressBar.getComponent<engine::ClipAnimation>()) anim->stop();
}

} // namespace game::hud_dialogs
