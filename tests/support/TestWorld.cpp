#include "tests/support/TestWorld.h"

#include "engine/anim/AnimationSystems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineTypes.h"
#include "engine/physics/PhysicsSystem.h"

namespace testing_support {

TestWorld::TestWorld() {
    engine.reset();
    engine::registerEngineTypes();
    engine::installAnimationSystems(engine);
    engine::installAudioSystem(engine);
    engine::installPhysicsSystem(engine);
    scene("Test", [] {});
    engine::SceneManager::setLoader([this](const std::string& name) {
        auto it = builders_.find(name);
        if (it == builders_.end()) return false;
        it->second();
        return true;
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
    if (!builders_.count(name)) order_.push_back(name);
    builders_[name] = std::move(builder);
    updateBuildList();
}

void TestWorld::updateBuildList() { engine::SceneManager::setBuildList(order_); }

} // namespace testing_support
