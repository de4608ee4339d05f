/*
 * Writes the positions of the two end objects into the line drawer each frame; all three object
 * references must be set, and laserBeam must carry the drawer.
 */
#include "game/props/LaserBeam.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineDrawer.h"

namespace game {

void LaserBeam::drawLaser() {
    engine::Ref<engine::LineDrawer> line(laserBeam->getComponent<engine::LineDrawer>());
    // Makes indices 0 and 1 exist before they are written; a line with more points keeps its
    // count.
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(0, LaserOrigin->transform().position());
    line->setPosition(1, LaserEnd->transform().position());
}

void LaserBeam::fields(engine::FieldVisitor& v) {
    FIELD(v, LaserOrigin);
    FIELD(v, LaserEnd);
    FIELD(v, laserBeam);
}

void LaserBeam::methods(engine::MethodTable<LaserBeam>& t) { METHOD(t, drawLaser); }

} // namespace game
