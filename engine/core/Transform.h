#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world matrix cached.
// Euler angles are degrees; (x, y, z) rotate about X, Y and Z applied in the order Z, then X, then Y:
// q = qY(y) * qX(x) * qZ(z). Angles read back lie in [0, 360), with x taken from [-90, 90].
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

enum class Space { Self, World };

glm::quat eulerToQuat(glm::vec3 degrees);
glm::vec3 quatToEuler(glm::quat q);
/// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& sceneObject() const { return owner_; }

    // local pose
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);

    // world pose
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    /// World scale ignoring shear (the product of the scales up the hierarchy).
    glm::vec3 lossyScale() const;
    void setPositionAndRotation(glm::vec3 p, glm::quat q);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
    glm::vec3 inverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1)); }
    glm::vec3 transformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 transformVector(glm::vec3 v) const { return glm::vec3(localToWorld() * glm::vec4(v, 0)); }

    /// Own frame: localRotation = localRotation * q(e); world: rotation = q(e) * rotation.
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void translate(glm::vec3 delta, Space space = Space::Self);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    void lookAt(const Transform& target, glm::vec3 worldUp = glm::vec3(0, 1, 0)) { lookAt(target.position(), worldUp); }

    // hierarchy
    Transform* parent() const { return parent_; }
    /// keepWorld: keep the world pose (the local pose is recomputed); otherwise keep the local pose.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or a path "A/B/C" below this transform; null when absent.
    Transform* find(const std::string& path) const;
    Transform* root();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& other) const;

    /// Increases whenever this transform's world pose changes (own or a parent's change).
    std::uint64_t version() const;
    /// Increases whenever any transform's world pose changes; lets pollers skip a scan when nothing moved.
    static std::uint64_t changeCount();

    /// The Euler angles a file gave, written back unchanged while the rotation stays as read.
    bool eulerHint(glm::vec3& out) const;

private:
    friend class SceneObject;
    void markDirty();
    void detachChild(Transform* child);

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    glm::vec3 eulerHint_{0.0f};
    glm::quat eulerHintRotation_{1, 0, 0, 0};
    bool hasEulerHint_ = false;
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    mutable std::uint64_t version_ = 1;
};

} // namespace engine
