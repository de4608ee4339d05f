/*
 * Draws one random playback rate when the component becomes ready and keeps it from then on.
 */
#include "game/props/LedBLink.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace game {

void LedBLink::onReady() {
    engine::Ref<engine::AnimationController> anim(sceneObject().getComponent<engine::AnimationController>());
    // The upper bound is excluded: 1 and 4 give 1, 2 or 3, and the defaults give 1.
    anim->speed = static_cast<float>(engine::Random::range(minBlinkTime, maxBlinkTime));
}

void LedBLink::fields(engine::FieldVisitor& v) {
    FIELD(v, minBlinkTime);
    FIELD(v, maxBlinkTime);
}

} // namespace game
