/*
 * Switches one referenced object on or off through two operations registered by name, so a button
 * can call them.
 */
#include "game/screens/PanelToggle.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace game {

void PanelToggle::fields(engine::FieldVisitor& v) { FIELD(v, panel); }

void PanelToggle::methods(engine::MethodTable<PanelToggle>& t) {
    METHOD(t, open);
    METHOD(t, close);
}

void PanelToggle::open() { panel->setActive(true); }
void PanelToggle::close() { panel->setActive(false); }

} // namespace game
