/*
 * Switches the progress bar on and, at completion, raises the event with its own object before
 * switching the bar off; both steps are registered by name.
 */
#include "game/ride/AnimationEventsScript.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace game {

void AnimationEventsScript::showProgressBar() { progressBar->setActive(true); }

void AnimationEventsScript::progressBarCompleteTrigger() {
    if (progressBarFinished_Event.hasSubscribers())
        progressBarFinished_Event.raise(engine::Ref<engine::SceneObject>(&sceneObject()));
    // Comes after the raise, so subscribers are notified before this step hides the bar.
    progressBar->setActive(false);
}

void AnimationEventsScript::fields(engine::FieldVisitor& v) {
    FIELD(v, progressBar);
    FIELD(v, progressBarFinished_Event);
}

void AnimationEventsScript::methods(engine::MethodTable<AnimationEventsScript>& t) {
    METHOD(t, showProgressBar);
    METHOD(t, progressBarCompleteTrigger);
}

} // namespace game
