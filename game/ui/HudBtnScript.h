#pragma once
#include "engine/core/Component.h"
#include "engine/physics/CameraMath.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
class FieldVisitor;
class Sprite;
} // namespace engine

namespace game {

/// The press picture of `BtnScript`, cast from the HUD camera set in the scene.
class HudBtnScript : public engine::Component {
public:
    engine::Ref<engine::Camera> hudCamera;
    engine::Ref<engine::Sprite> normalBtnSprite;
    engine::Ref<engine::Sprite> pressBtnSprite;
    /// The latest pointer ray and what it hit.
    engine::Ray ray;
    engine::RaycastHit hit;

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
