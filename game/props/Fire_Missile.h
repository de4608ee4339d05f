#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AnimationController;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class missile;

/// A missile rack: fireMissile() orders the next missile of the salvo, up to 4; the rack is raised and
/// lowered by its animation controller's bool "RaiseMissileRack".
/// Layout: an AnimationController on its own object.
class Fire_Missile : public engine::Component {
public:
    std::vector<engine::Ref<missile>> missileList;
    /// Found on its own object before the first frame.
    engine::Ref<engine::AnimationController> anim;
    /// The next missile to order.
    int num = 0;

    /// Game seconds from raising the rack to the demo's shot.
    static constexpr double demoDelay = 3.0;

    void fireMissile();
    void raiseRack();
    void lowerRack();
    /// Raises the rack, waits demoDelay, then fires.
    void demoFire();

    void onReady() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_Missile>& t);

private:
    engine::Routine demo();
};

} // namespace game
