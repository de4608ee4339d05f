#include "game/ui/Utils.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace game {

float Utils::getX(float valX) { return valX / designWidth * static_cast<float>(engine::Screen::width()); }

float Utils::getY(float valY) { return valY / designHeight * static_cast<float>(engine::Screen::height()); }

bool Utils::isBackKeyPressed() { return engine::Input::getKeyDown(engine::Key::Escape); }

float Utils::stretchFactor(float designW, float designH) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A degenerate design size or screen leaves layouts as they are rather than collapsing them.
    if (designW <= 0 || designH <= 0 || w <= 0 || h <= 0) return 1.0f;
    return designH / designW * (w / h);
}

} // namespace game
