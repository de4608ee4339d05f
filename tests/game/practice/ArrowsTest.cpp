// Checkpoint lists and the arrows that point at and collect checkpoints.
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/StoredKeys.h"
#include "game/practice/Arrow.h"
#include "game/practice/ArrowCollider.h"
#include "game/practice/ArrowScript.h"
#include "game/practice/TargetObjectives.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace {

// Checks how practice checkpoints are handed out, pointed at and collected. Tests build rows of
// tagged trigger boxes, link them to a list or arrow component, and run a frame before reading
// what the component set up. Several tests make contact by calling onTriggerBegin directly, which
// exercises the counting without physics; the last one lets a moving trigger meet the boxes
// instead. The stored level picks the group to show, so the fixture clears the settings before and
// after each test to keep one test's level out of the next.
struct Arrows : ::testing::Test {
    Arrows() {
        game::registerGameTypes();
        engine::StoredSettings::deleteAll();
    }
    ~Arrows() override { engine::StoredSettings::deleteAll(); }

    /// `count` checkpoints under `parent`, 10 units apart along x, tagged "Target", each a trigger box.
    std::vector<SceneObject*> checkpoints(SceneObject* parent, int count) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < count; ++i) {
            SceneObject* c = world.object("Checkpoint" + std::to_string(i), parent);
            c->tag = "Target";
            // Checkpoint 0 lies at x = 10, not 0, so an arrow at the origin has a direction to
            // face.
            c->transform().setPosition({10.0f * static_cast<float>(i + 1), 0, 0});
            c->addComponent<engine::BoxCollider>()->isTrigger = true;
            out.push_back(c);
        }
        return out;
    }
    /// A checkpoint list with one group per entry of `groupSizes`, for stored level `level`.
    game::TargetObjectives* objectives(int level, std::vector<int> groupSizes) {
        // The level is stored before the component is added, so it is in place whenever the
        // component first reads it.
        engine::StoredSettings::setInt(game::keys::Level, level);
        SceneObject* list = world.object("Objectives");
        for (std::size_t g = 0; g < groupSizes.size(); ++g) {
            SceneObject* group = world.object("Group" + std::to_string(g + 1), list);
            // Groups start hidden, so one that is shown later was shown by the component.
            group->setActive(false);
            // Groups are appended across calls: a test that builds a second list must clear
            // `groups` first, or groups[0] still means the old one.
            groups.push_back(checkpoints(group, groupSizes[g]));
        }
        return list->addComponent<game::TargetObjectives>();
    }
    // There is no null check, so the object must carry a BoxCollider.
    engine::Collider& colliderOf(SceneObject* o) { return *o->getComponent<engine::BoxCollider>(); }

    testing_support::TestWorld world;
    std::vector<std::vector<SceneObject*>> groups;
};

// Stored level 2 selects the group at index 1, and the count is that group's 3 checkpoints, not
// the 6 of all groups together.
TEST_F(Arrows, ObjectivesShowTheStoredLevelsGroupAndHandOutTheFirstShownCheckpoint) {
    auto* list = objectives(2, {1, 3, 2});
    world.frame();
    EXPECT_FALSE(list->sceneObject().child(0)->activeSelf());
    EXPECT_TRUE(list->sceneObject().child(1)->activeSelf());
    EXPECT_EQ(list->childrenCount, 3);
    EXPECT_EQ(list->getNextObjective().get(), groups[1][0]);
    // Hiding a checkpoint takes it out of the running: the next request skips it and returns the
    // one after.
    groups[1][0]->setActive(false);
    EXPECT_EQ(list->getNextObjective().get(), groups[1][1]);

    // Level 2 needs two objectives (the default counts are 1, 2, 3, ...).
    list->updateCount();
    world.frame();
    EXPECT_FALSE(list->isTargetAchieved);
    list->updateCount();
    world.frame();
    EXPECT_TRUE(list->isTargetAchieved);
}

TEST_F(Arrows, ObjectivesWithoutAGroupForTheLevelHandOutNothing) {
    // Achievement counts reached objectives whatever the groups hold; a level with no entry in the
    // count table (0, 16) is never achieved.
    struct Case { int level; std::vector<int> groups; bool achieved; };
    // Level 3 has no third group here, yet it is achieved because its count of 3 can still be
    // reached.
    const Case cases[] = {{0, {2, 2}, false}, {3, {2, 2}, true}, {16, {}, false}};
    for (const Case& c : cases) {
        groups.clear();
        auto* list = objectives(c.level, c.groups);
        world.frame();
        EXPECT_FALSE(list->getNextObjective().exists()) << c.level;
        // Twenty reports are well past the 3 that level 3 needs, so the false results for levels 0
        // and 16 do not come from reporting too few.
        for (int i = 0; i < 20; ++i) list->updateCount();
        world.frame();
        EXPECT_EQ(list->isTargetAchieved, c.achieved) << c.level;
        // The old list goes, and a frame passes, before the next case builds another under the
        // same name.
        SceneObject::destroy(&list->sceneObject());
        world.frame();
    }
}

TEST_F(Arrows, ArrowFacesTheNextObjectiveAndHidesWhenNoneIsLeft) {
    auto* list = objectives(1, {2});
    SceneObject* arrowObject = world.object("Arrow");
    arrowObject->addComponent<game::Arrow>()->tObjectives = list;
    // The helper puts both checkpoints on the x axis, where they would give the same direction.
    // Moving them onto different axes makes a change of target visible in the arrow's forward
    // vector.
    groups[0][0]->transform().setPosition({0, 0, 10});
    groups[0][1]->transform().setPosition({10, 0, 0});
    world.frame();
    EXPECT_NEAR(glm::distance(arrowObject->transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    groups[0][0]->setActive(false);
    world.frame();
    EXPECT_NEAR(glm::distance(arrowObject->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    groups[0][1]->setActive(false);
    world.frame();
    EXPECT_FALSE(arrowObject->activeSelf());
}

// Level 1 does have a group here, but it holds no checkpoints, which is a different case from a
// missing group.
TEST_F(Arrows, ArrowOnAnEmptyGroupHidesOnItsFirstFrame) {
    auto* list = objectives(1, {0});
    SceneObject* arrowObject = world.object("Arrow");
    arrowObject->addComponent<game::Arrow>()->tObjectives = list;
    world.frame();
    EXPECT_FALSE(arrowObject->activeSelf());
}

TEST_F(Arrows, ArrowScriptCollectsAnyTargetAndWrapsAfterTheTenth) {
    SceneObject* ring = world.object("Ring");
    std::vector<SceneObject*> cps = checkpoints(ring, 12);
    SceneObject* other = world.object("Loose");
    other->tag = "Target";
    other->addComponent<engine::BoxCollider>()->isTrigger = true;
    SceneObject* untagged = world.object("Rock");
    untagged->addComponent<engine::BoxCollider>();

    auto* arrow = world.object("Arrow")->addComponent<game::ArrowScript>();
    arrow->targetObjects = ring;
    world.frame();
    // Only the first 10 of the 12 checkpoints enter the ring.
    ASSERT_EQ(arrow->waypoints.size(), 10u);
    EXPECT_EQ(arrow->waypoint.get(), cps[0]);

    // The tag decides: a contact with an untagged object neither hides it nor moves the index.
    arrow->onTriggerBegin(colliderOf(untagged));
    EXPECT_EQ(arrow->WPindexPointer, 0);
    EXPECT_TRUE(untagged->activeSelf());
    // Not the current checkpoint, but tagged "Target": hidden, and the ring moves on.
    arrow->onTriggerBegin(colliderOf(other));
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(arrow->WPindexPointer, 1);
    // The index is already 1, so nine contacts take it to 10, which wraps to 0. Checkpoint 0 was
    // never touched, because the loose target took its turn, so it is still shown when the arrow
    // returns to it.
    for (int i = 1; i < 10; ++i) arrow->onTriggerBegin(colliderOf(cps[static_cast<std::size_t>(i)]));
    world.frame();
    EXPECT_EQ(arrow->WPindexPointer, 0);
    EXPECT_EQ(arrow->waypoint.get(), cps[0]);
    EXPECT_NEAR(glm::distance(arrow->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(Arrows, ArrowScriptWithFewCheckpointsRingsOverThoseThereAre) {
    SceneObject* ring = world.object("Ring");
    std::vector<SceneObject*> cps = checkpoints(ring, 2);
    auto* arrow = world.object("Arrow")->addComponent<game::ArrowScript>();
    arrow->targetObjects = ring;
    world.frame();
    // The contacts are checkpoints 0, 1, 0, and the index goes 0, 1, 0, 1. The second contact with
    // checkpoint 0 still counts although it was hidden by the first.
    for (int i = 0; i < 3; ++i) arrow->onTriggerBegin(colliderOf(cps[static_cast<std::size_t>(i % 2)]));
    world.frame();
    EXPECT_EQ(arrow->WPindexPointer, 1);
    EXPECT_EQ(arrow->waypoint.get(), cps[1]);
}

TEST_F(Arrows, ArrowColliderCollectsOnlyTheCurrentCheckpoint) {
    SceneObject* ring = world.object("Ring");
    std::vector<SceneObject*> cps = checkpoints(ring, 3);
    auto* arrow = world.object("Arrow")->addComponent<game::ArrowCollider>();
    arrow->targetObjects = ring;
    // The list is given its size by hand before loadTargets fills it; the ArrowScript tests need
    // no such step.
    arrow->waypoints.resize(3);
    arrow->loadTargets();
    world.frame();
    EXPECT_EQ(arrow->waypoint.get(), cps[0]);

    arrow->onTriggerBegin(colliderOf(cps[1])); // a later one first: ignored
    EXPECT_TRUE(cps[1]->activeSelf());
    EXPECT_EQ(arrow->WPindexPointer, 0);
    // Taken in order, each contact is with the current checkpoint, so all three are hidden and the
    // index goes 1, 2, then back to 0.
    for (int i : {0, 1, 2}) arrow->onTriggerBegin(colliderOf(cps[static_cast<std::size_t>(i)]));
    for (SceneObject* c : cps) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(arrow->WPindexPointer, 0);
    EXPECT_EQ(arrow->waypoint.get(), cps[0]); // wraps to the first, hidden as it is
}

// Neither a ring nor waypoints are set, so there is no current checkpoint to match and even an
// object tagged "Target" stays shown.
TEST_F(Arrows, ArrowColliderWithNoCheckpointsIgnoresEveryContact) {
    SceneObject* ring = world.object("Ring");
    std::vector<SceneObject*> cps = checkpoints(ring, 1);
    auto* arrow = world.object("Arrow")->addComponent<game::ArrowCollider>();
    world.frame();
    arrow->onTriggerBegin(colliderOf(cps[0]));
    EXPECT_TRUE(cps[0]->activeSelf());
    EXPECT_EQ(arrow->WPindexPointer, 0);
}

TEST_F(Arrows, MovingTriggerCollectsCheckpointsItPassesThrough) {
    SceneObject* ring = world.object("Ring");
    std::vector<SceneObject*> cps = checkpoints(ring, 10);
    SceneObject* mover = world.object("Mover");
    mover->addComponent<engine::BoxCollider>()->isTrigger = true;
    auto* body = mover->addComponent<engine::RigidBody>();
    // A kinematic body is moved by the loop below, not by forces, while still taking part in
    // trigger contacts.
    body->isKinematic = true;
    auto* arrow = mover->addComponent<game::ArrowScript>();
    arrow->targetObjects = ring;
    world.frame();
    for (int i = 0; i < 35; ++i) { // 1 unit per frame along x, through checkpoints at 10, 20, 30
        // World space matters: the arrow turns its own object towards the current checkpoint, so a
        // local step would follow that turn instead of the x axis.
        mover->transform().translate({1, 0, 0}, engine::Space::World);
        world.frame(3);
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cps[static_cast<std::size_t>(i)]->activeSelf()) << i;
    // The mover stops at x = 35, short of the fourth checkpoint at 40, so exactly three are
    // collected.
    EXPECT_TRUE(cps[3]->activeSelf());
    EXPECT_EQ(arrow->WPindexPointer, 3);
}

} // namespace
