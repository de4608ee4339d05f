#pragma once
// A tiny world for tests: builds objects and components in code in a few lines, steps frames or
// seconds on the fixed step, and captures the log.
#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <map>
#include <string>

namespace testing_support {

class TestWorld {
  public:
    /// Starts on an empty scene named "Test"; `scenes` adds more buildable scenes by name.
    TestWorld();
    ~TestWorld();

    engine::SceneObject* object(const std::string& name, engine::SceneObject* parent = nullptr);
    template <class T> T* add(engine::SceneObject* o) {
        auto* c = o->addComponent<T>();
        return c;
    }
    /// Registers a scene built by `builder` (it creates the scene's objects).
    void scene(const std::string& name, std::function<void()> builder);
    /// Loads a registered scene now (outside a frame).
    bool loadNow(const std::string& name) { return engine::SceneManager::loadNow(name); }
    /// Registers tests/fixtures/<file> (a scene file) as the scene <file without .json> and loads it now.
    /// False when it fails to build; `error` then holds the reader's `file:line: message`.
    bool loadFixture(const std::string& file, std::string* error = nullptr);
    /// Registers scene file text as a scene (named `name`, reported as "<name>.json") and loads it now.
    bool loadSceneText(const std::string& name, const std::string& text, std::string* error = nullptr);
    /// Full path of a fixture file.
    static std::string fixturePath(const std::string& file);

    void frame(int count = 1) { engine.runFrames(static_cast<std::uint64_t>(count)); }
    void seconds(double s) { engine.runSeconds(s); }

    engine::Engine engine;
    LogCapture log;

  private:
    void updateBuildList();
    void sceneChecked(const std::string& name, std::function<bool()> builder);
    std::map<std::string, std::function<bool()>> builders_;
    std::vector<std::string> order_;
};

} // namespace testing_support
