#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// The on-screen aiming stick: a HUD object dragged by one finger within `radius` of its rest point.
/// GetPosition reports the displacement scaled to at most 1.5.
class JoyStick : public engine::Component {
public:
    /// Rest position in world space, taken at start.
    glm::vec3 oldPosition{0.0f};
    /// The object whose camera shows the stick.
    engine::Ref<engine::SceneObject> cameraObject;
    engine::Ref<engine::Camera> _camera;
    float dist = 0.0f;
    /// Stick position minus the touched point on the drag plane, taken when the finger lands.
    glm::vec3 v3Offset{0.0f};
    /// The drag plane: its normal (the camera's forward axis) and a point on it.
    glm::vec3 planeNormal{0.0f, 0.0f, 1.0f};
    glm::vec3 planePoint{0.0f};
    /// Greatest displacement from rest, world units.
    float radius = 3.0f;
    float distanceOffset = 0.0f;
    /// The finger holding the stick; -1 when none.
    float fingerId = -1.0f;
    bool isVertical = false;
    bool isHorizontal = false;
    int btnIndex = 0;
    bool joystickEnabled = true;

    /// Displacement scale: a displacement of `radius` reads as this.
    static constexpr float outputScale = 1.5f;

    glm::vec3 GetPosition();
    void OnMouseDownEvent(glm::vec2 point);
    void OnMouseDragEvent(glm::vec2 point);
    void OnMouseUpEvent(glm::vec2 point);

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<JoyStick>& t);

private:
    /// Where the camera ray through a screen point meets the drag plane; false when parallel.
    bool onPlane(glm::vec2 point, glm::vec3& out) const;
    bool touchesStick(glm::vec2 point) const;
};

} // namespace game
