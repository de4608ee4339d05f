/*
 * Stores an editable polyline and hands out its points in world space. Being enabled puts the
 * component in the shared live list; disabling, detaching or destroying it takes it out, and
 * repeated removal is harmless.
 */
#include "engine/render/LineDrawer.h"

#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"

#include <algorithm>

namespace engine {

// Negative counts become 0. Growing from 3 to 5 keeps the first three points and adds two at the
// origin; shrinking drops the tail.
void LineDrawer::setPositionCount(int count) { points.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineDrawer::setPosition(int index, glm::vec3 p) {
    // Throws before writing, so a bad index leaves the points unchanged.
    if (index < 0 || index >= positionCount()) throw IndexOutOfRange(index, points.size());
    points[static_cast<std::size_t>(index)] = p;
}

glm::vec3 LineDrawer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw IndexOutOfRange(index, points.size());
    return points[static_cast<std::size_t>(index)];
}

void LineDrawer::worldPoints(std::vector<glm::vec3>& out) const {
    // Replaces the previous contents of `out`, which must not be `points` itself.
    out.clear();
    for (const glm::vec3& p : points) out.push_back(worldSpace ? p : transform().transformPoint(p));
}

void LineDrawer::fields(FieldVisitor& v) {
    FIELD(v, points);
    FIELD(v, width);
    FIELD(v, color);
    FIELD(v, worldSpace);
}

void LineDrawer::methods(MethodTable<LineDrawer>& t) {
    METHOD(t, setPositionCount);
    METHOD(t, positionCount);
    METHOD(t, setPosition);
    METHOD(t, getPosition);
}

void LineDrawer::onEnabled() { liveList<LineDrawer>().add(this); }
void LineDrawer::onDisabled() { liveList<LineDrawer>().remove(this); }
void LineDrawer::onEngineDetach() { liveList<LineDrawer>().remove(this); }
LineDrawer::~LineDrawer() { liveList<LineDrawer>().remove(this); }

} // namespace engine
