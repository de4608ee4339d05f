/*
 * Flips a wanted-visibility flag on a key press and writes it to the panel each frame, so a
 * visibility change made elsewhere lasts only until the next frame; the two scene loads are
 * registered by name.
 */
#include "game/props/toggleHud.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace game {

void toggleHud::onFrame() {
    if (engine::Input::getKeyDown("x")) canvasOn = !canvasOn;
    Canvas->setActive(canvasOn);
}

void toggleHud::loadTextureLevel1() { engine::SceneManager::load("DesignTest"); }
void toggleHud::loadTextureLevel2() { engine::SceneManager::load("designTest2"); }

void toggleHud::fields(engine::FieldVisitor& v) {
    FIELD(v, Canvas);
    FIELD(v, canvasOn);
}

void toggleHud::methods(engine::MethodTable<toggleHud>& t) {
    METHOD(t, loadTextureLevel1);
    METHOD(t, loadTextureLevel2);
}

} // namespace game
