// Trigger and contact hooks through components: every way a collider moves (never, by its transform,
// as a kinematic body, as a dynamic body) against a solid or trigger zone, through begin, stay and end,
// and every way a touching pair can end early.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsRecorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using physics_test::count;
using physics_test::events;
using physics_test::Recorder;

namespace {

// How the second object gets to the zone. Static starts inside it and stays there; Moved and
// MovedTrigger have no body and are placed by their transform; the others have a RigidBody.
enum class Mover { Static, Moved, MovedTrigger, KinematicByTransform, KinematicByMove, Dynamic };
enum class Expect { None, Contact, Trigger };

// The far points keep the height of kInside and differ in x only, well clear of the zone, which
// spans x -1 to 1.
const glm::vec3 kFar(-10.f, 1.45f, 0.f);
const glm::vec3 kInside(0.f, 1.45f, 0.f); // resting 5 cm into the top of the zone
const glm::vec3 kAway(10.f, 1.45f, 0.f);

// A zone at the origin and a mover, each with a recorder that writes to the shared event log. The
// pointers refer to objects in this world, and a test may destroy one of them part way through.
struct Scene {
    testing_support::TestWorld world;
    SceneObject* zone = nullptr;
    SceneObject* mover = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* moverLog = nullptr;
    Mover kind = Mover::Moved;

    // The log is shared between tests, so it is cleared before any object exists. Whatever is
    // logged from then on, including in the closing frame, counts for the test.
    Scene(Mover k, bool zoneTrigger) : kind(k) {
        physics_test::registerTypes();
        events.clear();
        zone = world.object("Zone");
        auto* box = zone->addComponent<BoxCollider>();
        box->size = glm::vec3(2.f);
        box->isTrigger = zoneTrigger;
        zoneLog = physics_test::record(zone, "zone");

        mover = world.object("Mover");
        mover->transform().setPosition(k == Mover::Static ? kInside : kFar);
        if (k == Mover::KinematicByTransform || k == Mover::KinematicByMove || k == Mover::Dynamic) {
            auto* rb = mover->addComponent<RigidBody>();
            rb->isKinematic = k != Mover::Dynamic;
            // In a trigger zone nothing would hold the mover up, so gravity is off there and it
            // stays inside long enough to log its stays.
            rb->useGravity = k == Mover::Dynamic && !zoneTrigger; // rests on a solid zone
        }
        mover->addComponent<BoxCollider>()->isTrigger = k == Mover::MovedTrigger;
        moverLog = physics_test::record(mover, "mover");
        world.frame(1);
    }

    // Sends the move down the path under test: through the body for KinematicByMove, by writing
    // the transform for the rest, which includes teleporting a dynamic body. A static mover
    // ignores the call.
    void moveTo(glm::vec3 p) {
        if (kind == Mover::Static) return;
        if (kind == Mover::KinematicByMove)
            mover->getComponent<RigidBody>()->kinematicMoveTo(p);
        else
            mover->transform().setPosition(p);
    }
};

struct Row {
    Mover mover;
    bool zoneTrigger;
    Expect expect;
};

class PairTable : public ::testing::TestWithParam<Row> {};

// Follows one pair through its whole life and checks that both objects hear the same hooks, and
// that a contact pair never reports a trigger begin or the other way round.
TEST_P(PairTable, BeginStayEnd) {
    const Row row = GetParam();
    Scene s(row.mover, row.zoneTrigger);
    s.moveTo(kInside);
    s.world.seconds(0.2);
    const std::string kind = row.expect == Expect::Contact ? "contact" : "trigger";
    // With no pair expected, the log may hold nothing beyond what the two recorders write when
    // they become ready.
    if (row.expect == Expect::None) {
        EXPECT_TRUE(events.size() == 2u) << "only the two ready entries, got " << events.size();
        return;
    }
    EXPECT_EQ(count("zone." + kind + "Begin(Mover)"), 1);
    EXPECT_EQ(count("mover." + kind + "Begin(Zone)"), 1);
    // Only a lower bound, so the test does not depend on the exact number of steps in 0.2 s. The
    // next check still holds both sides to the same number.
    EXPECT_GE(count("zone." + kind + "Stay(Mover)"), 3);
    EXPECT_EQ(count("zone." + kind + "Stay(Mover)"), count("mover." + kind + "Stay(Zone)"));
    const std::string other = row.expect == Expect::Contact ? "trigger" : "contact";
    EXPECT_EQ(count("zone." + other + "Begin(Mover)"), 0);

    if (row.mover == Mover::Static) return; // never moves, never ends
    s.moveTo(kAway);
    s.world.seconds(0.1);
    EXPECT_EQ(count("zone." + kind + "End(Mover)"), 1);
    EXPECT_EQ(count("mover." + kind + "End(Zone)"), 1);
    // Taken after the end has arrived; a stay logged later would mean the pair was still alive.
    const int stays = count("zone." + kind + "Stay(Mover)");
    s.world.seconds(0.1);
    EXPECT_EQ(count("zone." + kind + "Stay(Mover)"), stays);
}

// The rows show the rule: a trigger on either side makes a trigger pair even when neither object
// has a body, while two solid colliders make a contact only if the mover has a body. Two solid
// colliders without bodies report nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, PairTable,
                         ::testing::Values(Row{Mover::Static, false, Expect::None},
                                           Row{Mover::Static, true, Expect::Trigger},
                                           Row{Mover::Moved, false, Expect::None},
                                           Row{Mover::Moved, true, Expect::Trigger},
                                           Row{Mover::MovedTrigger, false, Expect::Trigger},
                                           Row{Mover::KinematicByTransform, false, Expect::Contact},
                                           Row{Mover::KinematicByTransform, true, Expect::Trigger},
                                           Row{Mover::KinematicByMove, false, Expect::Contact},
                                           Row{Mover::KinematicByMove, true, Expect::Trigger},
                                           Row{Mover::Dynamic, false, Expect::Contact},
                                           Row{Mover::Dynamic, true, Expect::Trigger}));

// Ways to end a touching pair other than moving apart. The last one destroys the mover from inside
// the zone's begin hook, while events are still being delivered.
enum class EndBy { DestroyMover, DisableMoverCollider, DeactivateMover, DestroyZone, DestroyMoverInHandler };

struct EndRow {
    EndBy how;
    bool trigger; // a transform-moved collider in a trigger zone, else a kinematic body on a solid zone
};

class EarlyEnd : public ::testing::TestWithParam<EndRow> {};

// However the pair is cut short, the object that remains must hear exactly one end and then
// silence.
TEST_P(EarlyEnd, SurvivorHearsOneEndAndNothingMore) {
    const EndRow row = GetParam();
    Scene s(row.trigger ? Mover::Moved : Mover::KinematicByTransform, row.trigger);
    const std::string kind = row.trigger ? "trigger" : "contact";
    // The hook has to be set before the move, since the begin arrives during the run that follows.
    // It captures the scene by reference, which works because the scene lives until the test
    // returns.
    if (row.how == EndBy::DestroyMoverInHandler)
        s.zoneLog->then = [&s](Recorder&, const std::string& hook) {
            if (hook.ends_with("Begin")) SceneObject::destroy(s.mover);
        };
    s.moveTo(kInside);
    s.world.seconds(0.1);
    ASSERT_EQ(count("zone." + kind + "Begin(Mover)"), 1);

    // No frame runs between this switch and the counts below, so the end must be delivered by the
    // destroying or disabling call itself. In the handler case it was already delivered during the
    // run above.
    switch (row.how) {
    case EndBy::DestroyMover:
        SceneObject::destroy(s.mover);
        break;
    case EndBy::DisableMoverCollider:
        s.mover->getComponent<BoxCollider>()->setEnabled(false);
        break;
    case EndBy::DeactivateMover:
        s.mover->setActive(false);
        break;
    case EndBy::DestroyZone:
        SceneObject::destroy(s.zone);
        break;
    case EndBy::DestroyMoverInHandler:
        break;
    }
    const bool zoneSurvives = row.how != EndBy::DestroyZone;
    const std::string survivor = zoneSurvives ? "zone" : "mover";
    const std::string gone = zoneSurvives ? "(Mover)" : "(Zone)";
    EXPECT_EQ(count(survivor + "." + kind + "End" + gone), 1);
    // The side that left hears its end only when its object is still live (a disabled collider).
    const std::string leaver = zoneSurvives ? "mover." + kind + "End(Zone)" : "zone." + kind + "End(Mover)";
    EXPECT_EQ(count(leaver), row.how == EndBy::DisableMoverCollider ? 1 : 0);

    // Compares the size of the whole log, so a late event of either kind from either object fails
    // the test, and the message prints the last entry.
    const auto before = events.size();
    s.world.seconds(0.2);
    EXPECT_EQ(events.size(), before) << events.back();
}

// Each way of ending runs once as a trigger pair and once as a contact pair.
INSTANTIATE_TEST_SUITE_P(
    Ways, EarlyEnd,
    ::testing::Values(EndRow{EndBy::DestroyMover, true}, EndRow{EndBy::DestroyMover, false},
                      EndRow{EndBy::DisableMoverCollider, true}, EndRow{EndBy::DisableMoverCollider, false},
                      EndRow{EndBy::DeactivateMover, true}, EndRow{EndBy::DeactivateMover, false},
                      EndRow{EndBy::DestroyZone, true}, EndRow{EndBy::DestroyZone, false},
                      EndRow{EndBy::DestroyMoverInHandler, true},
                      EndRow{EndBy::DestroyMoverInHandler, false}));

TEST(ComponentEvents, ReEnabledColliderBeginsAgain) {
    Scene s(Mover::Moved, true);
    s.moveTo(kInside);
    s.world.seconds(0.1);
    auto* box = s.mover->getComponent<BoxCollider>();
    // Off and on again with no step in between. The two calls must not cancel out: the first ends
    // the old pair and the second leads to a new one, hence two begins and one end.
    box->setEnabled(false);
    box->setEnabled(true);
    s.world.seconds(0.1);
    EXPECT_EQ(count("zone.triggerBegin(Mover)"), 2);
    EXPECT_EQ(count("zone.triggerEnd(Mover)"), 1);
}

// The bumper's collider belongs to the body on its parent, so a hit is reported to both the bumper
// and the car. The wall hears one begin, named after the object that holds the collider, not the
// body.
TEST(ComponentEvents, ChildColliderEventsReachTheBodysObject) {
    testing_support::TestWorld world;
    physics_test::registerTypes();
    events.clear();
    SceneObject* wall = world.object("Wall");
    wall->transform().setPosition(glm::vec3(0.f, 0.f, 5.f));
    wall->addComponent<BoxCollider>()->size = glm::vec3(10.f, 10.f, 1.f);
    SceneObject* car = world.object("Car");
    auto* rb = car->addComponent<RigidBody>();
    rb->isKinematic = true;
    physics_test::record(car, "car");
    SceneObject* bumper = world.object("Bumper", car);
    bumper->transform().setLocalPosition(glm::vec3(0.f, 0.f, 1.f));
    auto* bumperBox = bumper->addComponent<BoxCollider>();
    physics_test::record(bumper, "bumper");
    Recorder* wallLog = physics_test::record(wall, "wall");
    world.frame(1);
    EXPECT_EQ(bumperBox->attachedRigidBody().get(), rb);

    // The bumper's front reaches the wall's back face (z = 4.5) when the car is at z = 3.1.
    car->transform().setPosition(glm::vec3(0.f, 0.f, 3.1f));
    world.seconds(0.1);
    EXPECT_EQ(count("car.contactBegin(Wall)"), 1);
    EXPECT_EQ(count("bumper.contactBegin(Wall)"), 1);
    EXPECT_EQ(count("wall.contactBegin(Bumper)"), 1);
    // Each receiver sees the contact from its own side: thisCollider is the wall's box here and
    // the bumper's box in the car's copy.
    EXPECT_EQ(wallLog->lastContact.thisCollider.get(), wall->getComponent<BoxCollider>());
    const Contact& k = car->getComponent<Recorder>()->lastContact;
    EXPECT_EQ(k.thisCollider.get(), bumperBox);
    EXPECT_EQ(k.object.get(), wall);
    EXPECT_GT(k.contactCount, 0);
    EXPECT_NEAR(k.normal.z, -1.f, 1e-3f); // from the wall towards the car
    // The bumper's front is at 3.1 + 1 + 0.5 = 4.6 and the wall's face at 4.5. Their middle is
    // 4.55, and the tolerance accepts any point in the overlap.
    EXPECT_NEAR(k.point.z, 4.55f, 0.06f); // where the faces meet, 10 cm deep
}

// Adds a recorder from inside a physics step, while the pair is already touching: the recorder's first
// entry must be its onReady.
class LateAdder : public Component {
  public:
    void onPhysicsStep() override {
        // The flag keeps later steps from adding another recorder each time.
        if (!added) physics_test::record(&sceneObject(), "late");
        added = true;
    }
    bool added = false;
};

// A component added in the middle of a step, to an object that is already touching, must get its
// ready call before any physics hook.
TEST(ComponentEvents, NoHookBeforeReady) {
    Scene s(Mover::Moved, true);
    TypeRegistry::instance().add<LateAdder>("PhysicsTestLateAdder");
    s.moveTo(kInside);
    s.world.seconds(0.1);
    // Added only after 0.1 s inside the zone, so the pair's begin has already passed.
    s.mover->addComponent<LateAdder>();
    s.world.seconds(0.1);
    std::vector<std::string> late;
    for (auto& e : events)
        if (e.starts_with("late.")) late.push_back(e);
    // An assert, because the lines below read the first two entries and would go out of range on a
    // shorter list.
    ASSERT_GE(late.size(), 2u);
    EXPECT_EQ(late.front(), "late.ready");
    // The late recorder joins a pair already under way, so it hears a stay and no begin is
    // replayed for it.
    EXPECT_EQ(late[1], "late.triggerStay(Zone)");
}

} // namespace
