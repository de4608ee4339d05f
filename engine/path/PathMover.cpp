/*
 * Walks an object along a snapshot of waypoint positions. startMove() fills points_ and picks the
 * first target, onFrame() spends the frame's distance towards points_[next_], and arrive() alone
 * decides what follows each waypoint reached. Children of the path that move later have no effect
 * until startMove() runs again.
 */
#include "engine/path/PathMover.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

namespace engine {

void PathMover::startMove() {
    points_.clear();
    SceneObject* p = path.get();
    if (p)
        for (int i = 0; i < p->childCount(); ++i) points_.push_back(p->child(i)->transform().position());
    if (points_.empty()) {
        Log::warn(str("PathMover on ", sceneObject().path(), ": the path has no waypoints"));
        moving_ = false;
        return;
    }
    transform().setPosition(points_[0]);
    direction_ = 1;
    // With two or more waypoints the object already stands on index 0, so it heads for 1.
    next_ = points_.size() > 1 ? 1 : 0;
    moving_ = true;
    // A single waypoint is also the last one, so endReached is raised before startMove() returns.
    // moving_ is set beforehand so that arrive() can clear it for a "once" path.
    if (points_.size() == 1) {
        next_ = 0;
        arrive();
    }
}

void PathMover::stop() { moving_ = false; }

void PathMover::resume() {
    if (next_ >= 0 && !points_.empty()) moving_ = true;
}

void PathMover::onReady() {
    if (moveOnStart) startMove();
}

void PathMover::arrive() {
    const int last = static_cast<int>(points_.size()) - 1;
    const bool atEnd = direction_ > 0 && next_ == last;
    if (atEnd) {
        switch (loopType) {
        case PathLoop::Once: moving_ = false; break;
        case PathLoop::Loop: next_ = 0; break;
        case PathLoop::PingPong:
            direction_ = -1;
            // With three waypoints the targets run 1, 2, 1, 0, 1, and so on; index 2 is not
            // targeted twice in a row.
            next_ = last > 0 ? last - 1 : 0;
            break;
        }
        // Raised after next_, direction_ and moving_ are settled, so a subscriber that calls
        // stop() or startMove() has the last word.
        endReached.raise();
        return;
    }
    if (direction_ < 0 && next_ == 0) {
        direction_ = 1;
        next_ = last > 0 ? 1 : 0;
        return;
    }
    next_ += direction_;
}

void PathMover::onFrame() {
    if (!moving_ || points_.empty()) return;
    float remaining = speed * Time::frameTime();
    Transform& t = transform();
    // Each loop reaches a waypoint or uses up the frame's distance; the bound keeps a path whose
    // waypoints all coincide from spinning forever.
    const std::size_t maxSteps = points_.size() * 2 + 2;
    // Distance left over at a waypoint carries on to the next: with 0.5 units to spend and a
    // waypoint 0.2 away, 0.3 goes towards the one after it, so speed stays even round corners.
    for (std::size_t stepCount = 0; stepCount < maxSteps && moving_ && remaining > 0.0f; ++stepCount) {
        const glm::vec3 pos = t.position();
        const glm::vec3 target = points_[static_cast<std::size_t>(next_)];
        const glm::vec3 delta = target - pos;
        const float distance = glm::length(delta);
        // Looking at a point the object practically stands on gives no usable direction, so the
        // old facing is kept.
        if (orientToPath && distance > 1e-5f) t.lookAt(target);
        if (distance <= remaining) {
            t.setPosition(target);
            remaining -= distance;
            arrive();
            if (isDestroyed() || !alive()) return; // a subscriber removed the mover
        } else {
            t.setPosition(pos + delta * (remaining / distance));
            remaining = 0.0f;
        }
    }
}

void PathMover::fields(FieldVisitor& v) {
    FIELD(v, path);
    FIELD(v, speed);
    FIELD(v, orientToPath);
    FIELD(v, loopType);
    FIELD(v, moveOnStart);
    FIELD(v, endReached);
}

void PathMover::methods(MethodTable<PathMover>& t) {
    METHOD(t, startMove);
    METHOD(t, stop);
    METHOD(t, resume);
    METHOD(t, isMoving);
}

} // namespace engine
