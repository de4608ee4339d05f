/*
 * Turns an arrow towards the checkpoint that TargetObjectives names as next; tObjectives is used
 * without a test, so it has to be set.
 */
#include "game/practice/Arrow.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/practice/ArrowCollider.h"
#include "game/practice/TargetObjectives.h"

namespace game {

void Arrow::onFrame() {
    // Asked anew each frame, so the arrow follows the list's progress.
    engine::Ref<engine::SceneObject> next = tObjectives->getNextObjective();
    if (engine::SceneObject* checkpoint = next.get()) transform().lookAt(checkpoint->transform().position());
    else sceneObject().setActive(false);
}

void Arrow::fields(engine::FieldVisitor& v) {
    FIELD(v, arrowCollider);
    FIELD(v, arrowColliderScript);
    FIELD(v, tObjectives);
}

} // namespace game
