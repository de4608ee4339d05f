/*
 * Forwards the pointer-up hook to the list of calls bound in the scene.
 */
#include "game/screens/TapButton.h"

#include "engine/core/Registry.h"

namespace game {

void TapButton::fields(engine::FieldVisitor& v) { FIELD(v, onTap); }

void TapButton::methods(engine::MethodTable<TapButton>&) {}

void TapButton::onPointerUp() { onTap.invoke(); }

} // namespace game
