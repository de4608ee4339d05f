// Trigger and contact events for every kind of collider pairing, through begin, stay and each way a
// pair can end: moving apart, disabling a side, removing a side.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

// Static and Moved colliders have no body and differ in whether a test moves them. Kinematic,
// Dynamic and BodyTrigger are attached to a body, and the body of a BodyTrigger is not kinematic.
enum class Kind { Static, Moved, Kinematic, Dynamic, StaticTrigger, MovedTrigger, BodyTrigger };
enum class Expect { None, Contact, Trigger };
enum class EndBy { MoveApart, Disable, Remove };

const char* name(Kind k) {
    switch (k) {
    case Kind::Static: return "Static";
    case Kind::Moved: return "Moved";
    case Kind::Kinematic: return "Kinematic";
    case Kind::Dynamic: return "Dynamic";
    case Kind::StaticTrigger: return "StaticTrigger";
    case Kind::MovedTrigger: return "MovedTrigger";
    case Kind::BodyTrigger: return "BodyTrigger";
    }
    // The result becomes part of a test name, where a question mark is not allowed, so a new Kind
    // needs its own case above.
    return "?";
}

// One collider of a given kind, with the means to move it the way its owner would.
struct Actor {
    Kind kind;
    ColliderId collider;
    // Stays null for kinds without a body, which moveTo uses to choose between moving the body and
    // moving the collider.
    BodyId body;

    // The body has to exist before the collider, because the collider's description carries its
    // id. The position goes to the body if there is one and to the collider otherwise. Setting
    // both would shift the box twice, since a collider's pose is relative to its body.
    static Actor make(PhysicsWorld& w, Kind kind, glm::vec3 at, std::uint64_t userData) {
        Actor a{kind, {}, {}};
        ColliderDesc d;
        d.shape = ColliderShape::box(glm::vec3(1.f));
        d.userData = userData;
        d.isTrigger = kind == Kind::StaticTrigger || kind == Kind::MovedTrigger || kind == Kind::BodyTrigger;
        if (kind == Kind::Kinematic || kind == Kind::Dynamic || kind == Kind::BodyTrigger) {
            BodyDesc b;
            b.pose.position = at;
            b.isKinematic = kind == Kind::Kinematic;
            // Without gravity a dynamic actor stays where it was put, so the overlap does not
            // change by falling.
            b.useGravity = false;
            a.body = w.createBody(b);
            d.body = a.body;
        } else {
            d.pose.position = at;
        }
        a.collider = w.createCollider(d);
        return a;
    }

    bool movable() const { return kind != Kind::Static && kind != Kind::StaticTrigger; }

    void moveTo(PhysicsWorld& w, glm::vec3 p) const {
        // Kinematic is tested first because it has a body too and would otherwise be placed by the
        // next branch instead of being driven as a kinematic move.
        if (kind == Kind::Kinematic) w.kinematicMoveTo(body, p);
        else if (!body.isNull()) w.setBodyPose(body, Pose{p, glm::quat(1.f, 0.f, 0.f, 0.f)});
        else w.setPose(collider, Pose{p, glm::quat(1.f, 0.f, 0.f, 0.f)}, glm::vec3(1.f));
    }
};

// Side a is the one that is moved, disabled or removed, so the order of the two kinds matters and
// some pairs are listed both ways round.
struct Row {
    Kind a;
    Kind b;
    Expect expect;
};

// Events of the (a, b) pair only: the scene has nothing else, but this keeps failures readable.
std::vector<PhysicsEventType> pairEvents(PhysicsWorld& w, ColliderId a, ColliderId b) {
    std::vector<PhysicsEventType> out;
    // Polling also empties the queue, so each call sees what happened since the last one. Either
    // order of a and b is accepted, as the order inside an event is not what these tests are
    // about.
    for (auto& e : w.pollEvents()) {
        bool same = (e.a == a && e.b == b) || (e.a == b && e.b == a);
        if (same) out.push_back(e.type);
    }
    return out;
}

// The result holds one event at most and is compared whole, so a doubled event or an extra stay
// beside a begin fails the test.
std::vector<PhysicsEventType> expected(Expect e, int phase) { // phase 0 begin, 1 stay, 2 end
    if (e == Expect::None) return {};
    if (e == Expect::Contact)
        return {phase == 0 ? PhysicsEventType::ContactBegin : phase == 1 ? PhysicsEventType::ContactStay : PhysicsEventType::ContactEnd};
    return {phase == 0 ? PhysicsEventType::TriggerBegin : phase == 1 ? PhysicsEventType::TriggerStay : PhysicsEventType::TriggerEnd};
}

class PairKinds : public testing::TestWithParam<std::tuple<Row, EndBy>> {};

// Polls after each step to follow one pair through apart, begin, stay, end and silence. Pairs that
// expect None run the same path and must stay empty throughout.
TEST_P(PairKinds, BeginStayEnd) {
    auto [row, endBy] = GetParam();
    PhysicsWorld w;
    w.setGravity(glm::vec3(0.f));
    Actor b = Actor::make(w, row.b, glm::vec3(0.f), 2);
    // A tiny nudge makes b a collider that has really been moved through its own route, while
    // leaving the overlap with a practically unchanged.
    if (row.b == Kind::Moved || row.b == Kind::MovedTrigger) b.moveTo(w, glm::vec3(0.f, 0.001f, 0.f));
    // The mover comes in from afar (static ones are built in place); it overlaps b by 0.7 on x.
    glm::vec3 inside(0.3f, 0.f, 0.f), far(20.f, 0.f, 0.f);
    // The temporary Actor has null ids, which is fine because movable looks at the kind alone.
    bool movable = Actor{row.a, {}, {}}.movable();
    Actor a = Actor::make(w, row.a, movable ? far : inside, 1);
    if (movable) {
        // A step with the boxes 20 units apart shows that no event comes before they meet. It also
        // settles the far position, so the begin below results from the move.
        w.step(kDt);
        EXPECT_TRUE(pairEvents(w, a.collider, b.collider).empty());
        a.moveTo(w, inside);
    }

    w.step(kDt);
    EXPECT_EQ(pairEvents(w, a.collider, b.collider), expected(row.expect, 0)) << "begin";
    w.step(kDt);
    EXPECT_EQ(pairEvents(w, a.collider, b.collider), expected(row.expect, 1)) << "stay";

    if (endBy == EndBy::MoveApart) a.moveTo(w, far);
    if (endBy == EndBy::Disable) w.setColliderEnabled(a.collider, false);
    // The id no longer names a collider after this, but it can still be compared with the ids in
    // the events, which is how the end event is matched below.
    if (endBy == EndBy::Remove) w.removeCollider(a.collider);
    w.step(kDt);
    EXPECT_EQ(pairEvents(w, a.collider, b.collider), expected(row.expect, 2)) << "end";
    w.step(kDt);
    EXPECT_TRUE(pairEvents(w, a.collider, b.collider).empty()) << "after end";
}

const Row kRows[] = {
    // Solid pairs: a contact needs a body on at least one side; a pair without bodies never touches.
    {Kind::Dynamic, Kind::Static, Expect::Contact},
    {Kind::Kinematic, Kind::Static, Expect::Contact},
    {Kind::Kinematic, Kind::Moved, Expect::Contact},
    {Kind::Kinematic, Kind::Kinematic, Expect::Contact},
    {Kind::Dynamic, Kind::Dynamic, Expect::Contact},
    {Kind::Moved, Kind::Dynamic, Expect::Contact},
    {Kind::Static, Kind::Dynamic, Expect::Contact},
    {Kind::Moved, Kind::Static, Expect::None},
    {Kind::Moved, Kind::Moved, Expect::None},
    {Kind::Static, Kind::Static, Expect::None},
    // Triggers fire against anything enabled, bodies or not.
    {Kind::MovedTrigger, Kind::Static, Expect::Trigger},
    {Kind::Moved, Kind::StaticTrigger, Expect::Trigger},
    {Kind::StaticTrigger, Kind::Static, Expect::Trigger},
    {Kind::MovedTrigger, Kind::StaticTrigger, Expect::Trigger},
    {Kind::BodyTrigger, Kind::Static, Expect::Trigger},
    {Kind::Dynamic, Kind::StaticTrigger, Expect::Trigger},
    {Kind::Kinematic, Kind::MovedTrigger, Expect::Trigger},
};

// Every row ends each way, except that a static collider never moves apart.
std::vector<std::tuple<Row, EndBy>> cases() {
    // The 17 rows times 3 endings make 51 cases, less the 3 rows whose side a is static and cannot
    // move apart, which leaves 48.
    std::vector<std::tuple<Row, EndBy>> out;
    for (const Row& r : kRows)
        for (EndBy e : {EndBy::MoveApart, EndBy::Disable, EndBy::Remove})
            if (e != EndBy::MoveApart || Actor{r.a, {}, {}}.movable()) out.emplace_back(r, e);
    return out;
}

// Builds names such as Dynamic_Static_MoveApart. Test names must be unique, so repeating a pair of
// kinds in the table would clash.
INSTANTIATE_TEST_SUITE_P(Table, PairKinds, testing::ValuesIn(cases()),
                         [](const auto& info) {
                             const Row& r = std::get<0>(info.param);
                             EndBy e = std::get<1>(info.param);
                             return std::string(name(r.a)) + "_" + name(r.b) + "_" +
                                    (e == EndBy::MoveApart ? "MoveApart" : e == EndBy::Disable ? "Disable" : "Remove");
                         });

// The floor's top lies at y 0 and the ball's lowest point starts at 0.6 - 0.5 = 0.1, so the
// world's default gravity has to close a small gap first. The contact should then lie close to y
// 0.
TEST(PhysicsEvents, ContactCarriesPointNormalAndUserData) {
    PhysicsWorld w;
    BodyDesc bd;
    bd.pose.position = glm::vec3(0.f, 0.6f, 0.f);
    BodyId ball = w.createBody(bd);
    ColliderDesc s;
    s.shape = ColliderShape::sphere(0.5f);
    s.body = ball;
    s.userData = 77;
    ColliderId sphere = w.createCollider(s);
    ColliderDesc f;
    f.shape = ColliderShape::box(glm::vec3(10.f, 1.f, 10.f));
    f.pose.position = glm::vec3(0.f, -0.5f, 0.f);
    f.userData = 88;
    ColliderId floor = w.createCollider(f);

    // Points into the events vector, which is why that vector lives outside the loop. The loop
    // stops once begin is set, before another poll could replace the contents and leave the
    // pointer dangling.
    const PhysicsEvent* begin = nullptr;
    std::vector<PhysicsEvent> events;
    for (int i = 0; i < 50 && !begin; ++i) {
        w.step(kDt);
        events = w.pollEvents();
        for (auto& e : events)
            if (e.type == PhysicsEventType::ContactBegin) begin = &e;
    }
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->a, sphere);
    EXPECT_EQ(begin->b, floor);
    EXPECT_EQ(begin->userDataA, 77u);
    EXPECT_EQ(begin->userDataB, 88u);
    EXPECT_GE(begin->contactCount, 1);
    EXPECT_NEAR(begin->point.y, 0.f, 0.02f);
    EXPECT_NEAR(begin->normal.y, 1.f, 1e-3f); // from the floor towards the ball
}

TEST(PhysicsEvents, RemovedColliderEndsWithItsUserDataAndItsIdGoesStale) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0.f));
    ColliderDesc t;
    t.shape = ColliderShape::sphere(1.f);
    t.isTrigger = true;
    t.userData = 5;
    ColliderId trigger = w.createCollider(t);
    ColliderDesc o;
    o.shape = ColliderShape::box(glm::vec3(1.f));
    o.userData = 6;
    ColliderId other = w.createCollider(o);
    w.step(kDt);
    // Besides checking the begin event, this poll empties the queue, so the single event found
    // after the removal has to be the end.
    ASSERT_EQ(w.pollEvents().size(), 1u);

    ASSERT_TRUE(w.removeCollider(trigger));
    auto events = w.pollEvents(); // ends come at once, before the next step
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PhysicsEventType::TriggerEnd);
    // The event carries its own user data, so a receiver can still tell who left although the
    // collider's id is no longer valid.
    EXPECT_EQ(events[0].userDataA, 5u);
    EXPECT_EQ(events[0].userDataB, 6u);

    EXPECT_FALSE(w.contains(trigger));
    // Calls with a stale id report false and change nothing, so callers can detect a removed
    // collider from the result.
    EXPECT_FALSE(w.setPose(trigger, Pose{}, glm::vec3(1.f)));
    EXPECT_FALSE(w.removeCollider(trigger));
    ColliderId reused = w.createCollider(t); // takes the freed slot with a new generation
    EXPECT_EQ(reused.index, trigger.index);
    EXPECT_NE(reused, trigger);
    // Checked again now that the slot is occupied: a matching index is not enough, the generation
    // has to match as well.
    EXPECT_FALSE(w.contains(trigger));
    EXPECT_TRUE(w.contains(other));
}

TEST(PhysicsEvents, LayerMatrixSilencesPairs) {
    PhysicsWorld w;
    w.setGravity(glm::vec3(0.f));
    w.setLayerCollision(8, 9, false);
    ColliderDesc t;
    t.shape = ColliderShape::sphere(1.f);
    t.isTrigger = true;
    t.layer = 8;
    w.createCollider(t);
    ColliderDesc o;
    o.shape = ColliderShape::box(glm::vec3(1.f));
    o.layer = 9;
    ColliderId other = w.createCollider(o);
    w.step(kDt);
    EXPECT_TRUE(w.pollEvents().empty());
    // Neither shape moves. Leaving layer 9 for 10 takes the pair out of the blocked combination,
    // so an overlap that was there all along now begins.
    w.setLayer(other, 10);
    w.step(kDt);
    EXPECT_EQ(w.pollEvents().size(), 1u);
}

} // namespace
