#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// A projectile that removes itself on its first collision.
class Bullet : public engine::Component {
public:
    /// Not read.
    int speed = 0;
    /// Not read.
    float destroyInSeconds = 0.0f;
    /// Not read.
    int bulletPower = 0;

    void onContactBegin(const engine::Contact& contact) override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
