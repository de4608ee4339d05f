/*
 * Enabling the object starts a scale tween, and the tween's end calls delAfterAnimation by name,
 * which is why that method is in the method table.
 */
#include "game/practice/ScaleAnimation.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

void ScaleAnimation::onEnabled() {
    engine::Tween::scaleTo(&sceneObject(), {{"scale", static_cast<double>(popScale)},
                                            {"time", popTime},
                                            {"easetype", "easeOutBack"},
                                            {"oncomplete", "delAfterAnimation"},
                                            {"oncompletetarget", engine::Tween::target(&sceneObject())}});
}

void ScaleAnimation::delAfterAnimation() {
    // The tween is given only its end scale, so this zero is what the next showing grows from.
    transform().setLocalScale(glm::vec3(0.0f));
    sceneObject().setActive(false);
}

void ScaleAnimation::methods(engine::MethodTable<ScaleAnimation>& t) { METHOD(t, delAfterAnimation); }

} // namespace game
