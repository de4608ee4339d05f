#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Which mounted weapon is selected, one independent flag per weapon. The turret and launcher effects
/// read the flags through `instance`; with no controller in the scene every flag reads false.
class WeaponsController : public engine::Component {
public:
    bool atGuardian = false;
    bool atFlak = false;
    bool atGatling = false;
    bool atFlame = false;
    bool atGrenade = false;
    bool atDrone = false;
    bool atRockets = false;
    bool atLaser = false;
    bool atLightning = false;
    bool atCannon = false;
    bool atMissile = false;

    /// The controller created last in the scene.
    static engine::Ref<WeaponsController> instance;

    /// The flag `member` (a pointer to one of the flags above) of `instance`, or false without one.
    static bool flag(bool WeaponsController::* member);

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
