#pragma once
// The physics system: the process's one physics world, the live collider, body, wheel and character
// components, and the fixed step that ties them together. Each step it pushes changed fields and moved
// transforms into the world, steps it by Time::physicsStep(), writes dynamic poses back to transforms,
// then hands trigger events and then contact events to the components of both objects (and of a child
// collider's body object) that have the hook, are live and are ready. Ends caused by a collider leaving
// the world are handed over at once, while the leaving collider can still be named.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Engine;
class Collider;
class RigidBody;
class WheelCollider;

class PhysicsSystem {
  public:
    static PhysicsWorld& world();
    /// A fresh world; every collider component must have left the old one (Engine::reset does this).
    static void resetWorld();

    /// One fixed step of `dt` seconds (see the header comment).
    static void step(float dt);
    /// Pushes moved transforms into the world; costs nothing when no transform changed since the last call.
    static void syncTransforms();

    // ---- engine side: component registries ----
    /// Colliders waiting to enter the world (see Collider::enterWorld); created, in order, by flushEntering.
    static void queueEnter(Collider* c);
    static void cancelEnter(Collider* c);
    static void flushEntering();
    static void addCollider(Collider* c);
    static void removeCollider(Collider* c);
    static void addBody(RigidBody* b);
    static void removeBody(RigidBody* b);
    static void addWheel(WheelCollider* w);
    static void removeWheel(WheelCollider* w);
    static const std::vector<Collider*>& colliders();
    static const std::vector<WheelCollider*>& wheels();

    /// The collider component a world collider's user data names, or null when it is gone.
    static Collider* colliderFromUserData(std::uint64_t userData);
    static std::uint64_t userDataOf(const Collider* c);
    /// Delivers the events the world queued since the last poll (ends from a collider leaving) at once.
    static void deliverPendingEvents();
};

/// Adds the physics step to the engine's fixed steps and resets the world on Engine::reset.
void installPhysicsSystem(Engine& engine);

} // namespace engine
