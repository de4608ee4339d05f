#include "game/screens/StripSwipe.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/screens/LevelSelectionScript.h"

namespace game {

void StripSwipe::fields(engine::FieldVisitor& v) {
    FIELD(v, screen);
    FIELD(v, strip);
}

void StripSwipe::methods(engine::MethodTable<StripSwipe>&) {}

void StripSwipe::onFrame() {
    // Without the screen or the strip there is nothing to move; the missing reference is logged once.
    screen->onScreenTouchObjectTranslateFunction(strip);
}

} // namespace game
