#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Camera;
class FieldVisitor;
class Template;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A physics projectile pushed along its forward axis every frame. On a collision it leaves an
/// explosion at the contact point, shakes the main camera when it hits the player, destroys what it
/// hits when that carries `objectDestructibleTag`, and otherwise ends itself when it is a bullet.
/// Layout: a RigidBody and a collider on its own object.
class BulletHandler : public engine::Component {
public:
    engine::Ref<engine::Template> explosion;
    /// Not read.
    float damage = 20.0f;
    /// Force added every frame along the forward axis (so the push grows with the frame rate).
    float speedFactor = 5000.0f;
    /// Seconds of game time before the projectile removes itself.
    float autodestroySec = 10.0f;
    /// Not read.
    engine::Ref<engine::SceneObject> smoke;
    /// Tag of the objects this projectile destroys on contact.
    std::string objectDestructibleTag = "EnemyTarget";
    /// Not read.
    engine::Ref<engine::Camera> camera;
    /// The projectile ends on contact with anything not destructible.
    bool isBullet = false;
    /// Not read.
    bool isfollow = false;
    /// Seconds the camera shake lasts.
    float duration = 0.5f;
    /// Not read.
    float magnitude = 0.5f;

    /// World units the camera rises during a shake; more while the inside-attack camera is on.
    static constexpr float shakeLift = 2.0f;
    static constexpr float insideShakeLift = 8.0f;
    /// Game seconds from the contact to the removal of a destructible object that was hit.
    static constexpr double destructibleDelay = 1.0;

    /// Shakes the main camera for `duration` seconds.
    void shakeCamera();

    void onReady() override;
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<BulletHandler>& t);
};

} // namespace game
