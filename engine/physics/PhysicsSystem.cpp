/*
 * Keeps the physics world and the components in step with each other, all through one shared
 * State. Components register in lists and remember their own position there; colliders first wait
 * in a queue that is flushed before a step or a transform sync. A step pushes bodies, colliders
 * and wheels into the world, advances it, reads body poses back and only then delivers events, so
 * handlers see the finished step. Handlers may destroy or move things, so loops run over copies
 * and events name colliders by handle, resolved at delivery.
 */
#include "engine/physics/PhysicsSystem.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<PhysicsWorld> world;
    // Live components in the world. Engine-owned raw pointers: each component leaves its list in
    // onDisabled / onEngineDetach, before its memory can go.
    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> entering;
    /// Transform::changeCount() when transforms were last pushed into the world.
    std::uint64_t syncedChanges = ~0ull;
};

State& state() {
    static State s;
    return s;
}

// index is the component's own registryIndex_: -1 while unlisted, otherwise its position in the
// list. A second add is therefore a no-op, and removal needs no search.
template <class T> void addTo(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

// Swap-remove; the order of the lists is still a pure function of the adds and removes.
template <class T, class IndexOf>
void removeFrom(std::vector<T*>& list, T* item, int& index, IndexOf indexOf) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i < list.size() && list[i] == item) {
        // The last item fills the hole and takes over its index. Removing B (1) from A, B, C, D
        // gives A, D, C with D's index now 1. When the item is itself last, these lines assign it
        // to itself, and the -1 below still marks it as removed.
        list[i] = list.back();
        indexOf(list[i]) = index;
        list.pop_back();
    }
    index = -1;
}

struct HookInfo {
    std::uint32_t bit;
    const char* name;
    bool trigger;
    bool end;
};

// Maps an event to the hook bit a component type must have, the name passed to guarded, and
// whether it is a trigger event or an end. ContactEnd breaks out to the final return, so every
// path returns a value.
HookInfo hookOf(PhysicsEventType type) {
    switch (type) {
    case PhysicsEventType::TriggerBegin:
        return {HookBits::TriggerBegin, "onTriggerBegin", true, false};
    case PhysicsEventType::TriggerStay:
        return {HookBits::TriggerStay, "onTriggerStay", true, false};
    case PhysicsEventType::TriggerEnd:
        return {HookBits::TriggerEnd, "onTriggerEnd", true, true};
    case PhysicsEventType::ContactBegin:
        return {HookBits::ContactBegin, "onContactBegin", false, false};
    case PhysicsEventType::ContactStay:
        return {HookBits::ContactStay, "onContactStay", false, false};
    case PhysicsEventType::ContactEnd:
        break;
    }
    return {HookBits::ContactEnd, "onContactEnd", false, true};
}

} // namespace

// Delivery lives in a struct so it may read the components' engine-side state.
struct EventDelivery {
    // A collider without a body counts as standing still.
    static glm::vec3 stepVelocity(const Collider& c) {
        const RigidBody* rb = c.body_.get();
        return rb ? rb->stepVelocity_ : glm::vec3(0.f);
    }

    // Still worth telling: begin and stay need both sides in the world; an end is told even when a side
    // is leaving (that is what it reports).
    static bool pairCurrent(const Collider& self, const Collider& other, const HookInfo& hook) {
        if (hook.end) return true;
        return !self.isDestroyed() && !other.isDestroyed() && self.isInWorld() && other.isInWorld();
    }

    static void side(const PhysicsEvent& e, Collider& self, Collider& other, float sign,
                     const HookInfo& hook) {
        SceneObject* objects[2] = {&self.sceneObject(), nullptr};
        // A child collider's event also goes to its body's object. When both are the same object
        // the second slot stays null, so its components are not told twice.
        if (const RigidBody* rb = self.body_.get(); rb && &rb->sceneObject() != objects[0])
            objects[1] = &rb->sceneObject();
        for (SceneObject* o : objects) {
            if (!o || o->isDestroyed()) continue;
            // A copy, because a handler may add or remove components while this loop runs.
            const std::vector<Component*> components = o->components();
            for (Component* c : components) {
                // Checked again before each component, since the previous handler may have
                // destroyed a collider or taken it out of the world. That ends begin and stay
                // delivery for this whole side, the body's object included.
                if (!pairCurrent(self, other, hook)) return;
                if (c->isDestroyed() || !c->isLive() || !c->isReady() || c->sceneObject().isDestroyed() ||
                    !c->typeInfo().has(hook.bit))
                    continue;
                if (hook.trigger) {
                    switch (e.type) {
                    case PhysicsEventType::TriggerBegin:
                        guarded(c, hook.name, [&] { c->onTriggerBegin(other); });
                        break;
                    case PhysicsEventType::TriggerStay:
                        guarded(c, hook.name, [&] { c->onTriggerStay(other); });
                        break;
                    default:
                        guarded(c, hook.name, [&] { c->onTriggerEnd(other); });
                        break;
                    }
                    continue;
                }
                Contact k;
                k.collider = &other;
                k.object = &other.sceneObject();
                k.thisCollider = &self;
                k.point = e.point;
                // The event's normal points from b towards a; the sign makes it point from the
                // other collider towards the receiver on both sides. For a box a resting on a
                // floor b, the box gets (0, 1, 0) and the floor gets (0, -1, 0).
                k.normal = e.normal * sign;
                // The other collider's velocity as seen from this one: a box falling at (0, -3, 0)
                // onto a bodiless floor receives (0, 3, 0), and the floor receives (0, -3, 0).
                k.relativeVelocity = stepVelocity(other) - stepVelocity(self);
                k.contactCount = e.contactCount;
                switch (e.type) {
                case PhysicsEventType::ContactBegin:
                    guarded(c, hook.name, [&] { c->onContactBegin(k); });
                    break;
                case PhysicsEventType::ContactStay:
                    guarded(c, hook.name, [&] { c->onContactStay(k); });
                    break;
                default:
                    guarded(c, hook.name, [&] { c->onContactEnd(k); });
                    break;
                }
            }
        }
    }

    static void deliver(const std::vector<PhysicsEvent>& events) {
        for (const PhysicsEvent& e : events) {
            // Resolved when delivered: a collider destroyed by an earlier handler is gone by now, and
            // its end was told when it left.
            Collider* a = PhysicsSystem::colliderFromUserData(e.userDataA);
            Collider* b = PhysicsSystem::colliderFromUserData(e.userDataB);
            if (!a || !b) continue;
            const HookInfo hook = hookOf(e.type);
            if (!pairCurrent(*a, *b, hook)) continue;
            side(e, *a, *b, 1.f, hook);
            side(e, *b, *a, -1.f, hook);
        }
    }
};

PhysicsWorld& PhysicsSystem::world() {
    State& s = state();
    if (!s.world) s.world = std::make_unique<PhysicsWorld>();
    return *s.world;
}

void PhysicsSystem::resetWorld() {
    State& s = state();
    if (!s.colliders.empty() || !s.bodies.empty() || !s.wheels.empty())
        Log::error(str("physics: world reset with ", s.colliders.size(), " colliders, ", s.bodies.size(),
                       " bodies and ", s.wheels.size(), " wheels still in it"));
    // Leftover components are unlinked before the lists are cleared. A stale index would make a
    // later add do nothing, and a stale pendingEnter_ would block queueEnter.
    for (Collider* c : s.colliders)
        c->registryIndex_ = -1;
    for (RigidBody* b : s.bodies)
        b->registryIndex_ = -1;
    for (WheelCollider* w : s.wheels)
        w->registryIndex_ = -1;
    for (Collider* c : s.entering)
        c->pendingEnter_ = false;
    s.entering.clear();
    s.colliders.clear();
    s.bodies.clear();
    s.wheels.clear();
    s.world = std::make_unique<PhysicsWorld>();
    s.syncedChanges = ~0ull;
}

void PhysicsSystem::step(float dt) {
    State& s = state();
    PhysicsWorld& w = world();
    flushEntering();
    // Bodies first: a child collider's pose is relative to its body.
    const std::vector<RigidBody*> bodies = s.bodies;
    // Each pass walks a copy of its list, so registrations changing midway cannot invalidate the
    // loop; the index test skips components that have left since the copy was made.
    for (RigidBody* b : bodies)
        if (b->registryIndex_ >= 0) b->syncToWorld();
    const std::vector<Collider*> colliders = s.colliders;
    for (Collider* c : colliders)
        if (c->registryIndex_ >= 0) {
            c->syncToWorld(false);
            c->stepped_ = true;
        }
    const std::vector<WheelCollider*> wheels = s.wheels;
    for (WheelCollider* wheel : wheels)
        if (wheel->registryIndex_ >= 0) wheel->syncToWorld();
    w.step(dt);
    std::vector<PhysicsEvent> events = w.pollEvents();
    const std::vector<RigidBody*> moved = s.bodies;
    for (RigidBody* b : moved)
        if (b->registryIndex_ >= 0) b->readBack();
    // Taken after readBack, so the poses just written to transforms do not trigger a needless
    // sync. It is also taken before delivery, so a transform moved by a handler still counts as
    // changed for the next query.
    s.syncedChanges = Transform::changeCount();
    EventDelivery::deliver(events);
}

void PhysicsSystem::syncTransforms() {
    State& s = state();
    // Must precede the early return: a queued collider has to enter even when no transform has
    // changed.
    flushEntering();
    if (Transform::changeCount() == s.syncedChanges) return;
    const std::vector<RigidBody*> bodies = s.bodies;
    for (RigidBody* b : bodies)
        if (b->registryIndex_ >= 0) b->syncToWorld();
    const std::vector<Collider*> colliders = s.colliders;
    for (Collider* c : colliders)
        if (c->registryIndex_ >= 0) c->syncToWorld(true);
    s.syncedChanges = Transform::changeCount();
}

void PhysicsSystem::queueEnter(Collider* c) {
    if (c->pendingEnter_) return;
    c->pendingEnter_ = true;
    state().entering.push_back(c);
}

void PhysicsSystem::cancelEnter(Collider* c) {
    if (!c->pendingEnter_) return;
    c->pendingEnter_ = false;
    std::erase(state().entering, c);
}

void PhysicsSystem::flushEntering() {
    State& s = state();
    // Creating a collider may queue more, so batches are taken until the queue stays empty.
    while (!s.entering.empty()) {
        const std::vector<Collider*> batch = std::move(s.entering);
        s.entering.clear();
        for (Collider* c : batch) {
            // cancelEnter erases from the shared queue but cannot reach this local batch, so the
            // cleared flag is what stops a cancelled collider from being created.
            if (!c->pendingEnter_) continue;
            c->pendingEnter_ = false;
            c->createInWorld();
        }
    }
}

void PhysicsSystem::addCollider(Collider* c) {
    addTo(state().colliders, c, c->registryIndex_);
}
void PhysicsSystem::removeCollider(Collider* c) {
    removeFrom(state().colliders, c, c->registryIndex_,
               [](Collider* x) -> int& { return x->registryIndex_; });
}
void PhysicsSystem::addBody(RigidBody* b) {
    addTo(state().bodies, b, b->registryIndex_);
}
void PhysicsSystem::removeBody(RigidBody* b) {
    removeFrom(state().bodies, b, b->registryIndex_, [](RigidBody* x) -> int& { return x->registryIndex_; });
}
void PhysicsSystem::addWheel(WheelCollider* w) {
    addTo(state().wheels, w, w->registryIndex_);
}
void PhysicsSystem::removeWheel(WheelCollider* w) {
    removeFrom(state().wheels, w, w->registryIndex_,
               [](WheelCollider* x) -> int& { return x->registryIndex_; });
}
const std::vector<Collider*>& PhysicsSystem::colliders() {
    return state().colliders;
}
const std::vector<WheelCollider*>& PhysicsSystem::wheels() {
    return state().wheels;
}

// Packs the handle with its index in the high 32 bits and its generation in the low 32: index 5,
// generation 2 becomes 0x0000000500000002. colliderFromUserData splits it the same way, so both
// must change together.
std::uint64_t PhysicsSystem::userDataOf(const Collider* c) {
    const HandleId h = c->handle();
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

Collider* PhysicsSystem::colliderFromUserData(std::uint64_t userData) {
    void* p = detail::resolveHandle(static_cast<std::uint32_t>(userData >> 32),
                                    static_cast<std::uint32_t>(userData));
    // The handle may name an object of another type; dynamic_cast then gives null, the same answer
    // as for a handle that no longer resolves.
    return p ? dynamic_cast<Collider*>(static_cast<Object*>(p)) : nullptr;
}

void PhysicsSystem::deliverPendingEvents() {
    // Tests the pointer directly because world() would create a world just to find it has no
    // events.
    if (!state().world) return;
    std::vector<PhysicsEvent> events = state().world->pollEvents();
    if (!events.empty()) EventDelivery::deliver(events);
}

void installPhysicsSystem(Engine& engine) {
    // Starts from an empty world at installation; the Reset phase later repeats this. The step
    // length is read inside the callback, so each step uses the current value.
    PhysicsSystem::resetWorld();
    engine.addSystem(Phase::Physics, [] { PhysicsSystem::step(Time::physicsStep()); });
    engine.addSystem(Phase::Reset, [] { PhysicsSystem::resetWorld(); });
}

} // namespace engine
