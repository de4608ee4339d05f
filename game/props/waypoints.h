#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <vector>
#include <glm/glm.hpp>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Glides its object (a viewing camera) in a straight line to one of eleven viewpoints and, once it stands
/// exactly there, selects that viewpoint's weapon on `WeaponsController::instance`.
class waypoints : public engine::Component {
public:
    /// The mover created last.
    static engine::Ref<waypoints> instance;

    /// Viewpoint chosen last, 0-10.
    int i = 0;
    /// The viewpoints, by index; their world positions are the glide targets.
    std::vector<engine::Ref<engine::SceneObject>> positions;
    /// Fraction of the way covered per second: a glide lasts about 1 / speed seconds.
    float speed = 1.0f;
    /// A glide was ordered and the object has not yet arrived.
    bool CameraIsMoving = false;
    /// Position written by the latest glide step, world units.
    glm::vec3 newPos{0.0f};
    /// Viewpoint reached by the last completed glide.
    glm::vec3 finishedPos{0.0f};

    void changePosition1() { order(0); }
    void changePosition2() { order(1); }
    void changePosition3() { order(2); }
    void changePosition4() { order(3); }
    void changePosition5() { order(4); }
    void changePosition6() { order(5); }
    void changePosition7() { order(6); }
    void changePosition8() { order(7); }
    void changePosition9() { order(8); }
    void changePosition10() { order(9); }
    void changePosition11() { order(10); }

    /// The glide toward entry `i` of `pos`, at `speed` of the way per second.
    engine::Routine MultipleLerp(std::vector<engine::Ref<engine::SceneObject>> pos, float glideSpeed);
    /// `MultipleLerp` over the scene's `positions`: the form scripts and buttons can start by name.
    engine::Routine MultipleLerpOverPositions(float glideSpeed) { return MultipleLerp(positions, glideSpeed); }

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<waypoints>& t);

private:
    void order(int index);
    /// The glide running now; a new order replaces it so two glides never fight over the object.
    engine::RoutineHandle glide_;
};

} // namespace game
