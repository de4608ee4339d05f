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

/// The showcase missile rack: as Fire_Missile, firing only while the missiles are selected
/// (`atMissile` on the weapon selection). Selected, it runs its demo once, fires on the key "f" and
/// turns its mount with the pointer.
/// Layout: an AnimationController on its own object.
class MissileFire : public engine::Component {
public:
    std::vector<engine::Ref<missile>> missileList;
    /// Found on its own object before the first frame.
    engine::Ref<engine::AnimationController> anim;
    /// The next missile to order.
    int num = 0;
    /// The demo has started since the scene started.
    bool didFire = false;

    /// Game seconds from raising the rack to the demo's shot.
    static constexpr double demoDelay = 3.0;

    void fireMissile();
    void raiseRack();
    void lowerRack();
    /// Raises the rack, waits demoDelay, then fires.
    void demoFire();

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<MissileFire>& t);

private:
    engine::Routine demo();
};

} // namespace game
