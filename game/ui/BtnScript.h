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

/// Press picture of a world-space button seen by the main camera: the pressed sprite while a press began
/// on this button, the normal one again when the pointer is released anywhere.
/// Layout: a SpriteDrawer and a collider on its own object.
class BtnScript : public engine::Component {
public:
    engine::Ref<engine::Sprite> normalBtnSprite;
    engine::Ref<engine::Sprite> pressBtnSprite;
    /// The latest pointer ray and what it hit.
    engine::Ray ray;
    engine::RaycastHit hit;

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
};

namespace press_picture {
/// One frame of a press-picture button cast from `camera` (missing: no press is seen).
void step(engine::Component& button, engine::Camera* camera, engine::Ray& ray, engine::RaycastHit& hit,
          const engine::Ref<engine::Sprite>& normal, const engine::Ref<engine::Sprite>& pressed);
} // namespace press_picture

} // namespace game
