/*
 * Keeps each transform's local pose as the stored truth and works out world values by following
 * parent links. World setters convert into the parent's frame and end in the local setters, which
 * call markDirty; that flags the cached matrices of the subtree and raises the counters that
 * pollers read. A matrix is rebuilt only when localToWorld is next asked for it, while world
 * rotation and scale are multiplied up the chain on each call. Code that writes a local field
 * directly must therefore finish with markDirty, as setParent does.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

/// Angles closer to a whole turn than this read as exactly 0 (degrees): rounding of the quaternion
/// would otherwise turn a 0 into 359.99998.
constexpr double kSnap = 1e-3;

// Maps -90 to 270 and 359.9995 to 0.
double wrap360(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0 - kSnap || a < kSnap) a = 0.0;
    return a;
}
} // namespace

float wrapDegrees(float degrees) {
    double a = std::fmod(static_cast<double>(degrees), 360.0);
    if (a < 0) a += 360.0;
    // Narrowing can round up: -0.000001 becomes 359.999999 as a double but 360 as a float, hence
    // the check below.
    float f = static_cast<float>(a);
    return f >= 360.0f ? 0.0f : f;
}

glm::quat eulerToQuat(glm::vec3 e) {
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    // The rightmost factor acts first. The matrix terms in quatToEuler are derived for this order,
    // so the two must change together.
    return qy * qx * qz;
}

glm::vec3 quatToEuler(glm::quat qf) {
    // Work in double: R = Ry * Rx * Rz, so m12 = -sin(x), m02/m22 give y and m10/m11 give z.
    const double w = qf.w, x = qf.x, y = qf.y, z = qf.z;
    const double n = w * w + x * x + y * y + z * z;
    // Dividing by the squared length lets a quaternion of another length decode correctly; a zero
    // one yields the identity matrix and so zero angles.
    const double s = n > 0 ? 2.0 / n : 0.0;
    const double m00 = 1 - s * (y * y + z * z);
    const double m02 = s * (x * z + w * y);
    const double m10 = s * (x * y + w * z);
    const double m11 = 1 - s * (x * x + z * z);
    const double m12 = s * (y * z - w * x);
    const double m20 = s * (x * z - w * y);
    const double m22 = 1 - s * (x * x + y * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const double sx = std::clamp(-m12, -1.0, 1.0);
    double ax, ay, az;
    // The limit is about 89.94 degrees. Nearer the pole m02, m22, m10 and m11 all shrink towards
    // zero, and atan2 would amplify their rounding.
    if (std::abs(sx) < 0.9999995) {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal edge: x is +-90 degrees and only y + z (or y - z) is defined; put it all in y.
        ax = sx > 0 ? kPi / 2 : -kPi / 2;
        // Example: (90, 50, 20) reads back as (90, 30, 0), which is the same rotation.
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    auto toFloat = [](double a) {
        const float f = static_cast<float>(wrap360(a / kDeg));
        return f >= 360.0f ? 0.0f : f; // a value just below 360 can round up to it in float
    };
    return glm::vec3(toFloat(ax), toFloat(ay), toFloat(az));
}

namespace {
std::uint64_t transformChanges = 0;
} // namespace

std::uint64_t Transform::changeCount() { return transformChanges; }

void Transform::markDirty() {
    // Every descendant's world pose changes too; versions are bumped along the whole subtree so that
    // readers polling a version never miss a change.
    dirty_ = true;
    ++version_;
    // One call adds one per transform in the subtree. The setters don't compare with the old
    // value, so rewriting the same pose counts as a change too.
    ++transformChanges;
    for (Transform* c : children_) c->markDirty();
}

std::uint64_t Transform::version() const { return version_; }

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(eulerToQuat(degrees));
    // Recorded after the rotation is set, because the hint is tied to the normalized quaternion
    // actually stored.
    eulerHint_ = degrees;
    eulerHintRotation_ = localRotation_;
    hasEulerHint_ = true;
}

bool Transform::eulerHint(glm::vec3& out) const {
    // Exact comparison is intended: a later write that alters the rotation retires the hint
    // without having to clear it. An input of 450 degrees about Y is returned as 450 here, where
    // localEulerAngles gives 90.
    if (!hasEulerHint_ || eulerHintRotation_ != localRotation_) return false;
    out = eulerHint_;
    return true;
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markDirty();
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // The recursion refreshes stale ancestors first and stops at the nearest clean one.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(localToWorld()[3]);
}

void Transform::setPosition(glm::vec3 p) {
    if (!parent_) setLocalPosition(p);
    else setLocalPosition(parent_->inverseTransformPoint(p));
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Built from the quaternions rather than the world matrix, so scale in the hierarchy can't
    // distort it.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(glm::quat q) {
    if (!parent_) setLocalRotation(q);
    else setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
    // Each call marks the subtree, so the version rises by two.
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::rotate(glm::vec3 e, Space space) {
    const glm::quat q = eulerToQuat(e);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(glm::vec3 axis, float degrees, Space space) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the pivot: turning (0, 0, 1) about the origin by 90 degrees around Y
    // gives (1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(glm::vec3 delta, Space space) {
    // The step is turned into world axes but not scaled, so its length stays in world units.
    if (space == Space::Self) setPosition(position() + rotation() * delta);
    else setPosition(position() + delta);
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis the cross product nearly vanishes; looking straight
    // up with the default axis uses +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAt builds a rotation whose -Z looks along the direction; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // World pose lookups follow parent links until null, so a cycle would never end.
    if (parent && parent->isChildOf(*this)) return; // would make a cycle
    // Read before relinking, since all three depend on the old parent.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->inverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            const glm::vec3 ps = parent_->lossyScale();
            // World scale 2 under a parent scale of 4 becomes 0.5; a zero parent axis stores 0
            // instead of dividing.
            localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                    ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;
    markDirty();
    // Called last, so the owner sees the new links and pose.
    owner_.onParentChanged();
}

void Transform::detachChild(Transform* child) {
    // Keeps the order of the remaining siblings and leaves the child's own parent link for the
    // caller to replace.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first living match wins at each level, with no backtracking into a later sibling of
        // the same name.
        for (Transform* c : cur->children_)
            if (c->owner_.alive() && c->owner_.name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::siblingIndex() const {
    // Roots have no sibling list here, so they report 0.
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the removal, so the largest index puts it last: with three siblings, 5 becomes
    // 2.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

bool Transform::isChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as its own child; setParent's cycle check
    // accepts that.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace engine
