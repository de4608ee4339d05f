#pragma once
// The route follower: steers its object toward the node it heads for, moves it forward at most one unit
// a frame, and moves on to the next node when it comes within two units of it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class PathWay;

class Way_Points : public engine::Component {
public:
    /// The node headed for. With `isCustomStart` the scene puts here an object whose name names the
    /// start node.
    engine::Ref<engine::SceneObject> objectToMoveTowards;
    engine::Ref<PathWay> path;
    /// Forward speed in units per second (the step is capped at 1 unit per frame).
    float speed = 0.0f;
    /// Fraction of the remaining turn made per second.
    float turnSpeed = 0.0f;
    /// Index of the node headed for.
    int currentNodeIndex = 0;
    /// Start at the node named by `objectToMoveTowards` instead of at `currentNodeIndex`.
    bool isCustomStart = false;

    void onReady() override;
    void onFrame() override;

    /// Heads for the first node whose object name equals the name of `customStartNode`; follows again.
    void setCustomStartNode(engine::Ref<engine::SceneObject> customStartNode);
    /// Switches to another route, heads for its first node and stops following until a custom start.
    void setNewPath(engine::Ref<PathWay> newPath);
    /// The node-advance step of every frame.
    void checkAndChangeNextNode();
    bool isFollowing() const { return follow_; }

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Way_Points>& t);

private:
    /// Points the target at node `currentNodeIndex` when it exists.
    void targetCurrentNode();
    /// The node headed for, kept with the index.
    engine::Ref<engine::SceneObject> currentNodeTrasform_;
    /// Following is on.
    bool follow_ = true;
};

} // namespace game
