#include "game/ui/HudBtnScript.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/ui/BtnScript.h"

namespace game {

void HudBtnScript::onFrame() {
    // A missing camera ends the frame's step with one log line, as any missing reference does.
    engine::Camera* camera = &*hudCamera;
    press_picture::step(*this, camera, ray, hit, normalBtnSprite, pressBtnSprite);
}

void HudBtnScript::fields(engine::FieldVisitor& v) {
    FIELD(v, hudCamera);
    FIELD(v, normalBtnSprite);
    FIELD(v, pressBtnSprite);
    FIELD(v, ray);
    FIELD(v, hit);
}

} // namespace game
