/*
 * Checks that a bad reference or index inside a hook fails just that call, and that references to
 * destroyed objects read as missing. Small components fail on purpose in onFrame, while the
 * fixture's world runs the frames and captures the log. The singleton case goes through scene
 * loading, where a second manager gives way and a static Ref keeps pointing at the first.
 */
#include "engine/core/Guard.h"
#include "engine/core/Singleton.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;

namespace {

class Shooter : public engine::Component {
public:
    Ref<SceneObject> target;
    std::vector<int> ammo{1, 2};
    int frames = 0;
    void onFrame() override {
        // Counted before the dereference, so each failed call still adds 1; if the throw did not
        // cut the call short, the total would grow by 1001 a frame.
        ++frames;
        target->setActive(true); // target is never assigned
        frames += 1000;          // never reached
    }
    void fields(engine::FieldVisitor& v) {
        FIELD(v, target);
        FIELD(v, ammo);
    }
};

class Indexer : public engine::Component {
public:
    std::vector<int> ammo{1, 2};
    void onFrame() override { engine::at(ammo, 5) = 1; }
};

class Manager : public engine::Component {
public:
    static Ref<Manager> Instance;
    void onCreate() override {
        // On false this instance is the duplicate, and returning here keeps it from being carried
        // across scenes.
        if (!engine::keepFirstInstance(this)) return;
        sceneObject().keepAcrossScenes();
    }
};
Ref<Manager> Manager::Instance;

struct ReferenceTest : ::testing::Test {
    ReferenceTest() {
        auto& reg = engine::TypeRegistry::instance();
        reg.add<Shooter>("Shooter");
        reg.add<Indexer>("Indexer");
        reg.add<Manager>("Manager");
        probe::registerTypes();
    }
    testing_support::TestWorld world;
};

TEST_F(ReferenceTest, MissingReferenceEndsOnlyThatCallAndIsLoggedOnceWithTheField) {
    auto* s = world.object("Gun")->addComponent<Shooter>();
    auto* p = probe::make(world.object("Other"), "other");
    world.frame(5);
    EXPECT_EQ(s->frames, 5);          // still called every frame
    EXPECT_EQ(p->frames, 5);          // others keep running
    EXPECT_EQ(world.log.count("Shooter on Gun: field target is missing"), 1u);
    // Five frames give five counted failures but one log line: repeats are counted without being
    // logged again.
    EXPECT_EQ(engine::failureCount(), 5u);
}

TEST_F(ReferenceTest, IndexOutOfRangeIsCaughtAndLoggedOnce) {
    world.object("I")->addComponent<Indexer>();
    world.frame(3);
    EXPECT_EQ(world.log.count("index 5 out of range"), 1u);
}

TEST_F(ReferenceTest, RefReadsMissingOnceTheTargetIsDestroyed) {
    SceneObject* o = world.object("T");
    Ref<SceneObject> ref(o);
    EXPECT_TRUE(ref.exists());
    SceneObject::destroy(o);
    EXPECT_FALSE(ref.exists());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW(ref->setActive(false), engine::MissingReference);
    world.frame();
    SceneObject* again = world.object("T2"); // may reuse the slot; the old ref stays missing
    EXPECT_FALSE(ref.exists());
    EXPECT_NE(Ref<SceneObject>(again).get(), nullptr);
}

TEST_F(ReferenceTest, KeepFirstInstanceDestroysTheDuplicateAndStaleSingletonsReadMissing) {
    world.scene("Menu", [] { SceneObject::create("Managers")->addComponent<Manager>(); });
    ASSERT_TRUE(world.loadNow("Menu"));
    Manager* first = Manager::Instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(world.loadNow("Menu")); // the scene clones its managers again
    world.frame();
    EXPECT_EQ(Manager::Instance.get(), first);
    // Only the surviving manager's object is left; the duplicate's object is gone too, not just
    // its component.
    EXPECT_EQ(SceneObject::findAllWithTag("Untagged").size(), 1u);
    SceneObject::destroy(&first->sceneObject());
    EXPECT_FALSE(Manager::Instance.exists());
}

} // namespace
