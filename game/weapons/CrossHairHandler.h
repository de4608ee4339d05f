#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Colours the crosshair's sprite red while it points at an enemy, white while it points at anything
/// else, and leaves the colour alone when it points at nothing.
class CrossHairHandler : public engine::Component {
public:
    /// Length of the test ray, world units.
    float raylength = 10000.0f;

    /// True for the tags that turn the crosshair red (a parachute is not one of them).
    static bool isRedTag(const std::string& tag);

    void onPhysicsStep() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
