/*
 * Writes live scenes and single objects back to JSON and checks that the text keeps what was
 * loaded. The first test loads a fixture, writes it, loads that text and writes again; the two
 * texts must match, and the reloaded fields are then compared with fixed values. The second covers
 * what the writer has to work out itself: a rotation changed since loading, and paths inside a
 * subtree written on its own.
 */
#include "engine/scene_io/SceneWriter.h"
#include "tests/engine/scene_io/SceneTypes.h"

namespace scene_test {
namespace {

struct SceneWriterTest : SceneFixture {
    // The fixture scene's spawn field refers to this template, so it has to exist before the load.
    SceneWriterTest() { file("templates/Enemies/Tank.json", R"({"name": "Tank"})"); }
};

TEST_F(SceneWriterTest, LoadWriteLoadGivesEqualFields) {
    std::string error;
    ASSERT_TRUE(world.loadFixture("every_field.json", &error)) << error;
    const std::string first = engine::SceneWriter::writeScene(engine::SceneManager::active());
    ASSERT_EQ(load(first, "Again"), "") << first;
    const std::string second = engine::SceneWriter::writeScene(engine::SceneManager::active());
    EXPECT_EQ(first, second);

    // Field by field on the reloaded scene, to catch a writer and reader that agree on a wrong value.
    Rig* r = get("Train");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->serial, 9007199254740993LL);
    // Compared exactly, not within a tolerance: the digits written must read back as the very same
    // float.
    EXPECT_EQ(r->speed, 0.1f);
    EXPECT_EQ(r->label, "engine \"one\"");
    EXPECT_EQ(r->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(r->peer.get(), get("Train/Engine"));
    EXPECT_EQ(r->route[1].get(), SceneObject::findIncludingInactive("Route/B"));
    EXPECT_EQ(r->icon->path, "2D/Icon");
    EXPECT_EQ(r->spawn->path, "Enemies/Tank");
    ASSERT_EQ(r->onHit.size(), 3u);
    EXPECT_EQ(r->onHit.entries[0].type, "Rig");
    EXPECT_EQ(std::get<int>(r->onHit.entries[0].arg), 42);
    // A call without an argument must stay that way, since the reader rejects an "arg" given to
    // ping.
    EXPECT_FALSE(r->onHit.entries[1].hasArg);
    EXPECT_FALSE(get("Train/Engine")->enabled());
    glm::vec3 hint;
    ASSERT_TRUE(SceneObject::find("Train")->transform().eulerHint(hint));
    EXPECT_EQ(hint, glm::vec3(-30, 400, 0)); // written back as read
    EXPECT_NE(first.find("\"rotation\": [-30, 400, 0]"), std::string::npos);
}

TEST_F(SceneWriterTest, ChangedRotationIsWrittenFromTheTransformAndSubtreePathsStartAtTheirRoot) {
    ASSERT_EQ(load(R"({"objects": [{"name": "World", "children": [{"name": "Car",
        "transform": {"rotation": [0, 90, 0]},
        "components": [{"type": "Rig", "target": "World/Car/Wheel", "route": ["World"]}],
        "children": [{"name": "Wheel"}]}]}]})"),
              "");
    SceneObject* car = SceneObject::find("World/Car");
    // Turns the car a further 90 degrees, from 90 to 180. The angles read from the file no longer
    // hold, so the writer must take them from the transform.
    car->transform().rotate(glm::vec3(0, 90, 0));
    // Car becomes the root of the written text, so "World/Car/Wheel" has to be shortened to
    // "Car/Wheel" to resolve there.
    const std::string text = engine::SceneWriter::writeObject(*car);
    EXPECT_NE(text.find("\"rotation\": [0, 180, 0]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"target\": \"Car/Wheel\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"route\": [\"World\"]"), std::string::npos) << text; // outside: left as is

    file("templates/Car.json", text);
    std::string error;
    engine::JsonNode doc;
    ASSERT_TRUE(engine::parseJson(text, "Car.json", doc, error)) << error;
    EXPECT_EQ(doc.find("name")->text, "Car");
}

} // namespace
} // namespace scene_test
