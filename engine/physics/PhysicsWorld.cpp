/*
 * Wraps a Bullet dynamics world behind generation-checked handles for colliders, bodies, wheels
 * and characters. Public calls look a handle up in a slot pool, change the slot, then push the new
 * state into Bullet, often by rebuilding the collider's shape and its body's compound. A step
 * applies queued accelerations and wheel inputs, runs Bullet once, moves attached triggers along
 * with their bodies, and compares the touching pairs with those of the step before to queue begin,
 * stay and end events until they are polled. Characters are not simulated: they are moved by
 * capsule sweeps against the same world. Queries go through Bullet's ray, sweep and box tests and
 * map Bullet objects back to collider slots by user index.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/Log.h"

namespace engine {

// Size is the full edge length: buildShape halves it for Bullet. Nothing is checked in these
// factories; validShape does that when the shape is handed to createCollider or setShape.
ColliderShape ColliderShape::box(glm::vec3 size, glm::vec3 center) {
    ColliderShape s;
    s.type = ShapeType::Box;
    s.size = size;
    s.center = center;
    return s;
}

ColliderShape ColliderShape::sphere(float radius, glm::vec3 center) {
    ColliderShape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

// Height is the total length including both round caps, so buildShape subtracts two radii to get
// the cylinder part.
ColliderShape ColliderShape::capsule(float radius, float height, CapsuleAxis axis, glm::vec3 center) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

// Both arrays are taken by value and moved in, so a caller that passes temporaries pays for no
// copy. Three indices in a row make one triangle.
ColliderShape ColliderShape::mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    ColliderShape s;
    s.type = ShapeType::Mesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

namespace {

// Slot index that stands for "none": a collider without a body, or a compound child that is only
// the placeholder.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Manifold points closer than this (metres) count as touching. Bullet keeps points alive up to its
// breaking threshold (0.02) after bodies part; resting contacts sit within a few millimetres of zero.
constexpr btScalar kContactSlop = btScalar(0.005);
// Marks in btCollisionObject::userIndex2: what userIndex is a slot of.
constexpr int kColliderObject = 0;
// A body's own rigid body carries this mark. Triggers attached to a body carry kColliderObject,
// because each has a Bullet object of its own.
constexpr int kBodyObject = 1;

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Rotations from callers may be unnormalised or all zero (a value-initialised quaternion); Bullet needs unit ones.
btQuaternion toBt(glm::quat q) {
    float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // The negated comparison also catches NaN, which would pass a plain "less than" test. An
    // infinite length, for example from overflowing squares, falls back to identity as well.
    if (!(len2 > 1e-12f) || !std::isfinite(len2)) return btQuaternion::getIdentity();
    // A quaternion (0, 0, 0, 2) has squared length 4, so it is scaled by 0.5 and becomes the
    // identity rotation.
    float inv = 1.f / std::sqrt(len2);
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}
// The glm constructor takes w first, while Bullet stores and takes x, y, z, w.
glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
Pose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

// The shift is done unsigned so that layer 31 reaches the top bit without signed overflow; Bullet
// wants its filter bits as int. The layer must be 0 to 31, which the public setters check.
int layerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
bool isTriggerObject(const btCollisionObject* o) { return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0; }
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Index-stable storage with reuse. A handle is an index plus the generation the slot had when it
// was handed out, so a handle to a released slot stops matching once release raises the
// generation. Slots sit in a vector that may move them when it grows: a reference into a pool must
// not be kept across allocate on the same pool. The Bullet objects hang on unique_ptrs, so their
// addresses survive such a move.
template <class Slot> struct SlotPool {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;

    std::uint32_t allocate() {
        std::uint32_t index;
        // The most recently released slot is reused first. Its generation was already raised by
        // release, so only the alive flag needs setting.
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].alive = true;
        return index;
    }
    // The index must belong to a live slot, and whatever the slot has in the Bullet world must be
    // taken out first, since its Bullet objects are destroyed here.
    void release(std::uint32_t index) {
        std::uint32_t generation = slots[index].generation + 1;
        // Generation 0 is what get treats as a null handle, so the counter wraps from 0xFFFFFFFF
        // to 1.
        if (generation == 0) generation = 1;
        // Swapping out, so the old contents die through their destructor, in reverse member order.
        Slot old{};
        // The swap leaves default values in the slot, including alive = false; the raised
        // generation is then written over the default one. The old contents are destroyed when the
        // function returns.
        std::swap(slots[index], old);
        slots[index].generation = generation;
        freeList.push_back(index);
    }
    template <class Tag> Slot* get(PhysicsHandle<Tag> h) {
        // Rejects null handles and indices past the end, so handles that were default-made or come
        // from a larger world give null instead of reading out of bounds.
        if (h.generation == 0 || h.index >= slots.size()) return nullptr;
        Slot& s = slots[h.index];
        return (s.alive && s.generation == h.generation) ? &s : nullptr;
    }
    template <class Tag> const Slot* get(PhysicsHandle<Tag> h) const {
        // The non-const lookup changes nothing, so casting the const away only avoids writing the
        // same checks twice.
        return const_cast<SlotPool*>(this)->get(h);
    }
};

// State of one collider. It reaches Bullet in one of two ways: as a child of its body's compound
// when it is solid and attached, or as a collision object of its own when it is free or a trigger.
struct ColliderSlot {
    std::uint32_t generation = 1;
    bool alive = false;
    ColliderShape shape;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    std::uint64_t userData = 0;
    // Relative to the body's origin when attached, in world space otherwise. removeBody converts
    // from the first to the second.
    Pose pose;
    glm::vec3 scale{1.f};
    // Slot index of the owning body without a generation. It cannot go stale, because removeBody
    // clears it on each attached collider before the body's slot is released.
    std::uint32_t body = kNone;
    // A free collider moved through setPose after creation; it counts as kinematic from then on.
    bool moved = false;
    // Tracks whether the own object is registered with the world; a solid collider that lives in a
    // compound keeps this false. removeFreeObject relies on it so that nothing is removed twice.
    bool inWorld = false;
    // Declaration order matters: the object refers to the shape, the shape to the mesh.
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> btShape;
    // Own Bullet object for free colliders and for triggers on a body; null for a body's solid children.
    std::unique_ptr<btCollisionObject> object;
};

// Inputs are stored here by the setters and read by the next step; rpm and grounded are written by
// the step after Bullet has run.
struct WheelSlot {
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t body = kNone;
    WheelDesc desc;
    float motorTorque = 0.f;
    float brakeTorque = 0.f;
    float steerAngle = 0.f;
    float rpm = 0.f;
    bool grounded = false;
    // Position of this wheel in its body's btRaycastVehicle, renewed on each rebuildVehicle. It is
    // -1 while there is no vehicle, as on a kinematic body, and code that talks to the vehicle
    // checks for that first.
    int vehicleIndex = -1;
};

// Wheel rays: the world's colliders that the chassis collides with, never the chassis or triggers.
struct WheelRaycaster final : btVehicleRaycaster {
    btCollisionWorld* world = nullptr;
    const btRigidBody* chassis = nullptr;

    // Returns a non-null pointer when the wheel ray met ground and null when the wheel hangs free.
    // The fraction is relative to the ray from start to end, so 0.5 means ground halfway along.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            const btRigidBody* self;
            Callback(const btVector3& a, const btVector3& b, const btRigidBody* s) : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self || isTriggerObject(o)) return false;
                const btBroadphaseProxy* own = self->getBroadphaseHandle();
                // Testing one direction is enough because the layer matrix is kept symmetric by
                // setLayerCollision. The mask is the chassis's combined one from bodyFilter.
                return (proxy->m_collisionFilterGroup & own->m_collisionFilterMask) != 0;
            }
        } cb(from, to, chassis);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
};

// State of one body. The Bullet members are declared so that destruction runs from user to used:
// vehicle, raycaster, rigid body, compound, placeholder. Changing the order would let one of them
// outlive something it points to.
struct BodySlot {
    std::uint32_t generation = 1;
    bool alive = false;
    BodyDesc desc;
    std::vector<std::uint32_t> colliders;       // attached colliders in attach order
    std::vector<std::uint32_t> childToCollider; // compound child index -> collider slot (kNone: placeholder)
    // Velocity changes queued by Acceleration-mode calls, applied over the next step.
    glm::vec3 pendingAcceleration{0.f};
    glm::vec3 pendingAngularAcceleration{0.f};
    // Order matters: rebuildVehicle adds wheels to the Bullet vehicle in this order, which decides
    // their vehicleIndex.
    std::vector<std::uint32_t> wheels;
    // Stands in as the one child of the compound while the body has no enabled solid collider.
    std::unique_ptr<btEmptyShape> placeholder;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

// A character is a free capsule collider that others can hit, plus a second capsule used only as
// the moving shape in sweeps.
struct CharacterSlot {
    std::uint32_t generation = 1;
    bool alive = false;
    CharacterDesc desc;
    // Slot index of the capsule collider, held without a generation. The collider therefore has to
    // live as long as the character and go through removeCharacter.
    std::uint32_t collider = kNone;
    // Result of the last move. isGrounded reads it, so the answer is as old as that move.
    std::uint32_t flags = kCollidedNone;
    std::unique_ptr<btCapsuleShape> sweepShape;
};

// One touching pair of colliders. Maps key it by the two slot indices with the smaller first, so a
// pair has a single entry whichever way round Bullet reports it. Point, normal and count are
// filled for contacts and left at zero for trigger pairs.
struct PairInfo {
    ColliderId a;
    ColliderId b;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    int count = 0;
};
using PairKey = std::pair<std::uint32_t, std::uint32_t>;
using PairMap = std::map<PairKey, PairInfo>;

// Broadphase filter: our layer group/mask both ways, and no solid pair where neither side has a body
// (static–static and transform-moved pairs never touch), and nothing between parts of one body.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // An installed filter callback takes the place of the pair cache's own group and mask
        // test, so both directions have to be tested here.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // User index 3 holds the body slot, or -1 for free objects. The test for >= 0 keeps two
        // free objects, both -1, from counting as parts of one body.
        if (o0->getUserIndex3() >= 0 && o0->getUserIndex3() == o1->getUserIndex3()) return false;
        bool trigger = isTriggerObject(o0) || isTriggerObject(o1);
        bool body = o0->getUserIndex2() == kBodyObject || o1->getUserIndex2() == kBodyObject;
        // A trigger pairs with free colliders too, so a moved collider entering a free trigger is
        // seen. Two solid free colliders produce no pair: walls do not meet walls, and a character
        // meets them through its sweeps instead.
        return trigger || body;
    }
};

// Triggers are tested by us each step; the dispatcher never builds manifolds for them.
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (isTriggerObject(a) || isTriggerObject(b)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

} // namespace

// Members are destroyed in reverse order, so the world goes before the solver, broadphase,
// dispatcher and configuration it points to. The slot pools come after the world and therefore die
// before it, which is why the destructor first takes their objects out.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btVector3 gravity{0, btScalar(-9.81), 0};
    // Bit b of matrix[a] says whether layers a and b collide. It is kept symmetric, so matrix[a]
    // also serves directly as Bullet's filter mask for an object on layer a.
    std::uint32_t matrix[kLayerCount];

    SlotPool<ColliderSlot> colliders;
    SlotPool<BodySlot> bodies;
    SlotPool<WheelSlot> wheels;
    SlotPool<CharacterSlot> characters;

    // Pairs found by the last step, minus those ended since by endPairsOf. Every key refers to
    // live slots, because removing a collider erases its pairs first.
    PairMap triggerPairs;
    PairMap contactPairs;
    // Events gathered since the last pollEvents. They pile up over several steps until polled.
    std::vector<PhysicsEvent> pending;

    Impl() {
        std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(gravity);
        // Bullet now refreshes bounding boxes only for active objects during a step. Code that
        // moves a sleeping object has to call updateSingleAabb itself, as syncAttachedTriggers and
        // setPose do.
        world->setForceUpdateAllAabbs(false);
        world->getPairCache()->setOverlapFilterCallback(&filter);
    }

    ~Impl() {
        // Bullet crashes when a world dies with objects still in it.
        for (auto& b : bodies.slots) {
            // The vehicle goes first: it is registered as an action and refers to the rigid body
            // removed on the next line.
            if (b.vehicle) world->removeAction(b.vehicle.get());
            if (b.rb && b.rb->isInWorld()) world->removeRigidBody(b.rb.get());
        }
        for (auto& c : colliders.slots)
            if (c.object && c.inWorld) world->removeCollisionObject(c.object.get());
    }

    // Builds the current handle for a slot. The slot must be alive, or the handle would not
    // resolve.
    ColliderId colliderId(std::uint32_t slot) const { return {slot, colliders.slots[slot].generation}; }

    // ---- shapes ----
    static bool validShape(const ColliderShape& s, std::string& why) {
        if (!finite(s.center) || !finite(s.size) || !std::isfinite(s.radius) || !std::isfinite(s.height)) {
            why = "non-finite shape value";
            return false;
        }
        if (s.type == ShapeType::Mesh) {
            // For example 7 indices are refused, since the last triangle would lack two corners.
            if (s.indices.empty() || s.indices.size() % 3 != 0) {
                why = str("mesh needs a positive multiple of 3 indices, got ", s.indices.size());
                return false;
            }
            for (std::uint32_t i : s.indices)
                if (i >= s.vertices.size()) {
                    why = str("mesh index ", i, " out of range (", s.vertices.size(), " vertices)");
                    return false;
                }
            for (auto& v : s.vertices)
                if (!finite(v)) {
                    why = "non-finite mesh vertex";
                    return false;
                }
        }
        return true;
    }

    // Builds the Bullet shape for the collider's current geometry and scale, centred on its own origin
    // (the centre offset goes into the transform). Mesh colliders of dynamic bodies use their convex hull.
    void buildShape(ColliderSlot& c, bool convexOnly) {
        // Released from user to used: the object points at the shape and the shape at the mesh.
        // The object must already be out of the world and the shape out of its body's compound,
        // which callers ensure through removeFreeObject and detachChildren.
        c.object.reset();
        c.btShape.reset();
        c.mesh.reset();
        const ColliderShape& s = c.shape;
        // Box, sphere and capsule are symmetric, so the sign of the scale does not matter to them.
        // Mesh vertices use the signed scale further down, so that a mirrored mesh stays mirrored.
        glm::vec3 scale = glm::abs(c.scale);
        switch (s.type) {
        case ShapeType::Box: {
            // Bullet takes half extents: size 2 at scale 3 gives 3. The floor of 0.1 mm keeps an
            // axis scaled to zero from producing a shape without volume.
            glm::vec3 half = glm::max(glm::abs(s.size) * scale * 0.5f, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet's default margin (0.04) would swallow thin boxes.
            float smallest = std::min({half.x, half.y, half.z});
            // A board 0.1 m thick has a smallest half extent of 0.05 and gets a margin of 0.01.
            // From a half extent of 0.2 upwards the margin is the usual 0.04.
            box->setMargin(std::min(btScalar(0.04), btScalar(smallest * 0.2f)));
            c.btShape = std::move(box);
            break;
        }
        case ShapeType::Sphere:
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            c.btShape = std::make_unique<btSphereShape>(std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f));
            break;
        case ShapeType::Capsule: {
            int axis = static_cast<int>(s.axis);
            float along = scale[axis];
            // The two axes across the capsule come from counting on modulo 3; for axis 1 (Y) these
            // are 2 and 0. The larger one scales the radius, for the same reason as with the
            // sphere.
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float radius = std::max(std::abs(s.radius) * across, 1e-4f);
            // Radius 0.5 and height 2 leave a cylinder of 1. A height below two radii gives 0,
            // which makes the capsule a sphere that is taller than the asked height.
            float cylinder = std::max(std::abs(s.height) * along - 2.f * radius, 0.f);
            if (axis == 0) c.btShape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 2) c.btShape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            else c.btShape = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case ShapeType::Mesh: {
            // Bullet does not collide two triangle meshes with each other and cannot derive a
            // useful inertia from one, so a moving body gets the hull of the vertices. The hull
            // ignores the indices and fills in hollows.
            if (convexOnly) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box update, so it is computed once after the
                // loop instead of for each point.
                for (auto& v : s.vertices) hull->addPoint(toBt(v * c.scale), false);
                hull->recalcLocalAabb();
                c.btShape = std::move(hull);
            } else {
                c.mesh = std::make_unique<btTriangleMesh>();
                // The last argument of addTriangle lets triangles share equal vertices. The mesh
                // shape built below only refers to this vertex data, so c.mesh has to stay alive
                // as long as c.btShape.
                for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3)
                    c.mesh->addTriangle(toBt(s.vertices[s.indices[i]] * c.scale), toBt(s.vertices[s.indices[i + 1]] * c.scale),
                                        toBt(s.vertices[s.indices[i + 2]] * c.scale), true);
                c.btShape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
            }
            break;
        }
        }
    }

    // Places the shape's centre relative to the collider's parent. At position (0, 1, 0), scale 2,
    // centre (0, 0.5, 0) and no rotation, the shape sits at (0, 2, 0). Scale has to enter here
    // because the Bullet shapes are built around their own origin.
    static btTransform shapeOffset(const ColliderSlot& c) {
        return btTransform(toBt(c.pose.rotation), toBt(c.pose.position + c.pose.rotation * (c.shape.center * c.scale)));
    }

    // ---- bodies ----
    btTransform bodyOrigin(const BodySlot& b) const {
        btTransform t = b.rb->getWorldTransform();
        return t * btTransform(btQuaternion::getIdentity(), toBt(-b.desc.centerOfMass));
    }
    btTransform comTransform(const BodySlot& b, const Pose& origin) const {
        return toBt(origin) * btTransform(btQuaternion::getIdentity(), toBt(b.desc.centerOfMass));
    }
    // Compound children are placed relative to the centre of mass, so the offset is subtracted
    // from the collider's place in the body.
    btTransform childTransform(const BodySlot& b, const ColliderSlot& c) const {
        return btTransform(btQuaternion::getIdentity(), toBt(-b.desc.centerOfMass)) * shapeOffset(c);
    }
    bool dynamicBody(const BodySlot& b) const { return !b.desc.isKinematic; }

    // Bullet filters the compound as one object, so it gets the union of its children's layers and
    // masks. collectContacts and the queries check the single collider's layer afterwards. With
    // only the placeholder both values stay 0 and the body pairs with nothing.
    std::pair<int, int> bodyFilter(const BodySlot& b) const {
        int group = 0, mask = 0;
        for (std::uint32_t ci : b.childToCollider) {
            if (ci == kNone) continue;
            const ColliderSlot& c = colliders.slots[ci];
            group |= layerBit(c.layer);
            mask |= static_cast<int>(matrix[c.layer]);
        }
        return {group, mask};
    }

    /// Sets one finite number of a body's mass properties and applies them; false for a gone body or
    /// a value that is not finite.
    bool setMassNumber(BodyId id, float BodyDesc::*field, float value) {
        BodySlot* b = bodies.get(id);
        if (!b || !std::isfinite(value)) return false;
        b->desc.*field = value;
        applyMassProperties(*b);
        return true;
    }

    // Pushes mass, inertia, freezing, damping and gravity from the description into Bullet. It may
    // be called at any time and as often as needed, since it derives everything from b.desc. For a
    // dynamic body it also wakes it.
    void applyMassProperties(BodySlot& b) {
        btRigidBody& rb = *b.rb;
        if (b.desc.isKinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
            // Setting mass 0 marks the body as static in Bullet. That flag has to go again, or
            // Bullet would not work out a velocity from the body's movement and would not carry or
            // push others with it.
            rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT);
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            btScalar mass = std::max(b.desc.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            // Inertia depends on the compound's current children, so the compound must be complete
            // at this point; rebuildBody calls this after adding them.
            b.compound->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
            // A body with wheels is kept from falling asleep, because Bullet does not move
            // sleeping bodies and a later motor torque would then not start it.
            rb.forceActivationState(b.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        }
        rb.updateInertiaTensor();
        std::uint32_t k = b.desc.constraints;
        // A factor of 0 on an axis cancels both forces and impulses along it; 1 leaves them alone.
        rb.setLinearFactor(btVector3((k & kFreezePositionX) ? 0 : 1, (k & kFreezePositionY) ? 0 : 1, (k & kFreezePositionZ) ? 0 : 1));
        rb.setAngularFactor(btVector3((k & kFreezeRotationX) ? 0 : 1, (k & kFreezeRotationY) ? 0 : 1, (k & kFreezeRotationZ) ? 0 : 1));
        // Bullet damps by (1 − d)^dt; d = 1 − e^(−drag) makes that e^(−drag·dt).
        rb.setDamping(1 - std::exp(-std::max(b.desc.drag, 0.f)), 1 - std::exp(-std::max(b.desc.angularDrag, 0.f)));
        if (b.desc.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            // Bullet stores gravity as a force, multiplied by the mass at the time of the call, so
            // this has to come after setMassProps.
            rb.setGravity(gravity);
        } else {
            // The flag keeps the world from handing its own gravity to this body when the body is
            // added or the world's gravity changes.
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
    }

    // Rebuilds the compound from the body's enabled solid colliders and re-adds the body, which also
    // drops its cached pairs (child indices in old manifolds would be stale).
    // Takes the body out of the world and empties its compound, so child shapes may be rebuilt.
    void detachChildren(BodySlot& b) {
        if (b.rb->isInWorld()) world->removeRigidBody(b.rb.get());
        while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        b.childToCollider.clear();
    }

    // Brings a body back after a change to its colliders, centre of mass or filters. It needs each
    // attached enabled solid collider to have a built btShape. The rigid body keeps its address,
    // so the vehicle and raycaster can go on pointing to it.
    void rebuildBody(std::uint32_t bi) {
        BodySlot& b = bodies.slots[bi];
        detachChildren(b);
        for (std::uint32_t ci : b.colliders) {
            ColliderSlot& c = colliders.slots[ci];
            // Triggers stay out of the compound: they have objects of their own, moved by
            // syncAttachedTriggers.
            if (!c.enabled || c.isTrigger) continue;
            b.compound->addChildShape(childTransform(b, c), c.btShape.get());
            // Kept in step with addChildShape, so that position i in this list is always compound
            // child i. colliderOf depends on that to translate Bullet's child indices.
            b.childToCollider.push_back(ci);
        }
        if (b.childToCollider.empty()) {
            // An empty compound has an inverted bounding box, which Bullet treats as an overflow.
            b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
            b.childToCollider.push_back(kNone);
        }
        b.compound->recalculateLocalAabb();
        b.rb->setCollisionShape(b.compound.get());
        applyMassProperties(b);
        auto [group, mask] = bodyFilter(b);
        // Bullet copies group and mask when the body is added, so new filter values take effect
        // only through a removal and a fresh add.
        world->addRigidBody(b.rb.get(), group, mask);
        applyMassProperties(b); // addRigidBody resets gravity for dynamic bodies
        rebuildVehicle(bi);
        syncAttachedTriggers(b);
    }

    // Attached triggers are separate objects that Bullet does not move with the body, so this
    // places them from the body's current origin. Solid children have no object and are skipped.
    // The bounding box is refreshed by hand because these objects are asleep.
    void syncAttachedTriggers(const BodySlot& b) {
        btTransform origin = bodyOrigin(b);
        for (std::uint32_t ci : b.colliders) {
            ColliderSlot& c = colliders.slots[ci];
            if (!c.object || !c.inWorld) continue;
            c.object->setWorldTransform(origin * shapeOffset(c));
            world->updateSingleAabb(c.object.get());
        }
    }

    // Builds the Bullet vehicle anew from the wheel list, since a btRaycastVehicle offers no way
    // to take one wheel out. The old vehicle is unregistered before it is destroyed, or the world
    // would keep a dangling action.
    void rebuildVehicle(std::uint32_t bi) {
        BodySlot& b = bodies.slots[bi];
        if (b.vehicle) {
            world->removeAction(b.vehicle.get());
            b.vehicle.reset();
        }
        if (b.wheels.empty() || !dynamicBody(b)) {
            // A kinematic body keeps its wheels but has no vehicle to drive. Marking them -1 makes
            // the step and the readers skip them until the body is dynamic again.
            for (std::uint32_t wi : b.wheels) wheels.slots[wi].vehicleIndex = -1;
            return;
        }
        // Made once per body and then reused, because it points only to the world and the rigid
        // body, and neither changes during the body's life.
        if (!b.raycaster) {
            b.raycaster = std::make_unique<WheelRaycaster>();
            b.raycaster->world = world.get();
            b.raycaster->chassis = b.rb.get();
        }
        btRaycastVehicle::btVehicleTuning tuning;
        b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.rb.get(), b.raycaster.get());
        // Right is X, up is Y and forward is Z.
        b.vehicle->setCoordinateSystem(0, 1, 2);
        for (std::uint32_t wi : b.wheels) {
            WheelSlot& w = wheels.slots[wi];
            // The mounting point is given relative to the centre of mass, where Bullet has the
            // chassis transform. The suspension points down the body's -Y.
            btWheelInfo& info = b.vehicle->addWheel(toBt(w.desc.position - b.desc.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                    std::max(w.desc.suspensionDistance, 0.f), std::max(w.desc.radius, 1e-3f), tuning, false);
            // Bullet wants the travel in centimetres: 0.3 m becomes 30.
            info.m_maxSuspensionTravelCm = std::max(w.desc.suspensionDistance, 0.f) * 100.f;
            // Bullet cuts the suspension force off at this value; set this high, spring and damper
            // alone decide the force.
            info.m_maxSuspensionForce = btScalar(1e9);
            info.m_frictionSlip = w.desc.friction;
            // Fraction of the tyre forces' roll torque kept; lower keeps tall vehicles upright in turns.
            info.m_rollInfluence = btScalar(0.1);
            w.vehicleIndex = b.vehicle->getNumWheels() - 1;
        }
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
        world->addAction(b.vehicle.get());
    }

    // ---- colliders in the world ----
    void addFreeObject(std::uint32_t ci) {
        ColliderSlot& c = colliders.slots[ci];
        if (!c.object) {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.btShape.get());
        }
        btCollisionObject& o = *c.object;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setUserIndex(static_cast<int>(ci));
        o.setUserIndex2(kColliderObject);
        // Tells PairFilter which body a trigger belongs to, so that the trigger does not report
        // its own body.
        o.setUserIndex3(c.body == kNone ? -1 : static_cast<int>(c.body));
        if (c.body != kNone) o.setWorldTransform(bodyOrigin(bodies.slots[c.body]) * shapeOffset(c));
        else o.setWorldTransform(shapeOffset(c));
        // Never-moved and trigger objects stay asleep: they cost nothing per step. A moved solid collider
        // stays awake so the dispatcher still meets it next to sleeping bodies.
        if (c.moved && !c.isTrigger && c.body == kNone) o.forceActivationState(DISABLE_DEACTIVATION);
        else o.forceActivationState(ISLAND_SLEEPING);
        world->addCollisionObject(&o, layerBit(c.layer), static_cast<int>(matrix[c.layer]));
        c.inWorld = true;
    }

    void removeFreeObject(ColliderSlot& c) {
        if (c.object && c.inWorld) world->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }

    // Puts the collider's current state into Bullet from scratch.
    void refreshCollider(std::uint32_t ci) {
        ColliderSlot& c = colliders.slots[ci];
        removeFreeObject(c);
        if (c.body != kNone) detachChildren(bodies.slots[c.body]);
        bool convexOnly = c.body != kNone && !bodies.slots[c.body].desc.isKinematic;
        buildShape(c, convexOnly);
        if (c.body == kNone || c.isTrigger) {
            if (c.enabled) addFreeObject(ci);
        }
        // Needed for triggers too, since detachChildren above has taken the whole body out of the
        // world.
        if (c.body != kNone) rebuildBody(c.body);
    }

    // Queues end events at once for a collider that is about to vanish or change its nature. The
    // pairs are erased as well, so the next step does not report the end a second time; if the
    // colliders still touch by then, a new begin follows. It must run before the slot is released,
    // because it reads the user data.
    void endPairsOf(std::uint32_t ci) {
        auto endIn = [&](PairMap& pairs, PhysicsEventType type) {
            for (auto it = pairs.begin(); it != pairs.end();) {
                if (it->first.first == ci || it->first.second == ci) {
                    PhysicsEvent e;
                    e.type = type;
                    e.a = it->second.a;
                    e.b = it->second.b;
                    e.userDataA = colliders.slots[it->first.first].userData;
                    e.userDataB = colliders.slots[it->first.second].userData;
                    pending.push_back(e);
                    it = pairs.erase(it);
                } else {
                    ++it;
                }
            }
        };
        endIn(triggerPairs, PhysicsEventType::TriggerEnd);
        endIn(contactPairs, PhysicsEventType::ContactEnd);
    }

    // The collider behind a Bullet object; for a body, `child` picks the compound child.
    std::uint32_t colliderOf(const btCollisionObject* o, int child) const {
        if (o->getUserIndex2() == kBodyObject) {
            const BodySlot& b = bodies.slots[static_cast<std::size_t>(o->getUserIndex())];
            // With a single child the index adds nothing, and Bullet may report it as -1. The
            // result is kNone when that child is the placeholder.
            if (b.childToCollider.size() == 1) return b.childToCollider[0];
            if (child >= 0 && static_cast<std::size_t>(child) < b.childToCollider.size()) return b.childToCollider[static_cast<std::size_t>(child)];
            return kNone;
        }
        return static_cast<std::uint32_t>(o->getUserIndex());
    }

    // The exact check for one collider, after queryProxyAccepts has filtered whole Bullet objects.
    // It is needed for bodies, whose group is the union of several layers.
    bool queryAccepts(std::uint32_t ci, const QueryOptions& q) const {
        if (ci == kNone) return false;
        const ColliderSlot& c = colliders.slots[ci];
        return c.enabled && (q.layerMask & (1u << c.layer)) && (q.hitTriggers || !c.isTrigger);
    }

    // Group and mask are fixed when an object is added, so a changed matrix means taking
    // everything out and adding it again. Touch events are not ended here; the next step finds out
    // which pairs are gone.
    void refilterAll() {
        for (std::uint32_t i = 0; i < colliders.slots.size(); ++i) {
            ColliderSlot& c = colliders.slots[i];
            if (c.alive && c.inWorld) {
                removeFreeObject(c);
                addFreeObject(i);
            }
        }
        for (std::uint32_t i = 0; i < bodies.slots.size(); ++i)
            if (bodies.slots[i].alive) rebuildBody(i);
    }

    // ---- step ----
    void collectContacts(PairMap& out) {
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            if (isTriggerObject(o0) || isTriggerObject(o1)) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kContactSlop) continue;
                std::uint32_t c0 = colliderOf(o0, pt.m_index0);
                std::uint32_t c1 = colliderOf(o1, pt.m_index1);
                if (c0 == kNone || c1 == kNone || c0 == c1) continue;
                const ColliderSlot& s0 = colliders.slots[c0];
                const ColliderSlot& s1 = colliders.slots[c1];
                if (s0.body == kNone && s1.body == kNone) continue;
                // Body filters are unions over layers, so the layers of the two actual colliders
                // are compared again before a pair is reported.
                if (!(matrix[s0.layer] & (1u << s1.layer))) continue;
                // The smaller slot becomes a. If Bullet has the pair the other way round, the
                // point is taken from its A side and the normal is flipped, so that both still fit
                // the swapped order.
                bool swapped = c0 > c1;
                PairKey key = swapped ? PairKey{c1, c0} : PairKey{c0, c1};
                auto [it, fresh] = out.try_emplace(key);
                PairInfo& p = it->second;
                // The first touching point supplies position and normal; later ones only raise the
                // count. A box resting on four corner points reports one of them with a count of
                // 4.
                if (fresh) {
                    p.a = colliderId(key.first);
                    p.b = colliderId(key.second);
                    // Point on b, normal from b towards a.
                    p.point = toGlm(swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
                    p.normal = toGlm(swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
                }
                ++p.count;
            }
        }
    }

    // Calls fn(collider slot, shape, world transform) for each collider part of a Bullet object.
    template <class F> void forEachPart(const btCollisionObject* o, F&& fn) const {
        if (o->getUserIndex2() == kBodyObject) {
            const BodySlot& b = bodies.slots[static_cast<std::size_t>(o->getUserIndex())];
            for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
                std::uint32_t ci = b.childToCollider[static_cast<std::size_t>(i)];
                if (ci != kNone) fn(ci, b.compound->getChildShape(i), o->getWorldTransform() * b.compound->getChildTransform(i));
            }
            return;
        }
        fn(static_cast<std::uint32_t>(o->getUserIndex()), o->getCollisionShape(), o->getWorldTransform());
    }

    // Exact overlap of two shapes (touching or penetrating), straight through the narrowphase.
    bool shapesOverlap(const btCollisionObject* oa, const btCollisionShape* sa, const btTransform& ta, const btCollisionObject* ob,
                       const btCollisionShape* sb, const btTransform& tb) const {
        struct Result final : btManifoldResult {
            bool hit = false;
            Result(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
            // Nothing is stored in a manifold; the override only notes that a point with no gap
            // was found. Bullet's depth is negative when shapes penetrate and 0 when they just
            // touch.
            void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
                if (depth <= 0) hit = true;
            }
        };
        btCollisionObjectWrapper wa(nullptr, sa, oa, ta, -1, -1);
        btCollisionObjectWrapper wb(nullptr, sb, ob, tb, -1, -1);
        auto& d = const_cast<Dispatcher&>(dispatcher);
        // Bullet picks the algorithm by the two shape types. The lookup is not const, hence the
        // cast; the algorithm is created for this one test and given back below.
        btCollisionAlgorithm* algorithm = d.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) return false;
        Result result(&wa, &wb);
        result.m_closestPointDistanceThreshold = 0;
        algorithm->processCollision(&wa, &wb, world->getDispatchInfo(), &result);
        // The memory comes from the dispatcher's pool, so the destructor is called by hand and the
        // block returned to the dispatcher. A plain delete would be wrong here.
        algorithm->~btCollisionAlgorithm();
        d.freeCollisionAlgorithm(algorithm);
        return result.hit;
    }

    // The broadphase gives pairs whose bounding boxes overlap; each is then tested exactly, part
    // by part. Two triggers that overlap count as a pair as well. It has to run after attached
    // triggers were moved to their bodies' new places.
    void collectTriggers(PairMap& out) {
        btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (!isTriggerObject(o0) && !isTriggerObject(o1)) continue;
            forEachPart(o0, [&](std::uint32_t c0, const btCollisionShape* s0, const btTransform& t0) {
                forEachPart(o1, [&](std::uint32_t c1, const btCollisionShape* s1, const btTransform& t1) {
                    if (c0 == c1 || !shapesOverlap(o0, s0, t0, o1, s1, t1)) return;
                    PairKey key = c0 < c1 ? PairKey{c0, c1} : PairKey{c1, c0};
                    // Several parts or pairs may lead to the same key; the first one fills in the
                    // ids and the rest change nothing.
                    auto [it, fresh] = out.try_emplace(key);
                    if (fresh) {
                        it->second.a = colliderId(key.first);
                        it->second.b = colliderId(key.second);
                    }
                });
            });
        }
    }

    // Compares two steps: a key only in current begins, one in both stays, one only in previous
    // ends. If previous holds pairs (1,2) and (1,3) and current holds (1,3) and (1,4), the events
    // are begin (1,4), stay (1,3), end (1,2), in that order.
    void diff(PairMap& previous, PairMap& current, PhysicsEventType begin, PhysicsEventType stay, PhysicsEventType end) {
        auto make = [&](PhysicsEventType type, const PairKey& key, const PairInfo& p, bool withContact) {
            PhysicsEvent e;
            e.type = type;
            e.a = p.a;
            e.b = p.b;
            e.userDataA = colliders.slots[key.first].userData;
            e.userDataB = colliders.slots[key.second].userData;
            if (withContact) {
                e.point = p.point;
                e.normal = p.normal;
                e.contactCount = p.count;
            }
            pending.push_back(e);
        };
        // Trigger events go out without contact data, and so do end events, whose points no longer
        // exist.
        bool contact = begin == PhysicsEventType::ContactBegin;
        for (auto& [key, p] : current)
            if (!previous.count(key)) make(begin, key, p, contact);
        for (auto& [key, p] : current)
            if (previous.count(key)) make(stay, key, p, contact);
        for (auto& [key, p] : previous)
            if (!current.count(key)) make(end, key, p, false);
        // The new pairs become the reference for the next step. The caller's map is moved from and
        // must not be used afterwards.
        previous = std::move(current);
    }

    // Expects a positive, finite dt, which the public step ensures; it is a divisor for the wheel
    // speed below.
    void step(float dt) {
        for (auto& b : bodies.slots) {
            if (!b.alive) continue;
            if (dynamicBody(b)) {
                if (b.pendingAcceleration != glm::vec3(0.f)) {
                    // An acceleration of 10 over 0.02 s adds 0.2 m/s whatever the mass. Velocity
                    // is written directly, so the linear factor has to be applied here to respect
                    // frozen axes.
                    b.rb->setLinearVelocity(b.rb->getLinearVelocity() + toBt(b.pendingAcceleration * dt) * b.rb->getLinearFactor());
                    b.rb->activate();
                }
                if (b.pendingAngularAcceleration != glm::vec3(0.f)) {
                    b.rb->setAngularVelocity(b.rb->getAngularVelocity() + toBt(b.pendingAngularAcceleration * dt) * b.rb->getAngularFactor());
                    b.rb->activate();
                }
            }
            // Cleared on kinematic bodies as well, so that a value queued before a switch to
            // kinematic does not act after switching back.
            b.pendingAcceleration = glm::vec3(0.f);
            b.pendingAngularAcceleration = glm::vec3(0.f);
            if (!b.vehicle) continue;
            // The same lower limit as in applyMassProperties, so the divisions below match the
            // mass Bullet really uses.
            btScalar mass = std::max(b.desc.mass, 1e-4f);
            for (std::uint32_t wi : b.wheels) {
                WheelSlot& w = wheels.slots[wi];
                if (w.vehicleIndex < 0) continue;
                float radius = std::max(w.desc.radius, 1e-3f);
                // Torque becomes a force at the tyre's edge: 300 Nm on a 0.3 m wheel gives 1000 N.
                // For the brake the same force is multiplied by dt, giving 20 N·s over 0.02 s.
                b.vehicle->applyEngineForce(w.motorTorque / radius, w.vehicleIndex);
                // Bullet's brake is the largest rolling impulse per step.
                b.vehicle->setBrake(std::max(w.brakeTorque, 0.f) / radius * dt, w.vehicleIndex);
                b.vehicle->setSteeringValue(glm::radians(w.steerAngle), w.vehicleIndex);
                btWheelInfo& info = b.vehicle->getWheelInfo(w.vehicleIndex);
                // Bullet multiplies suspension stiffness and damping by the chassis mass.
                info.m_suspensionStiffness = w.desc.spring / mass;
                info.m_wheelsDampingCompression = w.desc.damper / mass;
                info.m_wheelsDampingRelaxation = w.desc.damper / mass;
            }
        }
        // Zero substeps switches Bullet to a variable step: it simulates exactly dt in one go,
        // without splitting or interpolating. A steady dt is therefore up to the caller.
        world->stepSimulation(dt, 0, dt);
        for (auto& b : bodies.slots) {
            if (!b.alive) continue;
            // Runs before the triggers are collected, so that they are tested where the body has
            // ended up.
            syncAttachedTriggers(b);
            if (!b.vehicle) continue;
            for (std::uint32_t wi : b.wheels) {
                WheelSlot& w = wheels.slots[wi];
                if (w.vehicleIndex < 0) continue;
                // Read before updateWheelTransform, which clears the contact flag.
                w.grounded = b.vehicle->getWheelInfo(w.vehicleIndex).m_raycastInfo.m_isInContact;
                b.vehicle->updateWheelTransform(w.vehicleIndex, false);
                // Bullet decays the per-step rotation by 0.99 after using it.
                float perStep = b.vehicle->getWheelInfo(w.vehicleIndex).m_deltaRotation / 0.99f;
                // Radians per step become turns per minute: 0.2 rad in 0.02 s is 10 rad/s, about
                // 95.5 rpm.
                w.rpm = perStep / dt * 60.f / (2.f * std::numbers::pi_v<float>);
            }
        }
        // Pairs are collected after the simulation, so the events describe the positions that
        // callers can read once the step is over.
        PairMap triggers, contacts;
        collectTriggers(triggers);
        collectContacts(contacts);
        diff(triggerPairs, triggers, PhysicsEventType::TriggerBegin, PhysicsEventType::TriggerStay, PhysicsEventType::TriggerEnd);
        diff(contactPairs, contacts, PhysicsEventType::ContactBegin, PhysicsEventType::ContactStay, PhysicsEventType::ContactEnd);
    }

    // ---- characters ----
    struct SweepResult {
        float distance = 0.f; // how far the capsule may move, metres
        bool hit = false;
        glm::vec3 normal{0.f};
        glm::vec3 point{0.f};
    };

    // Moves the character's upright capsule along delta and reports how far it gets before the
    // first solid obstacle. It changes nothing in the world. A delta shorter than a micrometre
    // gives distance 0 and no hit.
    SweepResult sweep(const CharacterSlot& ch, glm::vec3 from, glm::vec3 delta) const {
        SweepResult r;
        float length = glm::length(delta);
        if (length < 1e-6f) return r;
        const ColliderSlot& self = colliders.slots[ch.collider];
        struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
            const btCollisionObject* self;
            btVector3 dir;
            int group, mask;
            Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self || isTriggerObject(o)) return false;
                // Both directions are tested by hand, because the sweep callback's own filter
                // fields are not used here.
                return (proxy->m_collisionFilterGroup & mask) && (group & proxy->m_collisionFilterMask);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
                btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
                // Surfaces we move along or away from do not stop us.
                if (n.dot(dir) >= btScalar(-1e-4)) return 1;
                return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
            }
        };
        btVector3 a = toBt(from), b = toBt(from + delta);
        Callback cb(a, b);
        cb.self = self.object.get();
        cb.dir = toBt(delta / length);
        cb.group = layerBit(self.layer);
        cb.mask = static_cast<int>(matrix[self.layer]);
        btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
        world->convexSweepTest(ch.sweepShape.get(), ta, tb, cb, 0);
        if (!cb.hasHit()) {
            r.distance = length;
            return r;
        }
        r.hit = true;
        r.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        r.point = toGlm(cb.m_hitPointWorld);
        // Stops short of the obstacle by the skin width, so the next sweep does not start inside
        // it. A hit halfway along 1 m with a skin of 0.08 allows 0.42. When already closer than
        // the skin, the result is 0 and not a move backwards.
        r.distance = std::max(cb.m_closestHitFraction * length - ch.desc.skinWidth, 0.f);
        return r;
    }

    // A capsule resting on an edge gets a steep contact normal even when the top beside the edge is
    // walkable (a step). Probes the surface just past the contact, away from the capsule's axis.
    // Only edges no higher than the step offset above the foot at the start of the move qualify.
    bool walkableBeyond(const CharacterSlot& ch, glm::vec3 centre, const SweepResult& s, float minWalkableY, float startFootY) const {
        if (s.point.y > startFootY + ch.desc.stepOffset + ch.desc.skinWidth) return false;
        glm::vec3 away = s.point - centre;
        away.y = 0.f;
        // A contact straight below the axis has no direction to probe in, so the contact normal
        // alone has to decide.
        if (glm::length(away) < 1e-4f) return false;
        // 2 cm past the contact, from 5 cm above it down to 5 cm below.
        glm::vec3 from = s.point + glm::normalize(away) * 0.02f + glm::vec3(0.f, 0.05f, 0.f);
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != self && !isTriggerObject(o);
            }
        } cb(toBt(from), toBt(from - glm::vec3(0.f, 0.1f, 0.f)));
        cb.self = colliders.slots[ch.collider].object.get();
        world->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        // The ray looks at the flat surface beside the edge, so its normal tells whether one can
        // stand there, even though the capsule's round foot met the edge at a slant.
        return cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= minWalkableY;
    }

    // Outcome of one try at a move. landedWalkable tells move whether a raised step ended on
    // ground that can be stood on.
    struct MoveResult {
        glm::vec3 centre;
        std::uint32_t flags = kCollidedNone;
        bool landedWalkable = false;
    };

    // Moves in three phases: up by the jump part and step height, sideways with sliding along
    // obstacles, then down again by what was raised. It only computes; move decides which try to
    // keep and writes the pose. Raising first is what carries the capsule over kerbs lower than
    // stepUp.
    MoveResult moveAttempt(const CharacterSlot& ch, glm::vec3 centre, glm::vec3 delta, float stepUp) const {
        MoveResult m;
        float startFootY = centre.y - ch.desc.height * 0.5f;
        // A surface is walkable when its normal's height is at least this. With a limit of 45
        // degrees that is about 0.707; flat ground has 1.
        float minWalkableY = std::cos(glm::radians(ch.desc.slopeLimit));
        const glm::vec3 up(0.f, 1.f, 0.f);
        float vertical = delta.y;
        glm::vec3 horizontal(delta.x, 0.f, delta.z);
        float rise = std::max(vertical, 0.f) + stepUp;
        float risen = 0.f;
        if (rise > 0.f) {
            SweepResult s = sweep(ch, centre, up * rise);
            risen = s.distance;
            centre += up * risen;
            // A ceiling met only because of the step raise is no head bump, so the flag needs real
            // upward motion.
            if (s.hit && vertical > 0.f) m.flags |= kCollidedAbove;
        }
        glm::vec3 remaining = horizontal;
        // Each round handles one obstacle; the limit of four ends the back and forth in a tight
        // corner.
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            float length = glm::length(remaining);
            SweepResult s = sweep(ch, centre, remaining);
            centre += remaining / length * s.distance;
            if (!s.hit) break;
            glm::vec3 rest = remaining / length * (length - s.distance);
            glm::vec3 n = s.normal;
            if (n.y < minWalkableY) {
                m.flags |= kCollidedSides;
                // Too steep to climb: a wall, whatever its tilt.
                n.y = 0.f;
                // A steep surface that faces straight down leaves no horizontal part to slide
                // along, so the movement ends here.
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
            }
            // Removes the part of the rest that points into the surface. Going (1, 0, 1) against a
            // wall with normal (-1, 0, 0) leaves (0, 0, 1). On a walkable slope the normal keeps
            // its height, so the rest turns uphill and follows the ground.
            remaining = rest - n * glm::dot(rest, n);
        }
        // Takes back only the step raise, not the jump. With a wanted rise of 0.5 and a step of
        // 0.3, a ceiling at 0.6 leaves 0.1 to go down again.
        float stepped = std::max(risen - std::max(vertical, 0.f), 0.f);
        glm::vec3 down(0.f, -(stepped + std::max(-vertical, 0.f)), 0.f);
        for (int i = 0; i < 3 && glm::length(down) > 1e-6f; ++i) {
            float length = glm::length(down);
            SweepResult s = sweep(ch, centre, down);
            centre += down / length * s.distance;
            if (!s.hit) break;
            // The edge probe comes second, so its extra ray is cast only when the contact itself
            // is too steep.
            if (s.normal.y >= minWalkableY || walkableBeyond(ch, centre, s, minWalkableY, startFootY)) {
                m.flags |= kCollidedBelow;
                m.landedWalkable = true;
                break;
            }
            m.flags |= kCollidedSides;
            glm::vec3 rest = down / length * (length - s.distance);
            // On a surface too steep to stand on, the remaining fall is turned along it, so the
            // capsule slides down instead of sticking. A few rounds are enough to leave one
            // surface and meet the next.
            down = rest - s.normal * glm::dot(rest, s.normal);
        }
        m.centre = centre;
        return m;
    }
};

// ============================================================================================

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->gravity = toBt(g);
    impl_->world->setGravity(impl_->gravity);
    // The world hands new gravity to its active bodies only. The loop reaches the sleeping ones
    // too and wakes them, or they would rest as if nothing had changed.
    for (auto& b : impl_->bodies.slots)
        if (b.alive && b.desc.useGravity && !b.desc.isKinematic) {
            b.rb->setGravity(impl_->gravity);
            b.rb->activate();
        }
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->gravity); }

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::warn(str("physics: layer pair ", a, ", ", b, " out of range 0-31; ignored"));
        return;
    }
    std::uint32_t before = impl_->matrix[a];
    // Both directions are written to keep the matrix symmetric, on which the wheel rays and the
    // filter masks rely. With a equal to b the same bit is set twice.
    auto set = [&](int x, int y) {
        if (collide) impl_->matrix[x] |= 1u << y;
        else impl_->matrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Re-adding everything is costly, so it is skipped when nothing changed. Because of the
    // symmetry, row a alone shows that.
    if (impl_->matrix[a] != before) impl_->refilterAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (impl_->matrix[a] & (1u << b)) != 0;
}

// ---- colliders ----

ColliderId PhysicsWorld::createCollider(const ColliderDesc& desc) {
    std::string why;
    if (!Impl::validShape(desc.shape, why)) {
        Log::error(str("physics: collider not created: ", why));
        return {};
    }
    if (desc.layer < 0 || desc.layer >= kLayerCount) {
        Log::error(str("physics: collider not created: layer ", desc.layer, " out of range 0-31"));
        return {};
    }
    if (!desc.body.isNull() && !impl_->bodies.get(desc.body)) {
        Log::error("physics: collider not created: its body does not exist");
        return {};
    }
    if (!finite(desc.pose.position) || !finite(desc.scale)) {
        Log::error("physics: collider not created: non-finite pose or scale");
        return {};
    }
    std::uint32_t ci = impl_->colliders.allocate();
    ColliderSlot& c = impl_->colliders.slots[ci];
    c.shape = desc.shape;
    c.isTrigger = desc.isTrigger;
    c.enabled = desc.enabled;
    c.layer = desc.layer;
    c.userData = desc.userData;
    c.pose = desc.pose;
    c.scale = desc.scale;
    c.body = desc.body.isNull() ? kNone : desc.body.index;
    // The body must list the collider before the refresh, since rebuildBody picks its children
    // from that list.
    if (c.body != kNone) impl_->bodies.slots[c.body].colliders.push_back(ci);
    impl_->refreshCollider(ci);
    return impl_->colliderId(ci);
}

// End events are queued first, while the slot still holds its user data, and the slot is released
// last. Removing the collider from the body's list makes the rebuild leave it out.
bool PhysicsWorld::removeCollider(ColliderId id) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return false;
    impl_->endPairsOf(id.index);
    impl_->removeFreeObject(*c);
    std::uint32_t body = c->body;
    if (body != kNone) {
        auto& list = impl_->bodies.slots[body].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    }
    // The body's compound may still point at this collider's shape: rebuild before the shape goes.
    c->enabled = false;
    if (body != kNone) impl_->rebuildBody(body);
    impl_->colliders.release(id.index);
    return true;
}

bool PhysicsWorld::contains(ColliderId id) const { return impl_->colliders.get(id) != nullptr; }

bool PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return false;
    if (c->enabled == enabled) return true;
    // Disabling reports the end of touches at once. Enabling needs nothing of the kind, as a
    // disabled collider has no pairs.
    if (!enabled) impl_->endPairsOf(id.index);
    c->enabled = enabled;
    impl_->refreshCollider(id.index);
    return true;
}

bool PhysicsWorld::colliderEnabled(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    return c && c->enabled;
}

// The pose is relative to the body for an attached collider and in world space otherwise. The
// cheapest update that suffices is chosen: a new scale needs a new shape, while a mere move only
// shifts the existing Bullet object or compound child.
bool PhysicsWorld::setPose(ColliderId id, const Pose& pose, glm::vec3 scale) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c || !finite(pose.position) || !finite(scale)) return false;
    if (c->pose == pose && c->scale == scale) return true;
    bool rescaled = c->scale != scale;
    c->pose = pose;
    c->scale = scale;
    if (c->body == kNone) {
        // The first move turns a static collider into a kinematic one. It goes through a full
        // refresh so that addFreeObject gives a solid one the state that keeps it awake; later
        // moves take the short path.
        bool becameMoved = !c->moved;
        c->moved = true;
        if (rescaled || becameMoved) {
            impl_->refreshCollider(id.index);
        } else if (c->inWorld) {
            c->object->setWorldTransform(Impl::shapeOffset(*c));
            impl_->world->updateSingleAabb(c->object.get());
        }
        return true;
    }
    if (rescaled) {
        impl_->refreshCollider(id.index);
        return true;
    }
    BodySlot& b = impl_->bodies.slots[c->body];
    if (c->isTrigger) {
        impl_->syncAttachedTriggers(b);
        return true;
    }
    for (std::size_t i = 0; i < b.childToCollider.size(); ++i)
        if (b.childToCollider[i] == id.index) b.compound->updateChildTransform(static_cast<int>(i), impl_->childTransform(b, *c), true);
    if (b.rb->isInWorld()) impl_->world->updateSingleAabb(b.rb.get());
    return true;
}

bool PhysicsWorld::setShape(ColliderId id, const ColliderShape& shape) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return false;
    std::string why;
    if (!Impl::validShape(shape, why)) {
        Log::error(str("physics: shape not changed: ", why));
        return false;
    }
    // The old shape's touches end now; if the new shape still touches, the next step reports a new
    // begin.
    impl_->endPairsOf(id.index);
    c->shape = shape;
    impl_->refreshCollider(id.index);
    return true;
}

bool PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return false;
    if (c->isTrigger == isTrigger) return true;
    // The collider's pairs change from contacts to triggers or the other way round, so the open
    // ones are closed with the matching end event before the switch.
    impl_->endPairsOf(id.index);
    c->isTrigger = isTrigger;
    impl_->refreshCollider(id.index);
    return true;
}

bool PhysicsWorld::setLayer(ColliderId id, int layer) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c || layer < 0 || layer >= kLayerCount) return false;
    if (c->layer == layer) return true;
    c->layer = layer;
    impl_->refreshCollider(id.index);
    return true;
}

// No refresh is needed: events and hits read the value from the slot when they are made. Events
// already queued keep the value they had.
bool PhysicsWorld::setUserData(ColliderId id, std::uint64_t userData) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return false;
    c->userData = userData;
    return true;
}

// Gives the collider's own origin; the shape's centre offset is not included.
std::optional<Pose> PhysicsWorld::colliderWorldPose(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return std::nullopt;
    if (c->body == kNone) return c->pose;
    btTransform origin = impl_->bodyOrigin(impl_->bodies.slots[c->body]);
    return toPose(origin * toBt(c->pose));
}

std::optional<ColliderKind> PhysicsWorld::colliderKind(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    if (!c) return std::nullopt;
    if (c->body != kNone) return impl_->bodies.slots[c->body].desc.isKinematic ? ColliderKind::Kinematic : ColliderKind::Dynamic;
    return c->moved ? ColliderKind::Kinematic : ColliderKind::Static;
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    if (!c || c->body == kNone) return {};
    return {c->body, impl_->bodies.slots[c->body].generation};
}

// Attaches, moves between bodies, or detaches when body is null. The given pose is read relative
// to the new parent, so a caller who wants the collider to stay in place has to convert it first.
bool PhysicsWorld::setColliderBody(ColliderId id, BodyId body, const Pose& pose) {
    ColliderSlot* c = impl_->colliders.get(id);
    if (!c || !finite(pose.position)) return false;
    if (!body.isNull() && !impl_->bodies.get(body)) return false;
    std::uint32_t old = c->body;
    std::uint32_t next = body.isNull() ? kNone : body.index;
    if (old != kNone) {
        auto& list = impl_->bodies.slots[old].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
        // The old compound still holds this collider's shape, which the refresh below rebuilds.
        impl_->detachChildren(impl_->bodies.slots[old]);
    }
    c->body = next;
    c->pose = pose;
    // Without a body it follows its object from now on, so it counts as moved.
    if (next == kNone) c->moved = true;
    // Appended even when the old and the new body are the same; it was erased from the list above,
    // so it appears there once, now at the end.
    if (next != kNone) impl_->bodies.slots[next].colliders.push_back(id.index);
    impl_->refreshCollider(id.index);
    // The refresh has rebuilt the new body only. The old one is still out of the world after
    // detachChildren and has to be put back.
    if (old != kNone && old != next) impl_->rebuildBody(old);
    return true;
}

std::uint64_t PhysicsWorld::colliderUserData(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    return c ? c->userData : 0;
}

bool PhysicsWorld::colliderIsTrigger(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    return c && c->isTrigger;
}

int PhysicsWorld::colliderLayer(ColliderId id) const {
    const ColliderSlot* c = impl_->colliders.get(id);
    return c ? c->layer : -1;
}

// ---- bodies ----

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    if (!finite(desc.pose.position) || !finite(desc.centerOfMass) || !finite(desc.velocity) || !finite(desc.angularVelocity) ||
        !std::isfinite(desc.mass)) {
        Log::error("physics: body not created: non-finite value");
        return {};
    }
    std::uint32_t bi = impl_->bodies.allocate();
    BodySlot& b = impl_->bodies.slots[bi];
    b.desc = desc;
    b.placeholder = std::make_unique<btEmptyShape>();
    b.compound = std::make_unique<btCompoundShape>();
    // A body starts with no colliders, and Bullet needs a shape to build the rigid body from. The
    // first rebuild replaces this provisional child.
    b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    btRigidBody::btRigidBodyConstructionInfo info(std::max(desc.mass, 1e-4f), nullptr, b.compound.get());
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(static_cast<int>(bi));
    b.rb->setUserIndex2(kBodyObject);
    // The same value that attached triggers carry, which lets PairFilter recognise parts of one
    // body.
    b.rb->setUserIndex3(static_cast<int>(bi));
    btTransform t = impl_->comTransform(b, desc.pose);
    b.rb->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms,
    // so a fresh body must have them equal.
    b.rb->setInterpolationWorldTransform(t);
    impl_->rebuildBody(bi);
    if (!desc.isKinematic) {
        b.rb->setLinearVelocity(toBt(desc.velocity));
        b.rb->setAngularVelocity(toBt(desc.angularVelocity));
    }
    return {bi, b.generation};
}

// The attached colliders survive: they become free, stay where they are in the world and count as
// kinematic. The wheels are released with the body, so their handles stop resolving.
bool PhysicsWorld::removeBody(BodyId id) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b) return false;
    // Read before anything is taken apart, as the colliders' world poses are worked out from it
    // below.
    btTransform origin = impl_->bodyOrigin(*b);
    for (std::uint32_t wi : b->wheels) impl_->wheels.release(wi);
    b->wheels.clear();
    // With the wheel list empty this only unregisters and destroys the vehicle, which has to
    // happen before the rigid body goes.
    impl_->rebuildVehicle(id.index);
    impl_->detachChildren(*b);
    std::vector<std::uint32_t> attached = std::move(b->colliders);
    b->colliders.clear();
    for (std::uint32_t ci : attached) {
        ColliderSlot& c = impl_->colliders.slots[ci];
        impl_->endPairsOf(ci);
        Pose world = toPose(origin * toBt(c.pose));
        c.pose = world;
        c.body = kNone;
        c.moved = true;
        impl_->refreshCollider(ci);
    }
    impl_->bodies.release(id.index);
    return true;
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->bodies.get(id) != nullptr; }

std::optional<Pose> PhysicsWorld::bodyPose(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    if (!b) return std::nullopt;
    return toPose(impl_->bodyOrigin(*b));
}

bool PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !finite(pose.position)) return false;
    btTransform t = impl_->comTransform(*b, pose);
    b->rb->setWorldTransform(t);
    // Both transforms are set, so the jump is a teleport and gives a kinematic body no velocity.
    // kinematicMoveTo sets only the first, for the opposite effect.
    b->rb->setInterpolationWorldTransform(t);
    b->rb->activate();
    if (b->rb->isInWorld()) impl_->world->updateSingleAabb(b->rb.get());
    impl_->syncAttachedTriggers(*b);
    return true;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    return b ? toGlm(b->rb->getLinearVelocity()) : glm::vec3(0.f);
}

bool PhysicsWorld::setVelocity(BodyId id, glm::vec3 v) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !finite(v) || b->desc.isKinematic) return false;
    b->rb->setLinearVelocity(toBt(v));
    b->rb->activate();
    return true;
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    return b ? toGlm(b->rb->getAngularVelocity()) : glm::vec3(0.f);
}

bool PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 w) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !finite(w) || b->desc.isKinematic) return false;
    b->rb->setAngularVelocity(toBt(w));
    b->rb->activate();
    return true;
}

float PhysicsWorld::mass(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    // Returns the value as it was set, even where applyMassProperties uses its lower limit
    // instead.
    return b ? b->desc.mass : 0.f;
}

bool PhysicsWorld::setMass(BodyId id, float mass) { return impl_->setMassNumber(id, &BodyDesc::mass, mass); }

bool PhysicsWorld::setDrag(BodyId id, float drag) { return impl_->setMassNumber(id, &BodyDesc::drag, drag); }

bool PhysicsWorld::setAngularDrag(BodyId id, float angularDrag) { return impl_->setMassNumber(id, &BodyDesc::angularDrag, angularDrag); }

bool PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b) return false;
    b->desc.useGravity = useGravity;
    impl_->applyMassProperties(*b);
    b->rb->activate();
    return true;
}

bool PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b) return false;
    if (b->desc.isKinematic == kinematic) return true;
    b->desc.isKinematic = kinematic;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    // Mesh children switch between triangle meshes and convex hulls.
    impl_->detachChildren(*b);
    for (std::uint32_t ci : b->colliders) {
        ColliderSlot& c = impl_->colliders.slots[ci];
        // Other shape types are the same for both kinds of body. A solid attached mesh has no
        // object of its own, so its shape may be replaced as soon as the compound is empty.
        if (c.shape.type == ShapeType::Mesh && !c.isTrigger) impl_->buildShape(c, !kinematic);
    }
    impl_->rebuildBody(id.index);
    return true;
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    return b && b->desc.isKinematic;
}

bool PhysicsWorld::setConstraints(BodyId id, std::uint32_t constraints) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b) return false;
    b->desc.constraints = constraints;
    impl_->applyMassProperties(*b);
    return true;
}

bool PhysicsWorld::setCenterOfMass(BodyId id, glm::vec3 localCenter) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !finite(localCenter)) return false;
    if (b->desc.centerOfMass == localCenter) return true;
    // Taken with the old centre of mass, before the description changes, so the body's origin
    // stays put. An upright body at height 2 whose centre goes from 0 to -0.5 has its Bullet
    // transform moved from 2 to 1.5.
    btTransform origin = impl_->bodyOrigin(*b);
    btVector3 v = b->rb->getLinearVelocity(), w = b->rb->getAngularVelocity();
    b->desc.centerOfMass = localCenter;
    btTransform t = origin * btTransform(btQuaternion::getIdentity(), toBt(localCenter));
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    impl_->rebuildBody(id.index);
    if (!b->desc.isKinematic) {
        b->rb->setLinearVelocity(v);
        b->rb->setAngularVelocity(w);
    }
    return true;
}

glm::vec3 PhysicsWorld::centerOfMass(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    return b ? b->desc.centerOfMass : glm::vec3(0.f);
}

bool PhysicsWorld::addForce(BodyId id, glm::vec3 f, ForceMode mode) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !finite(f)) return false;
    // A kinematic body takes the call without effect; false is kept for bad handles and values.
    if (b->desc.isKinematic) return true;
    btRigidBody& rb = *b->rb;
    switch (mode) {
    // Force acts over the next step and depends on mass, as does Impulse, which acts at once: 10
    // on a 2 kg body adds 5 m/s. VelocityChange adds 10 m/s whatever the mass, and needs the
    // linear factor by hand because it skips Bullet's force functions. Acceleration has to wait
    // for the step, since dt is not known here.
    case ForceMode::Force: rb.applyCentralForce(toBt(f)); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(toBt(f)); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + toBt(f) * rb.getLinearFactor()); break;
    case ForceMode::Acceleration: b->pendingAcceleration += f; break;
    }
    rb.activate();
    return true;
}

bool PhysicsWorld::addTorque(BodyId id, glm::vec3 t, ForceMode mode) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !finite(t)) return false;
    if (b->desc.isKinematic) return true;
    btRigidBody& rb = *b->rb;
    switch (mode) {
    case ForceMode::Force: rb.applyTorque(toBt(t)); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(toBt(t)); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + toBt(t) * rb.getAngularFactor()); break;
    case ForceMode::Acceleration: b->pendingAngularAcceleration += t; break;
    }
    rb.activate();
    return true;
}

// Keeps the rotation currently set. Together with kinematicRotateTo before the same step, both
// changes add up, because each reads the pose the other has written.
bool PhysicsWorld::kinematicMoveTo(BodyId id, glm::vec3 position) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !b->desc.isKinematic || !finite(position)) return false;
    Pose p = toPose(impl_->bodyOrigin(*b));
    p.position = position;
    // Only the world transform changes: Bullet derives the step's velocity from the jump.
    b->rb->setWorldTransform(impl_->comTransform(*b, p));
    return true;
}

bool PhysicsWorld::kinematicRotateTo(BodyId id, glm::quat rotation) {
    BodySlot* b = impl_->bodies.get(id);
    if (!b || !b->desc.isKinematic) return false;
    Pose p = toPose(impl_->bodyOrigin(*b));
    p.rotation = glm::normalize(rotation);
    b->rb->setWorldTransform(impl_->comTransform(*b, p));
    return true;
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodySlot* b = impl_->bodies.get(id);
    return b && !b->rb->isActive();
}

std::vector<ColliderId> PhysicsWorld::bodyColliders(BodyId id) const {
    std::vector<ColliderId> out;
    const BodySlot* b = impl_->bodies.get(id);
    if (!b) return out;
    for (std::uint32_t ci : b->colliders) out.push_back(impl_->colliderId(ci));
    return out;
}

// ---- simulation ----

void PhysicsWorld::step(float dt) {
    // Written so that NaN is refused along with zero and negative values. A refused step changes
    // nothing and queues no events.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    impl_->step(dt);
}

std::vector<PhysicsEvent> PhysicsWorld::pollEvents() {
    std::vector<PhysicsEvent> out;
    // The swap hands over the events and empties the queue in one go, so each event is delivered
    // once.
    out.swap(impl_->pending);
    return out;
}

// ---- queries ----

namespace {

float rayLength(float maxDistance) {
    // Zero, negative, NaN, infinite and oversized limits all mean the longest supported ray, so a
    // limit of 0 does not mean "hit nothing".
    if (!(maxDistance > 0.f) || !std::isfinite(maxDistance) || maxDistance > kRayNoLimit) return kRayNoLimit;
    return maxDistance;
}

// Coarse filter on whole Bullet objects. A body passes if one of its colliders has a matching
// layer, so the callbacks ask queryAccepts for the collider that was hit.
bool queryProxyAccepts(const btBroadphaseProxy* proxy, const QueryOptions& q) {
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & q.layerMask) == 0) return false;
    return q.hitTriggers || !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

} // namespace

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryOptions& options) const {
    float dirLength = glm::length(direction);
    if (!(dirLength > 1e-12f) || !finite(origin) || !finite(direction)) return std::nullopt;
    float length = rayLength(maxDistance);
    // The direction is normalised so that fraction times length is a distance in metres, however
    // long the caller's vector was.
    glm::vec3 dir = direction / dirLength;
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        const Impl* impl;
        const QueryOptions* q;
        std::uint32_t collider = kNone;
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return queryProxyAccepts(proxy, *q); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a convex child of a compound, Bullet passes the child index in the triangle
            // field, which colliderOf translates to a collider.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            std::uint32_t ci = impl->colliderOf(r.m_collisionObject, child);
            // Returning the unchanged fraction lets the ray go on past a child on an unwanted
            // layer. Free objects were already judged exactly by the proxy test, so the check is
            // limited to bodies.
            if (r.m_collisionObject->getUserIndex2() == kBodyObject && !impl->queryAccepts(ci, *q)) return m_closestHitFraction;
            collider = ci;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    Callback cb(from, to);
    cb.impl = impl_.get();
    cb.q = &options;
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit() || cb.collider == kNone) return std::nullopt;
    RayHit hit;
    hit.collider = impl_->colliderId(cb.collider);
    hit.userData = impl_->colliders.slots[cb.collider].userData;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    return hit;
}

// Gives one hit per collider, the nearest, sorted by distance. Colliders at the same distance come
// in slot order, because the map supplies them that way and the sort is stable.
std::vector<RayHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryOptions& options) const {
    std::vector<RayHit> hits;
    float dirLength = glm::length(direction);
    if (!(dirLength > 1e-12f) || !finite(origin) || !finite(direction)) return hits;
    float length = rayLength(maxDistance);
    glm::vec3 dir = direction / dirLength;
    struct Callback final : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        const QueryOptions* q;
        float length;
        glm::vec3 origin, dir;
        std::map<std::uint32_t, RayHit> nearest; // one hit per collider: a mesh is crossed at several faces
        bool needsCollision(btBroadphaseProxy* proxy) const override { return queryProxyAccepts(proxy, *q); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            std::uint32_t ci = impl->colliderOf(r.m_collisionObject, child);
            if (!impl->queryAccepts(ci, *q)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            RayHit h;
            h.collider = impl->colliderId(ci);
            h.userData = impl->colliders.slots[ci].userData;
            // The fraction covers the full ray since it is never shortened, so distance and point
            // follow from it directly.
            h.distance = r.m_hitFraction * length;
            h.point = origin + dir * h.distance;
            h.normal = glm::normalize(toGlm(n));
            auto [it, fresh] = nearest.try_emplace(ci, h);
            if (!fresh && h.distance < it->second.distance) it->second = h;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction; // keep the full length
        }
    } cb;
    cb.impl = impl_.get();
    cb.q = &options;
    cb.length = length;
    cb.origin = origin;
    cb.dir = dir;
    impl_->world->rayTest(toBt(origin), toBt(origin + dir * length), cb);
    for (auto& [ci, h] : cb.nearest) hits.push_back(h);
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

// The distance is how far the sphere's centre travels before contact, while the point lies on the
// touched surface; the two therefore do not match along the ray as they do in raycast.
std::optional<RayHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                               const QueryOptions& options) const {
    float dirLength = glm::length(direction);
    if (!(dirLength > 1e-12f) || !finite(origin) || !finite(direction) || !(radius > 0.f) || !std::isfinite(radius)) return std::nullopt;
    float length = rayLength(maxDistance);
    glm::vec3 dir = direction / dirLength;
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        const Impl* impl;
        const QueryOptions* q;
        std::uint32_t collider = kNone;
        Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return queryProxyAccepts(proxy, *q); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            std::uint32_t ci = impl->colliderOf(r.m_hitCollisionObject, child);
            if (!impl->queryAccepts(ci, *q)) return m_closestHitFraction;
            collider = ci;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    Callback cb(from, to);
    cb.impl = impl_.get();
    cb.q = &options;
    btSphereShape sphere(radius);
    impl_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), cb, 0);
    if (!cb.hasHit() || cb.collider == kNone) return std::nullopt;
    RayHit hit;
    hit.collider = impl_->colliderId(cb.collider);
    hit.userData = impl_->colliders.slots[cb.collider].userData;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    return hit;
}

// Collects objects whose bounding boxes meet the sphere's box, then tests each accepted part
// exactly. Merely touching counts as overlap. The result is in slot order and without duplicates.
std::vector<ColliderId> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, const QueryOptions& options) const {
    std::vector<ColliderId> out;
    if (!finite(center) || !(radius > 0.f) || !std::isfinite(radius)) return out;
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world; it exists because shapesOverlap needs a
    // collision object on both sides.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform at(btQuaternion::getIdentity(), toBt(center));
    probe.setWorldTransform(at);
    struct Candidates final : btBroadphaseAabbCallback {
        const QueryOptions* q;
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            if (queryProxyAccepts(proxy, *q)) objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // Returning true asks the broadphase to go on to the next box.
            return true;
        }
    } candidates;
    candidates.q = &options;
    btVector3 extent(radius, radius, radius);
    impl_->world->getBroadphase()->aabbTest(toBt(center) - extent, toBt(center) + extent, candidates);
    std::vector<std::uint32_t> found;
    for (const btCollisionObject* o : candidates.objects)
        impl_->forEachPart(o, [&](std::uint32_t ci, const btCollisionShape* shape, const btTransform& t) {
            if (impl_->queryAccepts(ci, options) && impl_->shapesOverlap(&probe, &sphere, at, o, shape, t)) found.push_back(ci);
        });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (std::uint32_t ci : found) out.push_back(impl_->colliderId(ci));
    return out;
}

// ---- wheels ----

WheelId PhysicsWorld::createWheel(BodyId body, const WheelDesc& desc) {
    BodySlot* b = impl_->bodies.get(body);
    if (!b) {
        Log::error("physics: wheel not created: its body does not exist");
        return {};
    }
    if (!finite(desc.position) || !(desc.radius > 0.f) || !std::isfinite(desc.radius) || !std::isfinite(desc.suspensionDistance)) {
        Log::error("physics: wheel not created: needs a finite position and a positive radius");
        return {};
    }
    std::uint32_t wi = impl_->wheels.allocate();
    WheelSlot& w = impl_->wheels.slots[wi];
    w.body = body.index;
    w.desc = desc;
    b->wheels.push_back(wi);
    impl_->rebuildVehicle(body.index);
    // Run after the wheel is on the list, because a non-empty list is what keeps the body from
    // falling asleep.
    impl_->applyMassProperties(*b);
    return {wi, w.generation};
}

bool PhysicsWorld::removeWheel(WheelId id) {
    WheelSlot* w = impl_->wheels.get(id);
    if (!w) return false;
    std::uint32_t bi = w->body;
    auto& list = impl_->bodies.slots[bi].wheels;
    // The index leaves the body's list before the rebuild, which would otherwise read a released
    // slot. The remaining wheels get new vehicle indices there.
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    impl_->wheels.release(id.index);
    impl_->rebuildVehicle(bi);
    // Once the last wheel is gone, this lets the body fall asleep again.
    impl_->applyMassProperties(impl_->bodies.slots[bi]);
    return true;
}

bool PhysicsWorld::contains(WheelId id) const { return impl_->wheels.get(id) != nullptr; }

bool PhysicsWorld::setMotorTorque(WheelId id, float torque) {
    WheelSlot* w = impl_->wheels.get(id);
    if (!w || !std::isfinite(torque)) return false;
    // Only stored; the next step passes it to Bullet. The same holds for brake and steering.
    w->motorTorque = torque;
    return true;
}

bool PhysicsWorld::setBrakeTorque(WheelId id, float torque) {
    WheelSlot* w = impl_->wheels.get(id);
    if (!w || !std::isfinite(torque)) return false;
    w->brakeTorque = std::max(torque, 0.f);
    return true;
}

bool PhysicsWorld::setSteerAngle(WheelId id, float degrees) {
    WheelSlot* w = impl_->wheels.get(id);
    if (!w || !std::isfinite(degrees)) return false;
    w->steerAngle = degrees;
    return true;
}

float PhysicsWorld::motorTorque(WheelId id) const {
    const WheelSlot* w = impl_->wheels.get(id);
    return w ? w->motorTorque : 0.f;
}

float PhysicsWorld::brakeTorque(WheelId id) const {
    const WheelSlot* w = impl_->wheels.get(id);
    return w ? w->brakeTorque : 0.f;
}

float PhysicsWorld::steerAngle(WheelId id) const {
    const WheelSlot* w = impl_->wheels.get(id);
    return w ? w->steerAngle : 0.f;
}

float PhysicsWorld::rpm(WheelId id) const {
    const WheelSlot* w = impl_->wheels.get(id);
    return w ? w->rpm : 0.f;
}

bool PhysicsWorld::isGrounded(WheelId id) const {
    const WheelSlot* w = impl_->wheels.get(id);
    // The index test matters after a switch to kinematic, when the slot may still hold the contact
    // state of the last simulated step.
    return w && w->vehicleIndex >= 0 && w->grounded;
}

// With a vehicle, the position includes the current suspension travel and the rotation combines
// body, steering and roll. Without one, the wheel is shown hanging and does not roll.
std::optional<Pose> PhysicsWorld::wheelWorldPose(WheelId id) const {
    const WheelSlot* w = impl_->wheels.get(id);
    if (!w) return std::nullopt;
    const BodySlot& b = impl_->bodies.slots[w->body];
    Pose body = toPose(impl_->bodyOrigin(b));
    glm::quat steer = glm::angleAxis(glm::radians(w->steerAngle), glm::vec3(0.f, 1.f, 0.f));
    if (!b.vehicle || w->vehicleIndex < 0) {
        // No simulation yet: the wheel hangs at full suspension travel.
        glm::vec3 local = w->desc.position - glm::vec3(0.f, w->desc.suspensionDistance, 0.f);
        return Pose{body.position + body.rotation * local, body.rotation * steer};
    }
    btWheelInfo& info = b.vehicle->getWheelInfo(w->vehicleIndex);
    // updateWheelTransform clears the contact flag, so it is saved and put back; otherwise asking
    // for the pose would change the vehicle's state.
    bool contact = info.m_raycastInfo.m_isInContact;
    b.vehicle->updateWheelTransform(w->vehicleIndex, false);
    info.m_raycastInfo.m_isInContact = contact;
    glm::quat spin = glm::angleAxis(static_cast<float>(info.m_rotation), glm::vec3(1.f, 0.f, 0.f));
    // Read from right to left: the wheel rolls about its own axle, is then steered, and is finally
    // turned with the body.
    return Pose{toGlm(info.m_worldTransform.getOrigin()), body.rotation * steer * spin};
}

// ---- characters ----

CharacterId PhysicsWorld::createCharacter(const CharacterDesc& desc) {
    if (!(desc.radius > 0.f) || !std::isfinite(desc.height) || !finite(desc.pose.position) || !finite(desc.center)) {
        Log::error("physics: character not created: needs a positive radius and finite values");
        return {};
    }
    ColliderDesc cd;
    cd.shape = ColliderShape::capsule(desc.radius, desc.height, CapsuleAxis::Y, desc.center);
    cd.layer = desc.layer;
    cd.userData = desc.userData;
    cd.pose = desc.pose;
    // Also checks the layer and logs the reason for a refusal. It comes before the character slot
    // is allocated, so a failure leaves nothing to undo.
    ColliderId collider = createCollider(cd);
    if (collider.isNull()) return {};
    std::uint32_t hi = impl_->characters.allocate();
    CharacterSlot& ch = impl_->characters.slots[hi];
    ch.desc = desc;
    ch.collider = collider.index;
    // Built from the same radius and height as the collider, with the caps subtracted in the same
    // way: radius 0.5 and height 2 leave a cylinder of 1.
    ch.sweepShape = std::make_unique<btCapsuleShape>(desc.radius, std::max(desc.height - 2.f * desc.radius, 0.f));
    return {hi, ch.generation};
}

bool PhysicsWorld::removeCharacter(CharacterId id) {
    CharacterSlot* ch = impl_->characters.get(id);
    if (!ch) return false;
    removeCollider(impl_->colliderId(ch->collider));
    impl_->characters.release(id.index);
    return true;
}

bool PhysicsWorld::contains(CharacterId id) const { return impl_->characters.get(id) != nullptr; }

// Moves by sweeps right away, outside the physics step, and returns what was touched on which
// side. The caller supplies gravity as part of delta. A bad handle or a non-finite delta gives
// kCollidedNone and no movement.
std::uint32_t PhysicsWorld::move(CharacterId id, glm::vec3 delta) {
    CharacterSlot* ch = impl_->characters.get(id);
    if (!ch || !finite(delta)) return kCollidedNone;
    ColliderSlot& c = impl_->colliders.slots[ch->collider];
    Pose pose = c.pose;
    // Sweeps work on the capsule's centre, the pose on the character's origin; the offset is added
    // here and subtracted again before the pose is written.
    glm::vec3 offset = pose.rotation * ch->desc.center;
    glm::vec3 start = pose.position + offset;
    bool horizontal = delta.x != 0.f || delta.z != 0.f;
    // Standing still, falling or jumping straight up needs no step raise, which saves the extra
    // upward sweep.
    float stepUp = horizontal ? std::max(ch->desc.stepOffset, 0.f) : 0.f;
    Impl::MoveResult r = impl_->moveAttempt(*ch, start, delta, stepUp);
    // A step that ends on nothing walkable but higher than a plain move would is a climb up a steep
    // slope or onto something too tall: redo the move without stepping.
    if (stepUp > 0.f && !r.landedWalkable && r.centre.y > start.y + delta.y + 1e-4f) r = impl_->moveAttempt(*ch, start, delta, 0.f);
    ch->flags = r.flags;
    pose.position = r.centre - offset;
    // Goes through setPose so that the collider is updated in Bullet like any other and triggers
    // see it at the next step.
    setPose(impl_->colliderId(ch->collider), pose, c.scale);
    return r.flags;
}

bool PhysicsWorld::isGrounded(CharacterId id) const {
    const CharacterSlot* ch = impl_->characters.get(id);
    return ch && (ch->flags & kCollidedBelow);
}

std::uint32_t PhysicsWorld::collisionFlags(CharacterId id) const {
    const CharacterSlot* ch = impl_->characters.get(id);
    return ch ? ch->flags : kCollidedNone;
}

std::optional<Pose> PhysicsWorld::characterPose(CharacterId id) const {
    const CharacterSlot* ch = impl_->characters.get(id);
    if (!ch) return std::nullopt;
    return impl_->colliders.slots[ch->collider].pose;
}

// Places the character directly, without sweeps. The flags of the last move stay, so isGrounded
// changes only with the next move.
bool PhysicsWorld::setCharacterPose(CharacterId id, const Pose& pose) {
    CharacterSlot* ch = impl_->characters.get(id);
    if (!ch) return false;
    return setPose(impl_->colliderId(ch->collider), pose, impl_->colliders.slots[ch->collider].scale);
}

bool PhysicsWorld::setSlopeLimit(CharacterId id, float degrees) {
    CharacterSlot* ch = impl_->characters.get(id);
    if (!ch || !std::isfinite(degrees)) return false;
    // A limit of 0 accepts only level ground, since its cosine is 1. From 90 degrees on, vertical
    // walls count as walkable too, as the required normal height is then 0 or less.
    ch->desc.slopeLimit = std::clamp(degrees, 0.f, 180.f);
    return true;
}

bool PhysicsWorld::setStepOffset(CharacterId id, float metres) {
    CharacterSlot* ch = impl_->characters.get(id);
    if (!ch || !std::isfinite(metres)) return false;
    // With an offset of 0, move skips the raised try and makes a single plain one.
    ch->desc.stepOffset = std::max(metres, 0.f);
    return true;
}

ColliderId PhysicsWorld::characterCollider(CharacterId id) const {
    const CharacterSlot* ch = impl_->characters.get(id);
    return ch ? impl_->colliderId(ch->collider) : ColliderId{};
}

} // namespace engine
