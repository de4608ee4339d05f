/*
 * Checks that engine::instantiate() copies templates and live objects so that references inside
 * the copied tree point into the copy, while references to objects outside it are kept. Rig
 * components carry the references, and Probe components log their life cycle calls to
 * probe::calls. That log is shared, so tests clear it where only later calls matter. The last test
 * covers a template that cannot be resolved and must leave nothing behind.
 */
#include "engine/scene_io/Instantiate.h"
#include "tests/engine/scene_io/SceneTypes.h"

namespace scene_test {
namespace {

struct CloneTest : SceneFixture {
    CloneTest() {
        // Paths start at the template's root name, and a part after a colon picks a component:
        // "Tank/Turret:Rig" is the Rig on Turret. References run from parent to child and back, so
        // both directions are tested.
        file("templates/Enemies/Tank.json", R"({"name": "Tank", "transform": {"position": [0, 0, 9]},
          "components": [{"type": "Probe", "label": "tank"},
                         {"type": "Rig", "target": "Tank/Turret", "peer": "Tank/Turret:Rig", "icon": "picture:2D/Icon",
                          "route": ["Tank", "Tank/Turret"],
                          "onHit": [{"target": "Tank/Turret", "method": "setLast", "arg": 3}]}],
          "children": [{"name": "Turret", "components": [{"type": "Rig", "peer": "Tank:Rig"}]}]})");
    }
};

TEST_F(CloneTest, TemplateClonesRemapInsideReferencesAndStartLikeNewObjects) {
    world.frame();
    auto tank = engine::Resources::load<engine::Template>("Enemies/Tank");
    ASSERT_TRUE(tank.exists());
    SceneObject* a = engine::instantiate(tank, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    // Creating and enabling happen inside instantiate(), before a frame runs. The ready call comes
    // with the next frame, as the end of this test checks.
    EXPECT_EQ(probe::joined(), "tank.create tank.enabled"); // at once
    SceneObject* b = engine::instantiate(tank);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b->transform().position(), glm::vec3(0, 0, 9)); // the file's pose
    // Both clones hold objects with the same names, so each reference is compared with the clone's
    // own child. One that led to the other clone would fail here.
    for (SceneObject* o : {a, b}) {
        Rig* r = o->getComponent<Rig>();
        Rig* turret = o->findChild("Turret")->getComponent<Rig>();
        EXPECT_EQ(r->target.get(), o->findChild("Turret"));
        EXPECT_EQ(r->peer.get(), turret);
        EXPECT_EQ(turret->peer.get(), r);
        EXPECT_EQ(r->route[0].get(), o);
        // Calls setLast with 3 on the target stored in the list, which shows that this clone's own
        // Turret is the one called.
        r->onHit.invoke();
        EXPECT_EQ(turret->last, 3);
    }
    EXPECT_EQ(a->getComponent<Rig>()->icon, b->getComponent<Rig>()->icon); // assets are shared
    probe::calls.clear();
    world.frame();
    // Both clones go through one stage before either enters the next.
    EXPECT_EQ(probe::joined(),
              "tank.ready tank.ready tank.physics tank.physics tank.frame tank.frame tank.late tank.late");
}

TEST_F(CloneTest, ObjectClonesRemapInsideAndKeepOutsideReferences) {
    SceneObject* outside = world.object("Outside");
    SceneObject* root = world.object("Car");
    root->transform().setLocalEulerAngles(glm::vec3(10, 20, 0));
    SceneObject* wheel = world.object("Wheel", root);
    SceneObject* hidden = world.object("Hidden", root);
    hidden->setActive(false);
    auto* r = root->addComponent<Rig>();
    auto* w = wheel->addComponent<Rig>();
    r->count = 5;
    r->target = wheel;
    r->peer = w;
    // Mixes a target outside Car with one inside it, so that a single list needs both treatments.
    r->route = {Ref<SceneObject>(outside), Ref<SceneObject>(wheel)};
    r->spot.who = hidden;
    r->onHit.add(wheel, "ping");
    w->peer = r;
    w->setEnabled(false);
    probe::make(wheel, "wheel");
    probe::calls.clear();

    // The new parent is itself part of the tree being copied. Car must keep its two children,
    // Wheel and Hidden, and the copy must have two as well.
    SceneObject* copy = engine::instantiate(*root, wheel); // inside its own original
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(root->childCount(), 2); // the clone went under Wheel, not beside it
    EXPECT_EQ(copy->parent(), wheel);
    EXPECT_EQ(copy->childCount(), 2); // not cloned into itself
    // Wheel has the tree's one Probe, so a single create and enabled pair shows it was copied
    // once.
    EXPECT_EQ(probe::joined(), "wheel.create wheel.enabled");
    EXPECT_LT(glm::distance(copy->transform().position(), root->transform().position()), 1e-5f);
    auto* cr = copy->getComponent<Rig>();
    SceneObject* cw = copy->findChild("Wheel");
    EXPECT_EQ(cr->count, 5);
    EXPECT_EQ(cr->target.get(), cw);
    EXPECT_EQ(cr->peer.get(), cw->getComponent<Rig>());
    EXPECT_EQ(cw->getComponent<Rig>()->peer.get(), cr);
    EXPECT_FALSE(cw->getComponent<Rig>()->enabled());
    EXPECT_EQ(cr->route[0].get(), outside);
    EXPECT_EQ(cr->route[1].get(), cw);
    // The reference sits in a nested struct and leads to an inactive object; it must be redirected
    // all the same.
    EXPECT_EQ(cr->spot.who.get(), copy->findChild("Hidden"));
    EXPECT_FALSE(copy->findChild("Hidden")->activeSelf());
    ASSERT_EQ(cr->onHit.size(), 1u);
    EXPECT_EQ(cr->onHit.entries[0].target.get(), cw);
    // the original is untouched
    EXPECT_EQ(r->target.get(), wheel);
    EXPECT_EQ(r->onHit.entries[0].target.get(), wheel);

    // Without a parent argument the copy becomes a root at the given pose. Car by now also holds
    // the first copy, under Wheel.
    SceneObject* placed = engine::instantiate(*root, glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed->parent(), nullptr);
    EXPECT_EQ(placed->transform().position(), glm::vec3(4, 0, 0));
}

// "Bad/Gone" names a child that does not exist, so the whole clone fails and null is returned.
TEST_F(CloneTest, FailedTemplateCloneLeavesNothing) {
    file("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Probe", "label": "bad"}],
                                  "children": [{"name": "C", "components": [{"type": "Rig", "target": "Bad/Gone"}]}]})");
    auto bad = engine::Resources::load<engine::Template>("Bad");
    ASSERT_TRUE(bad.exists());
    EXPECT_EQ(engine::instantiate(bad), nullptr);
    // The logged line is 2 because the Rig with the bad path is on the second line of the JSON
    // text.
    EXPECT_EQ(world.log.count("templates/Bad.json:2: path \"Bad/Gone\" matches no object"), 1u);
    world.frame();
    // The root's Probe is valid, yet not even its create call may be logged, neither during the
    // failed clone nor in the next frame.
    EXPECT_EQ(probe::joined(), "");
    // The search takes in inactive objects, so a half-built one left switched off would be found
    // too.
    EXPECT_EQ(SceneObject::findIncludingInactive("Bad"), nullptr);
    EXPECT_EQ(engine::instantiate(Ref<engine::Template>()), nullptr);
}

} // namespace
} // namespace scene_test
