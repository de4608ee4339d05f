#pragma once
#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class GunsManager;

/// The zoom lever beside the scope view: dragged up and down, it sets the scope camera's field of view
/// from 60° (local height 0) to the selected gun's scope limit (local height 1).
class ScopeZoomHandler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> weapon;
    /// 60 minus the gun's scope limit, degrees per unit of lever height.
    float zoomPercentage = 0.0f;
    float zoomConstantPercentage = 0.0f;
    /// The lever handle.
    engine::Ref<engine::SceneObject> Lever;
    engine::Ref<engine::Camera> HudCamera;
    engine::Ref<engine::Camera> scopeCam;
    engine::Ref<GunsManager> gManager;
    /// The lever's travel in local height.
    float leverMinY = 0.0f;
    float leverMaxY = 1.0f;
    /// The lever's screen position at start; its x holds while dragging.
    glm::vec3 LeverScreenPosition{0.0f};
    /// The finger holding the lever; -1 when none.
    int fingerIndex = -1;

    static constexpr float unzoomedFieldOfView = 60.0f;

    void OnTouchDown(float x, float y) { (void)x, (void)y; }
    void OnTouchMoved(float x, float y);
    void OnTouchUp(float x, float y) { (void)x, (void)y; }
    void SetActive(bool active, engine::Ref<engine::SceneObject> weaponObject);
    bool isInBounds(engine::Rect rect, float x, float y);

    void onEnabled() override;
    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<ScopeZoomHandler>& t);

private:
    /// Clamps the lever's local height into its travel; returns the clamped height.
    float clampLever();
    bool touchesLever(glm::vec2 point) const;
};

} // namespace game
