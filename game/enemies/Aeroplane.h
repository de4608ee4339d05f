#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// A plane's firing is switched on and off by trigger zones along its path: "PlaneStartFiring" lets
/// the enemy's range test start its fire, "PlaneStopFiring" holds it and stops any fire at once.
/// Layout: an Enemy and a collider on its own object.
class Aeroplane : public engine::Component {
public:
    void onTriggerBegin(engine::Collider& other) override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
