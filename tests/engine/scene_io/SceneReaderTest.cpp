/*
 * Feeds JSON scenes, templates and build lists to the engine and checks the live objects, field
 * values, references, hook order and error texts that come out. A test writes what it needs under
 * the fixture's temporary asset root, loads a scene into the test world and then looks objects up
 * by path; references are compared by pointer, so they must be bound to the live object and not
 * merely hold the right text. Failed loads are also checked for what they leave behind: the former
 * scene stays active and no probe hook runs. The build list cases at the end need no world and go
 * straight to the parser.
 */
#include "engine/scene_io/SceneReader.h"
#include "engine/core/Guard.h"
#include "tests/engine/scene_io/SceneTypes.h"

#include <cmath>

using engine::SceneObject;

namespace scene_test {
namespace {

// The Rig's target path starts at the template's own root name. An include may rename that root,
// so the path has to be resolved by the names inside the template, as the "Boss" case further down
// relies on.
const char* kTank = R"({"name": "Tank", "components": [{"type": "Rig", "target": "Tank/Turret"}],
  "children": [{"name": "Turret"}]})";

struct SceneReaderTest : SceneFixture {
    // The base constructor has already pointed the asset root at the temporary directory, so this
    // file can be found as "template:Enemies/Tank" by each test here.
    SceneReaderTest() { file("templates/Enemies/Tank.json", kTank); }
};

// Each check pairs with a value in every_field.json, so a change to that file has to be matched
// here and in the writer's round trip test, which loads the same file.
TEST_F(SceneReaderTest, FixtureWithEveryFieldKindLoads) {
    std::string error;
    ASSERT_TRUE(world.loadFixture("every_field.json", &error)) << error;
    EXPECT_EQ(engine::SceneManager::activeName(), "every_field");
    Rig* r = get("Train");
    Rig* engineRig = get("Train/Engine");
    // Stops the test here if either component is missing, since the lines below dereference both
    // pointers.
    ASSERT_TRUE(r && engineRig);
    SceneObject* train = SceneObject::find("Train");
    EXPECT_EQ(train->tag, "Player");
    EXPECT_EQ(train->layer, 3);
    EXPECT_EQ(train->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(train->transform().localScale(), glm::vec3(2));
    glm::vec3 hint;
    // The hint holds the Euler angles as the file gives them. They could not be worked out from
    // the stored rotation: 400 degrees turns an object exactly as 40 does.
    ASSERT_TRUE(train->transform().eulerHint(hint));
    EXPECT_EQ(hint, glm::vec3(-30, 400, 0));

    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->count, -7);
    // The value is 2^53 + 1, the smallest positive integer a double cannot hold. Passing it
    // through a double would give 9007199254740992 and fail here.
    EXPECT_EQ(r->serial, 9007199254740993LL); // integers keep every digit, beyond a double's
    EXPECT_FLOAT_EQ(r->speed, 0.1f);
    EXPECT_DOUBLE_EQ(r->big, 1e100);
    EXPECT_EQ(r->label, "engine \"one\"");
    EXPECT_EQ(r->mode, Mode::Stop);
    EXPECT_EQ(r->v2, glm::vec2(1, 2));
    EXPECT_EQ(r->v4, glm::vec4(1, 2, 3, 4));
    // A quarter turn about y: both y and w are the sine and cosine of 45 degrees, about 0.7071068.
    EXPECT_FLOAT_EQ(r->q.y, 0.7071068f);
    EXPECT_FLOAT_EQ(r->q.w, 0.7071068f);
    // The alpha is 128 of 255 steps, about 0.502, and not exactly one half.
    EXPECT_EQ(r->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(engineRig->tint, (engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(r->area, (engine::Rect{0, 0, 10, 5}));
    EXPECT_EQ(r->target.get(), SceneObject::find("Train/Engine"));
    EXPECT_EQ(r->peer.get(), engineRig);
    EXPECT_EQ(engineRig->peer.get(), r); // first component that fits
    ASSERT_TRUE(r->icon.exists());
    EXPECT_EQ(r->icon->path, "2D/Icon");
    ASSERT_TRUE(r->spawn.exists());
    ASSERT_EQ(r->route.size(), 3u);
    EXPECT_EQ(r->route[1].get(), SceneObject::findIncludingInactive("Route/B")); // forward and inactive
    // An unassigned entry still takes its slot, so the list has three elements and the entries
    // keep their indices.
    EXPECT_FALSE(r->route[2].assigned());
    ASSERT_EQ(r->grid.size(), 3u);
    EXPECT_EQ(r->grid[0], (std::vector<float>{1, 2}));
    // The empty inner list is kept as an element; dropping it would shift the third list to index
    // 1.
    EXPECT_TRUE(r->grid[1].empty());
    EXPECT_EQ(r->spot.who.get(), SceneObject::findIncludingInactive("Route/B"));
    EXPECT_EQ(r->spot.marks, (std::vector<int>{4, 5}));
    ASSERT_EQ(r->spots.size(), 1u);
    EXPECT_EQ(r->spots[0].who.get(), train);
    EXPECT_FALSE(engineRig->enabled());
    // Because Route is inactive, the lookups of Route/A and Route/B in this test use
    // findIncludingInactive.
    EXPECT_FALSE(SceneObject::findIncludingInactive("Route")->activeSelf());

    ASSERT_EQ(r->onHit.size(), 3u);
    // The engine's Rig was loaded disabled. It is enabled before the calls run, so this test says
    // nothing about calls to a disabled component.
    engineRig->setEnabled(true);
    // One invoke runs all three stored calls, and each leaves its own trace: setLast stores 42,
    // ping raises the counter to 1 and aim replaces the target.
    r->onHit.invoke();
    EXPECT_EQ(engineRig->last, 42);
    EXPECT_EQ(engineRig->pings, 1);
    EXPECT_EQ(engineRig->target.get(), SceneObject::findIncludingInactive("Route/A"));
}

// Loading runs create and enabled component by component, a parent's before its children's. The
// components of the inactive object "Off" get no hook at all, and the disabled "b" gets create but
// neither enabled nor ready.
TEST_F(SceneReaderTest, ComponentsStartInFileOrderAndReadyBeforeTheFirstFrame) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "label": "a1"}, {"type": "Probe", "label": "a2"}],
       "children": [{"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]},
                    {"name": "C", "components": [{"type": "Probe", "label": "c"}]}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b", "enabled": false}]}]})"),
              "");
    EXPECT_EQ(probe::joined(), "a1.create a1.enabled a2.create a2.enabled c.create c.enabled b.create");
    // Cleared so that the next string holds just the calls made by the frame: every ready hook
    // first, then every frame hook, then every late hook, each group in file order.
    probe::calls.clear();
    world.frame();
    EXPECT_EQ(probe::joined(), "a1.ready a2.ready c.ready a1.frame a2.frame c.frame a1.late a2.late c.late");
}

// Loads one good scene, then tries each broken one against it. The good scene carries a Probe so
// that tearing it down by mistake would show up as a recorded hook.
TEST_F(SceneReaderTest, StrictErrorsNameFileAndLineAndLeaveTheLoadedSceneAlone) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Kept", "components": [{"type": "Probe", "label": "kept"}]}]})",
                   "Good"),
              "");
    struct Case {
        const char* body; // the objects array's contents; the offending value is on line 3
        const char* message;
    };
    // Each message is a fragment that must occur somewhere in the error. Some values sit just past
    // a limit: 3000000000 is above the largest 32-bit int, 2147483647; 1e39 is above the largest
    // float, about 3.4e38; "#12345" has five hex digits where six are needed; layer 32 is one past
    // 31.
    const Case cases[] = {
        {"{\"name\": \"X\", \"components\": [\n\n{\"type\": \"Nope\"}]}", "unknown component type \"Nope\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"sped\": 1}]}",
         "Rig has no field \"sped\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"count\": \"3\"}]}",
         "Rig.count: expected an integer, got a string"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"count\": 1.5}]}", "got a fraction"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"count\": 3000000000}]}", "is outside"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"speed\": 1e39}]}",
         "too large for a float"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"v3\": [1, 2]}]}",
         "expected an array of 3 numbers"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"tint\": \"#12345\"}]}", "#RRGGBB"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"flag\": 1}]}",
         "expected true or false"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"changed\": 1}]}", "is an event"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"spot\": {\"where\": 1}}]}",
         "Rig.spot has no field \"where\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"grid\": [[1], [\"a\"]]}]}",
         "Rig.grid[1]"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"target\": \"X/Nobody\"}]}",
         "no child \"Nobody\" under X"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"target\": \"Kept\"}]}",
         "no top-level object \"Kept\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"target\": 5}]}",
         "expected a reference"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"peer\": \"X:Other\"}]}",
         "X has no Other component"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Other\"}, {\"type\": \"Rig\",\n\n\"peer\": "
         "\"X:Other\"}]}",
         "Rig.peer: Other does not fit"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"icon\": \"picture:2D/Missing\"}]}",
         "picture \"2D/Missing\" not found"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"icon\": \"nokind:2D/Icon\"}]}",
         "unknown asset kind \"nokind\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\",\n\n\"icon\": \"template:Enemies/Tank\"}]}",
         "template assets do not fit"},
        {"{\"name\": \"X\", \"children\": [{\"name\": \"D\"}, {\"name\": \"D\"}], \"components\": "
         "[{\"type\": \"Rig\",\n\n\"target\": \"X/D\"}]}",
         "ambiguous: 2 objects named \"D\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\", \"onHit\": [{\"target\": "
         "\"X\",\n\n\"method\": \"jump\"}]}]}",
         "no component of X has a method \"jump\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\", \"onHit\": [{\"target\": "
         "\"X:Rig\",\n\n\"method\": \"jump\"}]}]}",
         "Rig has no method \"jump\""},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\", \"onHit\": [{\"target\": \"X\", \"method\": "
         "\"setLast\",\n\n\"arg\": \"ten\"}]}]}",
         "expected an integer, got a string"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\", \"onHit\": [{\"target\": \"X\", \"method\": "
         "\"ping\",\n\n\"arg\": 1}]}]}",
         "ping takes no argument"},
        {"{\"name\": \"X\", \"components\": [{\"type\": \"Rig\", \"onHit\": [{\"target\": \"X\", \"method\": "
         "\"aim\",\n\n\"arg\": \"Y\"}]}]}",
         "no top-level object \"Y\""},
        {"{\"name\": \"X\",\n\n\"colour\": 1}", "unknown object key \"colour\""},
        {"{\"name\": \"X\", \"transform\": {\n\n\"rotate\": [0, 0, 0]}}", "unknown transform key"},
        {"{\"name\": \"X\", \"layer\":\n\n32}", "outside 0..31"},
        {"{\"name\": \"X\", \"children\": [\n\n{\"tag\": \"T\"}]}", "object without a \"name\""},
        {"{\"name\": \"X\", \"children\": [\n\n{\"include\": \"template:Nowhere\"}]}",
         "template \"Nowhere\" not found"},
        {"{\"name\": \"X\", \"children\": [\n\n{\"include\": \"Enemies/Tank\"}]}",
         "include takes \"template:Path\""},
        {"{\"name\": \"X\"},\n\n{\"name\": \"Y\" \"tag\": \"T\"}", "expected ',' or '}'"},
    };
    for (const Case& c : cases) {
        // Drops the hooks recorded by the good scene's load or by the previous case, so the check
        // for an empty log concerns this load alone.
        probe::calls.clear();
        const std::string text = std::string("{\"objects\": [") + c.body + "]}";
        const std::string error = load(text, "Bad");
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // the error starts with this file and line.
        EXPECT_EQ(error.rfind("Bad.json:3: ", 0), 0u) << c.body << "\n -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.body << "\n -> " << error;
        EXPECT_EQ(engine::SceneManager::activeName(), "Good");
        EXPECT_NE(SceneObject::find("Kept"), nullptr);
        // Every case names its first object "X". The search covers inactive objects too, so a
        // leftover that was merely switched off would still be found.
        EXPECT_EQ(SceneObject::findIncludingInactive("X"), nullptr);
        EXPECT_EQ(probe::joined(), ""); // the half-built scene got no hooks, the kept one no end hooks
    }
    // Refused scenes are reported through the returned error and do not add to the engine's
    // failure count.
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST_F(SceneReaderTest, FailureAfterObjectsWithHooksWereBuiltRunsNoneOfThem) {
    const std::string error = load(R"({"objects": [
      {"name": "P", "components": [{"type": "Probe", "label": "p"}]},
      {"name": "Q", "components": [{"type": "Rig", "target": "Nowhere"}]}]})");
    EXPECT_NE(error.find("S.json:3: "), std::string::npos) << error;
    // Two frames are run so that hooks merely put off until later would be recorded as well.
    world.frame(2);
    EXPECT_EQ(probe::joined(), "");
    EXPECT_EQ(SceneObject::findIncludingInactive("P"), nullptr);
}

// Both scenes include the same managers template. The first clone's Keeper becomes the instance
// and moves to the persistent scene; the clone from scene "Two" finds an instance already there,
// so it is neither counted nor kept.
TEST_F(SceneReaderTest, IncludedManagersAreKeptOnceAcrossScenes) {
    file(
        "templates/Persistent/Managers.json",
        R"({"name": "Managers", "components": [{"type": "Keeper"}, {"type": "Rig", "target": "Managers/Ads"}],
             "children": [{"name": "Ads"}]})");
    const std::string scene = R"({"objects": [{"include": "template:Persistent/Managers"},
      {"name": "Hud", "components": [{"type": "Rig", "target": "Managers/Ads"}]}]})";
    ASSERT_EQ(load(scene, "One"), "");
    SceneObject* managers = SceneObject::find("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_TRUE(managers->persistent());
    EXPECT_EQ(get("Managers")->target.get(),
              SceneObject::find("Managers/Ads"));                           // resolved inside the template
    EXPECT_EQ(get("Hud")->target.get(), SceneObject::find("Managers/Ads")); // the scene sees the clone
    ASSERT_EQ(load(scene, "Two"), "");
    // The counts are read after a frame, by which time the duplicate must be gone and one
    // persistent root left.
    world.frame();
    EXPECT_EQ(Keeper::created, 1);
    EXPECT_EQ(engine::SceneManager::persistent().roots().size(), 1u);
    // The managers pointer dates from scene "One". Using it here depends on that object having
    // survived the second load.
    EXPECT_EQ(Keeper::Instance.get(), managers->getComponent<Keeper>());
}

// Keys written beside "include" replace those of the template's root, while errors inside a
// template name the template's file and not only the scene's.
TEST_F(SceneReaderTest, IncludeOverridesAndErrorsInsideTheTemplate) {
    file("templates/Loop.json", R"({"name": "Loop", "children": [{"include": "template:Loop"}]})");
    file("templates/Broken.json",
         "{\"name\": \"B\",\n\"components\": [{\"type\": \"Rig\", \"count\": true}]}");
    ASSERT_EQ(load(R"({"objects": [{"include": "template:Enemies/Tank", "name": "Boss", "active": false,
                                   "transform": {"position": [5, 0, 0]}}]})"),
              "");
    SceneObject* boss = SceneObject::findIncludingInactive("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_EQ(boss->transform().localPosition(), glm::vec3(5, 0, 0));
    // The template says "Tank/Turret" and the root is now called "Boss", yet the reference has to
    // reach the clone's own Turret.
    EXPECT_EQ(boss->getComponent<Rig>()->target.get(), boss->findChild("Turret"));

    std::string error = load("{\"objects\": [\n{\"include\": \"template:Loop\"}]}");
    // The error points at the include inside Loop.json, where the cycle closes, and not at the
    // scene line that started it.
    EXPECT_NE(error.find("templates/Loop.json:1: template \"Loop\" includes itself"), std::string::npos)
        << error;
    error = load("{\"objects\": [\n{\"include\": \"template:Broken\"}]}");
    EXPECT_EQ(
        error,
        "templates/Broken.json:2: Rig.count: expected an integer, got a boolean (included from S.json:2)");
    EXPECT_EQ(SceneObject::findIncludingInactive("B"), nullptr);
}

// Takes the route through real files: the build list gives the scene names, and a scene can then
// be loaded by its index in that list or by name.
TEST_F(SceneReaderTest, SceneFilesAndBuildListComeFromTheAssetRoot) {
    file("build.json", R"({"scenes": ["Menu", "Level"]})");
    file("scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
    file("scenes/Level.json", "{\"objects\": [\n{\"name\": 3}]}");
    engine::SceneFiles::install();
    ASSERT_TRUE(engine::SceneFiles::loadBuildList());
    EXPECT_EQ(engine::SceneManager::buildList(), (std::vector<std::string>{"Menu", "Level"}));
    engine::SceneManager::load(0);
    // A frame is run after each load request before the active scene is checked.
    world.frame();
    EXPECT_EQ(engine::SceneManager::activeName(), "Menu");
    EXPECT_NE(SceneObject::find("Title"), nullptr);
    engine::SceneManager::load("Level");
    world.frame();
    // Level failed to load, so Menu stays active and the reason appears once in the log, with the
    // path relative to the asset root.
    EXPECT_EQ(engine::SceneManager::activeName(), "Menu");
    EXPECT_EQ(world.log.count("scenes/Level.json:2: \"name\" must be a string"), 1u);
}

TEST(BuildList, RefusesWhatCannotBeAScene) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"scenes\": []}", "build.json:1: the build list names no scene"},
        {"{\"scenes\": [\"A\",\n\"A\"]}", "build.json:2: scene \"A\" is listed twice"},
        {"{\"scenes\": [\"../x\"]}", "build.json:1: scene name \"../x\" is not a safe file name"},
        {"{\"scenes\": [1]}", "build.json:1: a scene name is a non-empty string"},
        {"{\"levels\": []}", "build.json:1: unknown build list key \"levels\""},
        {"[\"A\"]", "build.json:1: build list is"},
    };
    for (const Case& c : cases) {
        // Names and error are fresh for each case, so a message left from the case before cannot
        // satisfy the check.
        std::vector<std::string> names;
        std::string error;
        EXPECT_FALSE(engine::SceneFiles::parseBuildList(c.text, "build.json", names, error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

} // namespace
} // namespace scene_test
