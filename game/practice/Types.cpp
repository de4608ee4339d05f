#include "engine/core/Registry.h"
#include "game/practice/TargetManager.h"

namespace game {

void registerPracticeTypes(engine::TypeRegistry& r) {
    r.add<TargetManager>("TargetManager");
    STATIC_FIELD(r, TargetManager, isObjectiveCompleted);
}

} // namespace game
