/*
 * Converts between world, screen and viewport points, and builds camera matrices, picking rays and
 * planes. The point conversions meet in normalised device coordinates: screenToNdc and ndcToScreen
 * handle the viewport rectangle, while halfExtents and ndcToWorld handle the lens. Both directions
 * rely on the same aspect and half extents, so a change to one side must be matched in the other
 * or round trips drift apart. Nothing is stored between calls.
 */
#include "engine/physics/CameraMath.h"

#include "engine/core/TypeDesc.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Ray::fields(FieldVisitor& v) {
    FIELD(v, origin);
    FIELD(v, direction);
}

namespace {

// Half extents of the view at one unit in front of a perspective camera, or of an orthographic view.
glm::vec2 halfExtents(const CameraParams& c, glm::vec2 screenSize) {
    float aspect = cameraAspect(c, screenSize);
    // A 60 degree field of view gives tan(30°), about 0.577 units up at one unit ahead; on a 16:9
    // viewport that is about 1.026 units sideways.
    float halfHeight = c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

// Screen pixel -> normalised device coordinates (−1..1) over the camera's viewport.
glm::vec2 screenToNdc(const CameraParams& c, glm::vec2 screenSize, glm::vec2 p) {
    glm::vec2 origin(c.viewport.x * screenSize.x, c.viewport.y * screenSize.y);
    glm::vec2 size(c.viewport.z * screenSize.x, c.viewport.w * screenSize.y);
    // Keeps an empty viewport from dividing by zero.
    size = glm::max(size, glm::vec2(1e-6f));
    // On a full viewport 1280 pixels wide, x = 960 becomes 960 / 1280 * 2 - 1 = 0.5.
    return (p - origin) / size * 2.f - 1.f;
}

glm::vec2 ndcToScreen(const CameraParams& c, glm::vec2 screenSize, glm::vec2 ndc) {
    glm::vec2 origin(c.viewport.x * screenSize.x, c.viewport.y * screenSize.y);
    glm::vec2 size(c.viewport.z * screenSize.x, c.viewport.w * screenSize.y);
    return origin + (ndc + 1.f) * 0.5f * size;
}

glm::vec3 ndcToWorld(const CameraParams& c, glm::vec2 screenSize, glm::vec2 ndc, float depth) {
    glm::vec2 half = halfExtents(c, screenSize);
    // A perspective view widens with depth, so the offset is multiplied by it; an orthographic one
    // keeps the same width at any depth. Depth runs along the forward axis, not along the slanted
    // line to the point.
    glm::vec3 local = c.orthographic ? glm::vec3(ndc * half, depth) : glm::vec3(ndc * half * depth, depth);
    return c.position + c.rotation * local;
}

} // namespace

glm::vec3 cameraForward(const CameraParams& camera) { return camera.rotation * glm::vec3(0.f, 0.f, 1.f); }

float cameraAspect(const CameraParams& c, glm::vec2 screenSize) {
    float w = c.viewport.z * screenSize.x, h = c.viewport.w * screenSize.y;
    // A viewport with no area counts as square, which keeps the division defined.
    return h > 0.f && w > 0.f ? w / h : 1.f;
}

glm::mat4 viewMatrix(const CameraParams& c) {
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), c.position) * glm::mat4_cast(c.rotation);
    // Our cameras look along +Z; GL's camera space looks along −Z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

glm::mat4 projectionMatrix(const CameraParams& c, glm::vec2 screenSize) {
    float aspect = cameraAspect(c, screenSize);
    if (c.orthographic) {
        float h = c.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, c.nearClip, c.farClip);
    }
    return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

Ray rayThroughScreenPoint(const CameraParams& c, glm::vec2 screenSize, glm::vec2 screenPoint) {
    glm::vec2 ndc = screenToNdc(c, screenSize, screenPoint);
    Ray ray;
    ray.origin = ndcToWorld(c, screenSize, ndc, c.nearClip);
    // Orthographic rays are all parallel and differ only in origin. Perspective rays fan out from
    // the camera position through the near plane point, which needs nearClip above 0 to give a
    // direction.
    if (c.orthographic) ray.direction = cameraForward(c);
    else ray.direction = glm::normalize(ray.origin - c.position);
    return ray;
}

// Behind a perspective camera the division by a negative depth mirrors x and y, so callers must
// check the sign of z before using the pixel position.
glm::vec3 worldToScreen(const CameraParams& c, glm::vec2 screenSize, glm::vec3 worldPoint) {
    glm::vec3 local = glm::inverse(c.rotation) * (worldPoint - c.position);
    glm::vec2 half = halfExtents(c, screenSize);
    // The divisor is replaced by a tiny value for points level with the camera, where the depth
    // would be zero.
    glm::vec2 ndc = c.orthographic ? glm::vec2(local) / half
                                   : glm::vec2(local) / (half * (std::abs(local.z) > 1e-12f ? local.z : 1e-12f));
    return glm::vec3(ndcToScreen(c, screenSize, ndc), local.z);
}

glm::vec3 screenToWorld(const CameraParams& c, glm::vec2 screenSize, glm::vec3 screenPoint) {
    return ndcToWorld(c, screenSize, screenToNdc(c, screenSize, glm::vec2(screenPoint)), screenPoint.z);
}

glm::vec3 viewportToWorld(const CameraParams& c, glm::vec2 screenSize, glm::vec3 viewportPoint) {
    return ndcToWorld(c, screenSize, glm::vec2(viewportPoint) * 2.f - 1.f, viewportPoint.z);
}

glm::vec3 worldToViewport(const CameraParams& c, glm::vec2 screenSize, glm::vec3 worldPoint) {
    // Goes through pixels and back over the same viewport, so its centre comes out as (0.5, 0.5);
    // the depth in z passes through unchanged.
    glm::vec3 s = worldToScreen(c, screenSize, worldPoint);
    glm::vec2 ndc = screenToNdc(c, screenSize, glm::vec2(s));
    return glm::vec3((ndc + 1.f) * 0.5f, s.z);
}

Plane Plane::fromNormalAndPoint(glm::vec3 normal, glm::vec3 point) {
    Plane p;
    float length = glm::length(normal);
    p.normal = length > 0.f ? normal / length : glm::vec3(0.f, 1.f, 0.f);
    // Normal (0, 2, 0) through (0, 3, 0) gives unit normal (0, 1, 0) and distance -3, so the point
    // (0, 5, 0) has signed distance 5 - 3 = 2.
    p.distance = -glm::dot(p.normal, point);
    return p;
}

std::optional<float> intersectRayPlane(const Ray& ray, const Plane& plane) {
    float facing = glm::dot(plane.normal, ray.direction);
    if (std::abs(facing) < 1e-7f) return std::nullopt;
    // From (0, 5, 0) straight down onto the plane y = 3: the signed distance is 2 and facing is
    // -1, so t = 2. A negative t means the plane lies behind the origin.
    float t = -plane.signedDistance(ray.origin) / facing;
    if (t < 0.f) return std::nullopt;
    return t;
}

glm::vec3 clampLength(glm::vec3 v, float maxLength) {
    maxLength = std::max(maxLength, 0.f);
    float length = glm::length(v);
    if (length <= maxLength || length == 0.f) return v;
    // (3, 4, 0) limited to 2 has length 5 and is scaled by 0.4 to (1.2, 1.6, 0).
    return v * (maxLength / length);
}

} // namespace engine
