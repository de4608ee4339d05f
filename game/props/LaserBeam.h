#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Keeps the two-point line on `laserBeam` stretched from `LaserOrigin` to `LaserEnd`.
class LaserBeam : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LaserOrigin;
    engine::Ref<engine::SceneObject> LaserEnd;
    /// Carries the line drawer.
    engine::Ref<engine::SceneObject> laserBeam;

    void drawLaser();

    void onFrame() override { drawLaser(); }
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<LaserBeam>& t);
};

} // namespace game
