// Ray casts through our world against the same rays on a bare Bullet world, and the cost of a step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

using namespace engine;

namespace {

// Fixed-seed generator so every run and both worlds see the same boxes and rays.
struct Lcg {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    float next01() {
        // Unsigned arithmetic wraps modulo 2^64, which the generator relies on. The shift keeps
        // the top 24 bits, the better mixed ones, and a float holds 24 bits exactly, so the result
        // is at least 0 and below 1.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state >> 40) / static_cast<float>(1u << 24);
    }
    // Maps 0..1 onto lo..hi: a draw of 0.25 with range(-100, 100) gives -50.
    float range(float lo, float hi) { return lo + (hi - lo) * next01(); }
};

// The size is the full edge length on each axis, not the half extent that Bullet takes.
struct Box {
    glm::vec3 centre;
    glm::vec3 size;
};
struct Segment {
    glm::vec3 from;
    glm::vec3 to;
};

constexpr int kBoxes = 1000;
constexpr int kRays = 1000;
constexpr float kRayLength = 60.f;

// Built on the first call and then shared, so all the ray benchmarks test the same boxes. Braced
// lists are evaluated left to right, so each box draws its centre x, y, z and then its size x, y,
// z.
const std::vector<Box>& boxes() {
    static const std::vector<Box> list = [] {
        std::vector<Box> out;
        Lcg rng;
        for (int i = 0; i < kBoxes; ++i)
            out.push_back({{rng.range(-100, 100), rng.range(0, 20), rng.range(-100, 100)}, {rng.range(0.5f, 3), rng.range(0.5f, 3), rng.range(0.5f, 3)}});
        return out;
    }();
    return list;
}

const std::vector<Segment>& rays() {
    static const std::vector<Segment> list = [] {
        std::vector<Segment> out;
        Lcg rng;
        // A seed other than the default one. With the same seed the first ray could draw the
        // numbers that placed the first box and start at its centre.
        rng.state = 12345;
        for (int i = 0; i < kRays; ++i) {
            glm::vec3 from(rng.range(-100, 100), rng.range(0, 20), rng.range(-100, 100));
            // The small z offset keeps normalize from dividing by zero if all three draws are 0.
            // The narrow y range favours flat directions, which stay longer in the 20 unit high
            // layer where the boxes are.
            glm::vec3 dir = glm::normalize(glm::vec3(rng.range(-1, 1), rng.range(-0.2f, 0.2f), rng.range(-1, 1)) + glm::vec3(0, 0, 1e-3f));
            out.push_back({from, from + dir * kRayLength});
        }
        return out;
    }();
    return list;
}

// The colliders are created without a body, and only the casts are timed. hits restarts at 0 in
// every iteration, so the counter shows one pass over the 1,000 rays and can be compared with the
// counters of the other two ray benchmarks.
void BM_RayCastEngine(benchmark::State& state) {
    PhysicsWorld world;
    for (const Box& b : boxes()) {
        ColliderDesc d;
        d.shape = ColliderShape::box(b.size);
        d.pose.position = b.centre;
        world.createCollider(d);
    }
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& r : rays()) {
            auto hit = world.raycast(r.from, r.to - r.from, kRayLength);
            hits += hit.has_value();
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RayCastEngine);

// The baseline for BM_RayCastEngine, using Bullet alone. The collision world keeps plain pointers
// to the dispatcher, broadphase and objects, and each object to its shape, so all of them must
// outlive their use here. The unique_ptrs keep the addresses fixed while the vectors grow.
void BM_RayCastBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Box& b : boxes()) {
        // btBoxShape takes half extents, hence the 0.5: an edge of 3 becomes 1.5.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z)));
        // The boxes are in the static group and their mask leaves that group out, so they form no
        // pairs with each other. The ray callback uses the default group, which the mask still
        // contains, so rays can hit them.
        world.addCollisionObject(objects.back().get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& r : rays()) {
            btVector3 from(r.from.x, r.from.y, r.from.z), to(r.to.x, r.to.y, r.to.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb.m_closestHitFraction);
        }
    }
    // The objects vector is declared after the world and so is destroyed before it. Without this
    // loop the world's destructor would walk pointers to freed objects.
    for (auto& o : objects) world.removeCollisionObject(o.get());
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RayCastBullet);

// N dynamic boxes dropped in a grid on a floor; the pile is reset before it can fall asleep, so each
// measured step simulates awake bodies (falling, landing and resting).
void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhysicsWorld world;
    ColliderDesc floor;
    floor.shape = ColliderShape::box(glm::vec3(200, 1, 200));
    // The floor is 1 thick and centred at -0.5, so its top face lies at y = 0.
    floor.pose.position = glm::vec3(0, -0.5f, 0);
    world.createCollider(floor);
    std::vector<BodyId> bodies;
    std::vector<Pose> start;
    for (int i = 0; i < count; ++i) {
        BodyDesc b;
        // Rows of 15 along x, 15 rows along z, 225 boxes to a layer. Box 37 is column 7 of row 2:
        // x = 7 * 1.5 - 10 = 0.5, z = 2 * 1.5 - 10 = -7, y = 0.6. A unit box at 0.6 starts 0.1
        // above the floor, and 200 boxes fit in one layer.
        b.pose.position = glm::vec3(static_cast<float>(i % 15) * 1.5f - 10.f, 0.6f + static_cast<float>(i / 225) * 1.2f, static_cast<float>((i / 15) % 15) * 1.5f - 10.f);
        // The body comes first because the collider description needs its id.
        BodyId body = world.createBody(b);
        ColliderDesc c;
        c.shape = ColliderShape::box(glm::vec3(1.f));
        c.body = body;
        world.createCollider(c);
        bodies.push_back(body);
        start.push_back(b.pose);
    }
    int steps = 0;
    for (auto _ : state) {
        // Every 60th step, or 1.2 s of simulated time at 1/50 s, the boxes go back to their start
        // poses raised by 0.5, with no linear velocity, and fall again. The timer is paused so
        // that the reset is not measured.
        if (++steps % 60 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                world.setBodyPose(bodies[i], Pose{start[i].position + glm::vec3(0, 0.5f, 0), start[i].rotation});
                world.setVelocity(bodies[i], glm::vec3(0.f));
            }
            state.ResumeTiming();
        }
        world.step(1.f / 50.f);
        // Fetching the step's events is part of the measured time.
        benchmark::DoNotOptimize(world.pollEvents());
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(200);

// The same boxes and rays through collider components and Physics::raycast (which first checks whether
// any transform moved), to show what the component layer adds over the world.
void BM_RayCastComponents(benchmark::State& state) {
    Engine engine;
    engine.reset();
    registerEngineTypes();
    installPhysicsSystem(engine);
    for (const Box& b : boxes()) {
        SceneObject* o = SceneObject::create("Box");
        o->transform().setPosition(b.centre);
        // Same centres and sizes as in the two world benchmarks, so the hits counters can be
        // compared.
        o->addComponent<BoxCollider>()->size = b.size;
    }
    // Done before the loop so that taking in 1,000 new boxes is not charged to the first timed
    // ray.
    Physics::syncTransforms();
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& r : rays()) {
            RaycastHit hit;
            hits += Physics::raycast(r.from, r.to - r.from, kRayLength, hit);
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
    engine.reset();
}
BENCHMARK(BM_RayCastComponents);

// One fixed step of the physics system with N dynamic bodies built from components: field and transform
// sync, the world step, write-back to transforms and event delivery (no component listens).
void BM_PhysicsSystemStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.reset();
    registerEngineTypes();
    installPhysicsSystem(engine);
    SceneObject* floor = SceneObject::create("Floor");
    floor->transform().setPosition(glm::vec3(0, -0.5f, 0));
    floor->addComponent<BoxCollider>()->size = glm::vec3(200, 1, 200);
    std::vector<SceneObject*> boxesInPile;
    std::vector<glm::vec3> start;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::create("Box");
        // The same grid as in BM_PhysicsStep, so that the two results can be set side by side.
        glm::vec3 p(static_cast<float>(i % 15) * 1.5f - 10.f, 0.6f + static_cast<float>(i / 225) * 1.2f, static_cast<float>((i / 15) % 15) * 1.5f - 10.f);
        o->transform().setPosition(p);
        o->addComponent<BoxCollider>();
        o->addComponent<RigidBody>();
        boxesInPile.push_back(o);
        start.push_back(p);
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 60 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < boxesInPile.size(); ++i) {
                // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. Here the reset goes
                // through the transform and the component's velocity field rather than through
                // calls on the physics world.
                boxesInPile[i]->transform().setPositionAndRotation(start[i] + glm::vec3(0, 0.5f, 0), glm::quat(1, 0, 0, 0));
                boxesInPile[i]->getComponent<RigidBody>()->velocity = glm::vec3(0.f);
            }
            state.ResumeTiming();
        }
        // Called directly, so no other part of an engine frame is in the measurement.
        PhysicsSystem::step(1.f / 50.f);
    }
    engine.reset();
}
BENCHMARK(BM_PhysicsSystemStep)->Arg(200);

} // namespace

BENCHMARK_MAIN();
