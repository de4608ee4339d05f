/*
 * Runs scenes that tests describe in code or as scene text through the engine's scene manager.
 * Each registration stores a builder under its name and hands the names to the manager as its
 * build list. A load then goes through the loader set in the constructor, which looks the builder
 * up and runs it, so a scene has to be registered before it is loaded.
 */
#include "tests/support/TestWorld.h"

#include "engine/anim/AnimationSystems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/scene_io/SceneReader.h"

#include <filesystem>

namespace testing_support {

TestWorld::TestWorld() {
    engine.reset();
    engine::registerEngineTypes();
    engine::installAnimationSystems(engine);
    engine::installAudioSystem(engine);
    engine::installPhysicsSystem(engine);
    scene("Test", [] {});
    // The loader captures `this`, so it must not outlive the world; the destructor clears it. An
    // unregistered name fails the load.
    engine::SceneManager::setLoader([this](const std::string& name) {
        auto it = builders_.find(name);
        if (it == builders_.end()) return false;
        return it->second();
    });
    engine::SceneManager::loadNow("Test");
}

TestWorld::~TestWorld() {
    engine.reset();
    engine::SceneManager::setLoader(nullptr);
    engine::SceneManager::setBuildList({});
}

engine::SceneObject* TestWorld::object(const std::string& name, engine::SceneObject* parent) {
    return engine::SceneObject::create(name, parent);
}

void TestWorld::scene(const std::string& name, std::function<void()> builder) {
    sceneChecked(name, [b = std::move(builder)] {
        b();
        return true;
    });
}

void TestWorld::sceneChecked(const std::string& name, std::function<bool()> builder) {
    // Registering a name again replaces its builder but keeps its place: A, B, A leaves the list
    // A, B.
    if (!builders_.count(name)) order_.push_back(name);
    builders_[name] = std::move(builder);
    updateBuildList();
}

std::string TestWorld::fixturePath(const std::string& file) {
    // Fixtures sit next to this support folder: tests/fixtures/.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / file).string();
}

bool TestWorld::loadSceneText(const std::string& name, const std::string& text, std::string* error) {
    // The builder keeps the `error` pointer, so the caller's string must live as long as this
    // scene can be loaded again.
    sceneChecked(
        name, [name, text, error] { return engine::SceneReader::buildScene(text, name + ".json", error); });
    return loadNow(name);
}

bool TestWorld::loadFixture(const std::string& file, std::string* error) {
    std::string text;
    if (!engine::SceneFiles::readFile(fixturePath(file), text)) {
        if (error) *error = "fixtures/" + file + ":1: cannot read the file";
        return false;
    }
    // Folders drop out of the name, so a/x.json and b/x.json both register as x.
    const std::string name = std::filesystem::path(file).stem().string();
    sceneChecked(name, [file, text, error] {
        return engine::SceneReader::buildScene(text, "fixtures/" + file, error);
    });
    return loadNow(name);
}

void TestWorld::updateBuildList() {
    engine::SceneManager::setBuildList(order_);
}

} // namespace testing_support
