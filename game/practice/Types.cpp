/*
 * Registers the practice components under string names, each of which matches its class name, so
 * that the registry knows them by name.
 */
#include "engine/core/Registry.h"
#include "game/practice/Arrow.h"
#include "game/practice/ArrowCollider.h"
#include "game/practice/ArrowScript.h"
#include "game/practice/ScaleAnimation.h"
#include "game/practice/Target.h"
#include "game/practice/TargetManager.h"
#include "game/practice/TargetObjectives.h"
#include "game/practice/TextAnimation.h"

namespace game {

void registerPracticeTypes(engine::TypeRegistry& r) {
    r.add<Target>("Target");
    r.add<TextAnimation>("TextAnimation");
    r.add<ScaleAnimation>("ScaleAnimation");
    r.add<TargetManager>("TargetManager");
    // This flag is static and belongs to no instance, so it is registered here and not in
    // TargetManager::fields.
    STATIC_FIELD(r, TargetManager, isObjectiveCompleted);
    r.add<TargetObjectives>("TargetObjectives");
    r.add<Arrow>("Arrow");
    r.add<ArrowScript>("ArrowScript");
    r.add<ArrowCollider>("ArrowCollider");
}

} // namespace game
