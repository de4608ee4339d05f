/*
 * Steers an object along the nodes of a path. onReady picks the starting node; after that each
 * frame turns toward the current node, moves along the object's own forward axis and tests whether
 * the node has been reached. `currentNodeIndex`, `currentNodeTrasform_` and `objectToMoveTowards`
 * describe the same node, and targetCurrentNode brings the two references into line with the
 * index, so it is called after a new node is chosen. When the route is used up the component
 * disables itself.
 */
#include "game/driving/Way_Points.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/driving/PathWay.h"

#include <algorithm>

namespace game {

namespace {
/// Distance in units at which a node counts as reached.
constexpr float kReachDistance = 2.0f;

glm::quat lookRotation(glm::vec3 from, glm::vec3 to, glm::quat fallback) {
    glm::vec3 dir = to - from;
    // Coinciding points give no direction, and normalising a zero vector would yield NaN, so the
    // caller's rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return fallback;
    dir = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    // A nearly vertical direction is parallel to the y axis and leaves the roll undefined, so z
    // serves as up instead.
    if (std::abs(dir.y) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(dir, up); // forward is +Z
}
} // namespace

void Way_Points::onReady() {
    follow_ = false;
    if (isCustomStart) setCustomStartNode(objectToMoveTowards);
    else targetCurrentNode();
    follow_ = true;
}

void Way_Points::onFrame() {
    if (!follow_) return;
    engine::Transform& t = transform();
    if (engine::SceneObject* target = currentNodeTrasform_.get()) {
        const glm::quat want = lookRotation(t.position(), target->transform().position(), t.rotation());
        // With turnSpeed 3 and a frame of 0.02 s, f is 0.06, so 6% of the remaining turn is made;
        // the clamp prevents turning past the target.
        const float f = std::clamp(turnSpeed * engine::Time::frameTime(), 0.0f, 1.0f);
        t.setRotation(glm::slerp(t.rotation(), want, f));
    }
    // A standing follower is not written back: the round trip through the parent's matrix would creep.
    const float step = std::clamp(speed * engine::Time::frameTime(), 0.0f, 1.0f);
    if (step > 0.0f) t.setPosition(t.position() + t.forward() * step);
    checkAndChangeNextNode();
}

// Matches by name, not by identity. Without a match `currentNodeIndex` keeps its value and that
// node is targeted.
void Way_Points::setCustomStartNode(engine::Ref<engine::SceneObject> customStartNode) {
    const std::string wanted = customStartNode->name;
    const auto& nodes = path->nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        engine::SceneObject* node = nodes[i].get();
        if (node && node->name == wanted) {
            currentNodeIndex = static_cast<int>(i);
            break;
        }
    }
    targetCurrentNode();
    follow_ = true;
}

void Way_Points::setNewPath(engine::Ref<PathWay> newPath) {
    // Path and index are set first because targetCurrentNode reads both.
    path = newPath;
    currentNodeIndex = 0;
    targetCurrentNode();
    follow_ = false;
}

void Way_Points::checkAndChangeNextNode() {
    const auto& nodes = path->nodes;
    const int count = static_cast<int>(nodes.size());
    if (currentNodeIndex >= 0 && currentNodeIndex < count) {
        if (engine::SceneObject* node = nodes[static_cast<std::size_t>(currentNodeIndex)].get()) {
            if (glm::distance(transform().position(), node->transform().position()) < kReachDistance) {
                ++currentNodeIndex;
                // Past the end there is nothing to target, and targetCurrentNode would only log a
                // warning; the last check below deals with that case.
                if (currentNodeIndex < count) targetCurrentNode();
            }
        }
    }
    // On a circular path the last index is exchanged for 0 at once: with 5 nodes the targets run
    // 0, 1, 2, 3, 0.
    if (path->isCircular && count > 0 && currentNodeIndex == count - 1) {
        currentNodeIndex = 0;
        targetCurrentNode();
    }
    if (currentNodeIndex >= count) {
        // The index goes back to the last node (0 on an empty path), so it does not stay past the
        // end while the component is disabled.
        currentNodeIndex = std::max(count - 1, 0);
        setEnabled(false);
    }
}

void Way_Points::targetCurrentNode() {
    const auto& nodes = path->nodes;
    if (currentNodeIndex >= 0 && currentNodeIndex < static_cast<int>(nodes.size())) {
        currentNodeTrasform_ = nodes[static_cast<std::size_t>(currentNodeIndex)];
        objectToMoveTowards = currentNodeTrasform_;
    } else {
        engine::Log::warn(engine::str(describe(), ": node ", currentNodeIndex, " is not on the path (",
                                      nodes.size(), " nodes)"));
    }
}

void Way_Points::fields(engine::FieldVisitor& v) {
    FIELD(v, objectToMoveTowards);
    FIELD(v, path);
    FIELD(v, speed);
    FIELD(v, turnSpeed);
    FIELD(v, currentNodeIndex);
    FIELD_AS(v, "currentNodeTrasform", currentNodeTrasform_);
    FIELD_AS(v, "follow", follow_);
    FIELD(v, isCustomStart);
}

void Way_Points::methods(engine::MethodTable<Way_Points>& t) {
    METHOD(t, setCustomStartNode);
    METHOD(t, setNewPath);
    METHOD(t, checkAndChangeNextNode);
    METHOD(t, isFollowing);
}

} // namespace game
