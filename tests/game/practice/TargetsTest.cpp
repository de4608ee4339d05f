// Moving targets, ring scoring, the per-level target layout and the level's objective.
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/Instantiate.h"
#include "engine/scene_io/Template.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/practice/ScaleAnimation.h"
#include "game/practice/Target.h"
#include "game/practice/TargetManager.h"
#include "game/practice/TextAnimation.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::SceneObject;
using game::Target;
using game::TargetManager;

namespace {

// Exercises shooting practice from a single shot up to a finished level. Templates are parsed from
// JSON text and registered as resources, then a TargetManager clones them according to the current
// level's layout. Tests send made-up or ray-cast hits either straight to a Target, to check its
// own scoring, or through the manager, which also updates the hit counter and the completion flag.
// The level number and that flag are static, so the fixture resets them, and the level must be set
// before the manager's first frame.
engine::Ref<engine::Template> makeTemplate(const std::string& path, const std::string& json) {
    auto asset = std::make_unique<engine::Template>();
    asset->file = "templates/" + path + ".json";
    std::string error;
    // A parse error fails the test but does not stop it; the asset is registered either way.
    EXPECT_TRUE(engine::parseJson(json, asset->file, asset->root, error)) << error;
    return engine::Resources::add<engine::Template>(path, std::move(asset));
}

// A ring board: the target, its face (child 0) with the collider shots strike, and the centre marker
// (the face's child 0) 1 unit in front of the face's origin, so distances are measured from it.
const char* kRingJson = R"({"name": "Ring", "components": [{"type": "Target", "haveMutipleTarget": true}],
    "children": [{"name": "Face", "tag": "TargetFace",
                  "components": [{"type": "BoxCollider", "size": [40, 40, 1]}],
                  "children": [{"name": "Centre", "transform": {"position": [0, 0, -1]}}]}]})";
// A single target: its body (child 0) carries the collider and the mesh swapped on the hit.
const char* kSingleJson = R"({"name": "Single", "components": [{"type": "Target", "hitMesh": "sphere"}],
    "children": [{"name": "Body", "components": [{"type": "MeshDrawer", "mesh": "cube"},
                                                 {"type": "BoxCollider", "size": [4, 4, 1]}]}]})";

struct Targets : ::testing::Test {
    Targets() {
        game::registerGameTypes();
        // The time scale is shared by the whole process, and the timed tests below rely on it
        // being 1.
        engine::Time::setTimeScale(1.0f);
        TargetManager::isObjectiveCompleted = false;
        ring = makeTemplate("Tests/Practice/Ring", kRingJson);
        single = makeTemplate("Tests/Practice/Single", kSingleJson);
        // A bare named object is enough for a hole, since tests only count holes by name.
        hole = makeTemplate("Tests/Practice/Hole", R"({"name": "Hole"})");
        scoreText = makeTemplate("Tests/Practice/ScoreText", R"({"name": "ScoreText",
            "components": [{"type": "Text3D"}, {"type": "TextAnimation"}]})");
    }
    ~Targets() override {
        game::GameConstants::levelNo = 0;
        TargetManager::isObjectiveCompleted = false;
    }

    /// A manager with templates 0..2 single and 3 ring, laid out for `level` on the next frame.
    TargetManager* manager(int level, std::vector<engine::Ref<engine::Template>> templates = {}) {
        // The level is set before the manager exists, because the layout is chosen from it.
        game::GameConstants::levelNo = level;
        counter = world.object("Counter")->addComponent<engine::Text3D>();
        marker = world.object("HitMarker");
        // The marker starts hidden, so finding it shown proves that a hit turned it on.
        marker->setActive(false);
        SceneObject* root = world.object("Targets");
        auto* m = root->addComponent<TargetManager>();
        // The position in this list is the template number the layout refers to, so the ring board
        // must stay at index 3.
        m->targets = templates.empty() ? std::vector<engine::Ref<engine::Template>>{single, single, single, ring}
                                       : templates;
        m->targetShotEffect = hole;
        m->scoreText = scoreText;
        m->targetHitText = &counter->sceneObject();
        m->targetShot2dText = marker;
        // The targets are created during this frame, so all the fields above must be filled in
        // before it.
        world.frame();
        return m;
    }

    /// A shot striking the target's face at `offset` from its centre marker.
    engine::RaycastHit shotAt(SceneObject* target, glm::vec3 offset) {
        engine::RaycastHit hit;
        SceneObject* face = target->child(0);
        hit.object = face;
        // Ring boards are measured from the centre marker; a single target's body has no child at
        // first, so its own origin is used. The target itself must have a child 0.
        hit.point = (face->child(0) ? face->child(0)->transform().position() : face->transform().position()) + offset;
        return hit;
    }

    int countNamed(const std::string& name) {
        int n = 0;
        // The search covers only objects with the tag "Untagged", so an object given another tag,
        // such as a ring's face, is not counted.
        for (SceneObject* o : SceneObject::findAllWithTag("Untagged"))
            if (o->name == name) ++n;
        return n;
    }

    testing_support::TestWorld world;
    engine::Ref<engine::Template> ring, single, hole, scoreText;
    engine::Text3D* counter = nullptr;
    SceneObject* marker = nullptr;
};

TEST_F(Targets, RingBoundariesPickTheRingInTheirOwnPrecision) {
    struct Case { float distance; int ring; };
    // Rounding to float decides the edges: 3.8 as a float lies just below the decimal value and
    // stays in ring 1, while 5.4 lies just above it and falls in ring 3. Past the outermost ring,
    // 7, the result is -1, as for 14.41.
    const Case cases[] = {
        {0.0f, 0}, {1.88f, 0} /* float 1.88 lies just below the double constant */, {1.8801f, 1},
        {2.0f, 1}, {3.8f, 1}, {3.81f, 2}, {5.4f, 3}, {7.4f, 4}, {9.18f, 5}, {10.99f, 5},
        {11.0f, 6}, {12.7f, 6}, {12.71f, 7}, {14.4f, 7}, {14.41f, -1}, {15.0f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Target::ringAt(c.distance), c.ring) << c.distance;
}

TEST_F(Targets, RingShotsScoreOnceAtFullValueThenOnePoint) {
    TargetManager* m = manager(3); // two ring boards
    SceneObject* board = m->generatedTargets[0].get();
    auto* target = board->getComponent<Target>();
    struct Shot { glm::vec3 offset; int points; bool ownHit; };
    // Offsets become distances, so direction does not matter. 2 is in ring 1 and pays 5; 4 is in
    // ring 2 and pays 4; both 4.5 shots are in ring 2 again and pay 1 each. 15 is off the rings
    // and pays 0. The first bullseye pays 100, a repeat pays 1. The total is 112.
    const Shot shots[] = {
        {{2, 0, 0}, 5, false},  {{4, 0, 0}, 4, false}, {{0, 4.5f, 0}, 1, false}, {{-4.5f, 0, 0}, 1, false},
        {{15, 0, 0}, 0, false}, {{0.5f, 0, 0}, 100, true}, {{0, 0.2f, 0}, 1, false},
    };
    int total = 0;
    for (const Shot& s : shots) {
        // The score accumulates, so each shot's points are the difference from the score before
        // it.
        const int before = target->getScore();
        EXPECT_EQ(target->hitTarget(shotAt(board, s.offset)), s.ownHit) << s.offset.x << "," << s.offset.y;
        EXPECT_EQ(target->getScore() - before, s.points) << s.offset.x << "," << s.offset.y;
        total += s.points;
    }
    EXPECT_EQ(m->getTotalScore(), total);
    // Every shot leaves a hole and a score text, +0 included, parented to the struck face.
    EXPECT_EQ(board->child(0)->childCount(), 1 + 2 * 7);
    EXPECT_EQ(countNamed("Hole"), 7);
    EXPECT_FALSE(target->isAlreadyHit); // a ring board goes on scoring
}

TEST_F(Targets, FirstBullseyeKnocksTheBoardOverOnce) {
    TargetManager* m = manager(9); // target 2 is a single side-to-side target, 0 a static board
    SceneObject* board = m->generatedTargets[0].get();
    auto* target = board->getComponent<Target>();
    // The board is set moving by hand, so that the switch to Static on the bullseye can be seen.
    target->movementType = Target::MovementType::SideWays;

    EXPECT_TRUE(target->hitTarget(shotAt(board, {0.3f, 0, 0})));
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(target->movementType, Target::MovementType::Static);
    EXPECT_EQ(board->child(0)->tag, "Untagged");
    // One running tween is the board's fall; it has ended by the time the angle is read a second
    // later.
    EXPECT_EQ(engine::Tween::count(board), 1u);
    world.seconds(1.0);
    EXPECT_NEAR(board->transform().eulerAngles().x, 270.0f, 0.01f); // -90, read back in [0, 360)
    const glm::vec3 standing = board->transform().position();

    // A second bullseye pays the repeat point, 100 + 1 = 101, but returns false and starts no new
    // fall.
    EXPECT_FALSE(target->hitTarget(shotAt(board, {0.3f, 0, 0})));
    EXPECT_EQ(engine::Tween::count(board), 0u);
    EXPECT_EQ(target->getScore(), 101);
    // Had the side-to-side movement gone on, a second would have carried the board well away from
    // the saved position.
    world.seconds(1.0);
    EXPECT_EQ(board->transform().position(), standing); // static after the bullseye
}

TEST_F(Targets, SingleTargetPaysOnceAndSwapsItsMesh) {
    TargetManager* m = manager(0); // three single targets
    SceneObject* o = m->generatedTargets[1].get();
    auto* target = o->getComponent<Target>();
    // Unlike a ring board, a single target pays a flat 150, and further hits give no points and no
    // score text. Its mesh starts as a cube, so reading "sphere" proves the swap.
    EXPECT_TRUE(target->hitTarget(shotAt(o, {0.5f, 0, 0})));
    EXPECT_EQ(o->child(0)->getComponent<engine::MeshDrawer>()->mesh, "sphere");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(target->getScore(), 150);
    EXPECT_TRUE(target->checkIfSpecificTargetHit());
    EXPECT_EQ(countNamed("ScoreText"), 1);
    EXPECT_EQ(o->child(0)->findChild("ScoreText")->getComponent<engine::Text3D>()->text, "+150");

    EXPECT_FALSE(target->hitTarget(shotAt(o, {0.5f, 0, 0})));
    EXPECT_EQ(target->getScore(), 150);
    EXPECT_EQ(countNamed("ScoreText"), 1);
}

TEST_F(Targets, MovementPatternsShuttleAlongWorldAxes) {
    // Targets placed by hand under a manager so each pattern can be watched alone.
    TargetManager* m = manager(99);
    struct Case { Target::MovementType type; glm::vec3 after5s, after15s; };
    // At 20 units a second, 5 s gives 100. By 15 s the shuttling targets have gone 200 out and 100
    // back, ending at 100 again, while the square one has gone 200 right and then 100 along -z.
    const Case cases[] = {
        {Target::MovementType::Static, {0, 0, 0}, {0, 0, 0}},
        {Target::MovementType::frisbeeMovement, {0, 0, 0}, {0, 0, 0}},
        {Target::MovementType::SideWays, {100, 0, 0}, {100, 0, 0}},      // right 10 s, then left
        {Target::MovementType::ForwardBackward, {0, 0, 100}, {0, 0, 100}},
        {Target::MovementType::SquareMovement, {100, 0, 0}, {200, 0, -100}}, // right, then back
    };
    std::vector<SceneObject*> objects;
    for (const Case& c : cases) {
        SceneObject* o = engine::instantiate(single, &m->sceneObject());
        o->transform().setPosition({0, 0, 0});
        auto* t = o->getComponent<Target>();
        // These targets are not part of the manager's layout, so speed and pattern are filled in
        // here.
        t->movementSpeed = TargetManager::targetSpeed;
        t->movementType = c.type;
        objects.push_back(o);
    }
    world.seconds(5.0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const glm::vec3 p = objects[i]->transform().position();
        // The one-unit tolerance leaves room for a leg ending on a frame boundary instead of at
        // the exact second.
        EXPECT_NEAR(glm::distance(p, cases[i].after5s), 0.0f, 1.0f) << i;
    }
    // This adds to the 5 s already run, which makes 15 s in total.
    world.seconds(10.0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const glm::vec3 p = objects[i]->transform().position();
        EXPECT_NEAR(glm::distance(p, cases[i].after15s), 0.0f, 1.0f) << i;
    }
}

TEST_F(Targets, SideToSideTargetTurnsAboutEveryTenSeconds) {
    TargetManager* m = manager(1); // target 3 moves side to side from x = -60
    SceneObject* o = m->generatedTargets[3].get();
    auto* t = o->getComponent<Target>();
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    for (int i = 0; i < 60 * 35; ++i) {
        // The direction is noted before the frame, so a change during that frame counts as one
        // turn.
        const int leg = t->currentDirection;
        world.frame();
        if (t->currentDirection != leg) ++turns;
        lo = std::min(lo, o->transform().localPosition().x);
        hi = std::max(hi, o->transform().localPosition().x);
    }
    EXPECT_NEAR(lo, -60.0f, 1.0f);
    // One leg covers about 200 units: from -60 to 140.
    EXPECT_NEAR(hi, 140.0f, 1.0f);
    // Turns fall at about 10, 20 and 30 s, so a 35 s run holds three, with the last leg
    // unfinished.
    EXPECT_EQ(turns, 3); // legs of about 10 s: right, left, and right again under way
}

TEST_F(Targets, LevelLayoutClonesTheTableRow) {
    TargetManager* m = manager(3);
    ASSERT_EQ(m->generatedTargets.size(), 2u);
    EXPECT_EQ(m->totalTargets, 2);
    EXPECT_EQ(counter->text, "0/2");
    const glm::vec3 expected[] = {{140, -100.5f, 1451}, {-50, -100.5f, 1690}};
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = m->generatedTargets[static_cast<std::size_t>(i)].get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->parent(), &m->sceneObject());
        EXPECT_EQ(o->name, "Ring");
        // Positions are compared in the manager's local space and exactly, since they are taken
        // from the table, not reached by movement.
        EXPECT_EQ(o->transform().localPosition(), expected[i]);
        auto* t = o->getComponent<Target>();
        EXPECT_EQ(t->movementType, Target::MovementType::Static);
        EXPECT_EQ(t->movementSpeed, 20.0f);
        EXPECT_EQ(t->targetShotEffect, hole);
        EXPECT_EQ(t->tManager.get(), m);
        // There is one entry for each ring, 0 to 7, which is how a board remembers which rings
        // have already paid in full.
        EXPECT_EQ(t->multiTargetHits.size(), 8u);
    }
}

TEST_F(Targets, LevelsOutsideTheTableCreateNothing) {
    TargetManager* m = manager(12);
    EXPECT_TRUE(m->generatedTargets.empty());
    EXPECT_EQ(counter->text, "0/0");
    // With no targets, 0 of 0 must not count as a finished level.
    m->checkLevelComplete();
    EXPECT_FALSE(TargetManager::isObjectiveCompleted); // nothing to win
    // Any level outside the table leaves what the fields held.
    m->totalTargets = 7;
    for (int level : {-1, 12, 40}) {
        game::GameConstants::levelNo = level;
        // The 7 set above is a value the layout would not leave by itself, so any overwrite by an
        // unknown level would show.
        m->setObjectives();
        EXPECT_EQ(m->totalTargets, 7) << level;
        EXPECT_TRUE(m->targetTypes.empty()) << level;
    }
}

TEST_F(Targets, ObjectiveCompletesOnTheLastTargetsOwnHit) {
    TargetManager* m = manager(6); // 5 targets: boards 0 and 1, singles 2..4
    std::vector<SceneObject*> t;
    for (auto& r : m->generatedTargets) t.push_back(r.get());
    // A ring shot that misses the bullseye keeps the counter and the objective where they were.
    m->targetHit(shotAt(t[0], {3, 0, 0}));
    EXPECT_EQ(counter->text, "0/5");
    // Many hits on one target count once.
    for (int i = 0; i < 3; ++i) m->targetHit(shotAt(t[2], {0, 0, 0}));
    // The counter counts targets hit, not shots, so three hits on target 2 add one.
    EXPECT_EQ(m->shotHitsOnTarget, 1);
    // An offset of 0.1 is a bullseye on boards 0 and 1, and any hit will do for single target 3.
    // With target 2 that makes four.
    for (int i : {0, 1, 3}) m->targetHit(shotAt(t[static_cast<std::size_t>(i)], {0.1f, 0, 0}));
    EXPECT_EQ(counter->text, "4/5");
    EXPECT_FALSE(TargetManager::isObjectiveCompleted);
    m->targetHit(shotAt(t[4], {0, 0, 0}));
    EXPECT_EQ(counter->text, "5/5");
    EXPECT_TRUE(TargetManager::isObjectiveCompleted);
    // The early shot at distance 3 is in ring 1 and pays 5; then come two bullseyes and three
    // single targets, 655 in all.
    EXPECT_EQ(m->getTotalScore(), 5 + 100 + 100 + 3 * 150);
}

TEST_F(Targets, ShotRayCastOnTheFaceReachesTheManager) {
    TargetManager* m = manager(3);
    SceneObject* board = m->generatedTargets[0].get();
    const glm::vec3 centre = board->child(0)->child(0)->transform().position();
    engine::RaycastHit hit;
    // The ray starts 50 units in front of the marker. The face's box is 1 deep, so its surface
    // lies 0.5 behind the marker; with the 0.5 sideways offset the distance is about 0.71, inside
    // the bullseye.
    ASSERT_TRUE(engine::Physics::raycast(centre + glm::vec3(0.5f, 0, -50), {0, 0, 1}, 100.0f, hit));
    m->targetHit(hit);
    EXPECT_EQ(m->shotHitsOnTarget, 1);
    EXPECT_EQ(board->getComponent<Target>()->getScore(), 100);
}

TEST_F(Targets, ShotsOnThingsThatAreNoTargetEndQuietly) {
    TargetManager* m = manager(3);
    engine::RaycastHit stray;
    // The wall has no Target on it or above it, so the counter must not move.
    stray.object = world.object("Wall");
    m->targetHit(stray);
    EXPECT_EQ(counter->text, "0/2");
    // A board without its centre marker scores nothing and stays live.
    SceneObject* board = m->generatedTargets[0].get();
    SceneObject::destroy(board->child(0)->child(0));
    // The frame lets the marker's removal finish before the shot is sent.
    world.frame();
    engine::RaycastHit hit;
    hit.object = board->child(0);
    m->targetHit(hit);
    EXPECT_EQ(board->getComponent<Target>()->getScore(), 0);
    EXPECT_FALSE(TargetManager::isObjectiveCompleted);
}

TEST_F(Targets, ObjectiveFlagDoesNotCarryIntoTheNextLevel) {
    manager(3);
    // The flag is set by hand in place of a real win. Being static, it would outlast the scene
    // unless cleared, and the next level would begin already won.
    TargetManager::isObjectiveCompleted = true; // won
    world.scene("Next", [] {});
    world.loadNow("Next");
    EXPECT_FALSE(TargetManager::isObjectiveCompleted);
}

TEST_F(Targets, ScoreTextRisesAndGoesAfterThreeSeconds) {
    SceneObject* o = engine::instantiate(scoreText, world.object("Board"));
    o->getComponent<game::TextAnimation>()->showScore(0);
    EXPECT_EQ(o->getComponent<engine::Text3D>()->text, "+0");
    // The Ref can be asked whether the object still exists, which the raw pointer cannot once the
    // text has destroyed itself.
    engine::Ref<SceneObject> ref = o;
    world.seconds(1.0);
    EXPECT_NEAR(o->transform().position().y, 100.0f, 2.0f);
    // Together with the first second this makes 3.1 s, just past the text's three-second life.
    world.seconds(2.1);
    EXPECT_FALSE(ref.exists());
}

TEST_F(Targets, PopInGrowsThenHidesEachTimeItIsShown) {
    SceneObject* o = world.object("Pop");
    // The object is hidden before the component is added, so the first round begins by being
    // shown, just like the second.
    o->setActive(false);
    o->addComponent<game::ScaleAnimation>();
    // The second round proves that the animation starts over on every showing instead of running
    // once.
    for (int round = 0; round < 2; ++round) {
        o->setActive(true);
        world.seconds(1.0);
        EXPECT_GT(o->transform().localScale().x, 0.05f) << round;
        // At 2.1 s in all the pop-in has ended: the object is hidden and its scale is back to
        // exactly zero, ready to grow again.
        world.seconds(1.1);
        EXPECT_FALSE(o->activeSelf()) << round;
        EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f)) << round;
    }
}

} // namespace
