#pragma once
// Moves its object along a waypoint path at a constant speed: the waypoints are the children of the
// `path` object, in order, read when the move starts (world positions). startMove() places the object on
// the first waypoint and heads for the next; stop() ends the move (no further events), resume() goes on
// from where it stopped. At the last waypoint `endReached` is raised once: a "once" path ends there, a
// "loop" path goes on to the first waypoint (a closed round), a "pingPong" path turns back; both raise
// the event each time they reach the last waypoint. Removing the component ends everything at once.
// Moves in the frame step, on game time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

template <class T> class MethodTable;

enum class PathLoop { Once, Loop, PingPong };

class PathMover : public Component {
public:
    Ref<SceneObject> path;       // the object whose children are the waypoints
    float speed = 5.0f;          // units per second of game time
    bool orientToPath = false;   // face the next waypoint while moving
    PathLoop loopType = PathLoop::Once;
    bool moveOnStart = false;    // start moving before the first frame
    Event<> endReached;

    void startMove();
    void stop();
    void resume();
    bool isMoving() const { return moving_; }
    /// Index of the waypoint being headed for (-1 before the first start).
    int nextWaypoint() const { return next_; }
    std::size_t waypointCount() const { return points_.size(); }

    void onReady() override;
    void onFrame() override;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<PathMover>& t);

private:
    void arrive();
    std::vector<glm::vec3> points_;
    int next_ = -1;
    int direction_ = 1; // +1 forwards, -1 backwards (ping-pong)
    bool moving_ = false;
};

} // namespace engine
