/*
 * Forwards four component life-cycle events to callback lists exposed as fields.
 */
#include "game/ui/OnEvent.h"

#include "engine/core/Registry.h"

namespace game {

void OnEvent::fields(engine::FieldVisitor& v) {
    FIELD(v, onStart);
    FIELD(v, onEnable);
    FIELD(v, onDisable);
    FIELD(v, onDestroy);
}

} // namespace game
