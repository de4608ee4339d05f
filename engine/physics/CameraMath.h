#pragma once
// Camera projection and small geometry helpers, free of any physics or rendering backend.
// Conventions: a camera looks along its rotation's +Z with +Y up and +X to the right of the screen.
// Screen points are pixels with the origin at the bottom left; z of a screen point is the distance in
// front of the camera along its forward axis, in world units. Viewport points are 0..1 over the camera's
// viewport rect.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class FieldVisitor;

struct Ray {
    glm::vec3 origin{0.f};
    /// Unit length.
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
    /// Registers origin and direction, so components can expose a ray to scripts and the state hash.
    void fields(FieldVisitor& v);
};

struct CameraParams {
    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.f;
    /// Half the vertical extent of the view in world units (orthographic).
    float orthographicSize = 5.f;
    float nearClip = 0.3f;
    float farClip = 1000.f;
    /// x, y, width, height as fractions of the screen.
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

glm::vec3 cameraForward(const CameraParams& camera);
/// Width over height of the camera's viewport on a screen of `screenSize` pixels.
float cameraAspect(const CameraParams& camera, glm::vec2 screenSize);
/// World to camera space, camera space being right-handed with the view along −Z (the GL convention).
glm::mat4 viewMatrix(const CameraParams& camera);
glm::mat4 projectionMatrix(const CameraParams& camera, glm::vec2 screenSize);

/// Ray from the near plane through a screen pixel (z of `screenPoint` is ignored).
Ray rayThroughScreenPoint(const CameraParams& camera, glm::vec2 screenSize, glm::vec2 screenPoint);
/// Pixel position of a world point; z is its distance in front of the camera (negative behind it).
glm::vec3 worldToScreen(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 worldPoint);
/// World point at screen pixel (x, y), z world units in front of the camera.
glm::vec3 screenToWorld(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 screenPoint);
glm::vec3 viewportToWorld(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 viewportPoint);
glm::vec3 worldToViewport(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 worldPoint);

/// Plane of points p with dot(normal, p) + distance == 0.
struct Plane {
    glm::vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;
    static Plane fromNormalAndPoint(glm::vec3 normal, glm::vec3 point);
    float signedDistance(glm::vec3 point) const { return glm::dot(normal, point) + distance; }
};

/// Distance along the ray to the plane; empty when the ray is parallel to it or the plane is behind.
std::optional<float> intersectRayPlane(const Ray& ray, const Plane& plane);
/// `v` shortened to at most `maxLength` (a negative limit counts as 0).
glm::vec3 clampLength(glm::vec3 v, float maxLength);

} // namespace engine
