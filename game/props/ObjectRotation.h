#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Spins its object about any of its own axes.
class ObjectRotation : public engine::Component {
public:
    /// Degrees per second of game time.
    float speed = 0.0f;
    bool x = false;
    bool y = false;
    bool z = false;

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
