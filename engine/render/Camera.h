#pragma once
// A camera: perspective or orthographic projection, the part of the screen it draws to, when it draws
// relative to other cameras, what it clears and which object layers it sees. Screen points are pixels
// with the origin at the bottom left of the screen; the aspect comes from Screen.
#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/CameraMath.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

template <class T> class MethodTable;

class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClip = 0.3f; // world units
    float farClip = 1000.0f;
    bool orthographic = false;
    /// Half the vertical extent of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Part of the screen drawn to, as fractions with the origin at the bottom left.
    Rect viewport{0, 0, 1, 1};
    /// Lower draws first; equal orders draw in creation order.
    int drawOrder = 0;
    ClearMode clearMode = ClearMode::Color;
    Color backgroundColor{0.612f, 0.765f, 0.902f, 1.0f};
    /// Bit n set: objects on layer n are drawn. -1 sees every layer.
    int layerMask = -1;
    bool isMain = false;
    /// Distance fog that fades to the background colour, in world units from the camera.
    bool fog = false;
    float fogStart = 60.0f;
    float fogEnd = 400.0f;

    /// The first enabled camera with isMain, else the first enabled camera (creation order); null if none.
    static Camera* main();
    /// Every enabled camera in draw order (ties in creation order).
    static std::vector<Camera*> allCameras();

    CameraParams params() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    /// The camera's description for the renderer.
    CameraDesc describe() const;

    Ray screenPointToRay(glm::vec3 screenPoint) const;
    /// Pixels from the bottom left; z is the distance in front of the camera.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screenPoint) const;
    glm::vec3 viewportToWorldPoint(glm::vec3 viewportPoint) const;
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<Camera>& t);

    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~Camera() override;
};

} // namespace engine
