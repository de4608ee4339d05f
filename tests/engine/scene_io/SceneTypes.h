/*
 * Supplies the component types and the world that the scene reader and writer tests load into. The
 * names listed in fields() and methods() are the ones scene text uses, and the fixture registers
 * the types before a test loads anything. Type registry, resource roots, probe log and Keeper's
 * statics are shared by the whole process, so the fixture's constructor sets them up afresh and
 * its destructor puts the resource roots back. Tests then work through file(), load() and get().
 */
#pragma once
// Components with a field of every registered kind, a test asset kind and a fixture world whose asset
// root is a fresh temporary directory.
#include "engine/core/Callbacks.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/core/Singleton.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/scene_io/Template.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace scene_test {

using engine::Ref;
using engine::SceneObject;

enum class Mode : std::uint8_t { Idle, Run, Stop };

// Adds nothing to Asset; its distinct type is what lets a test show that a template asset does not
// fit a Ref<Picture>.
class Picture : public engine::Asset {};

// A nested value with its own field list, used both alone and in a list. It holds a reference, so
// references must also be resolved below the component's top level.
struct Spot {
    glm::vec3 at{0};
    Ref<SceneObject> who;
    std::vector<int> marks;
    void fields(engine::FieldVisitor& v) {
        FIELD(v, at);
        FIELD(v, who);
        FIELD(v, marks);
    }
};

class Rig : public engine::Component {
  public:
    bool flag = false;
    int count = 0;
    long long serial = 0;
    float speed = 0;
    double big = 0;
    std::string label;
    Mode mode = Mode::Idle;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 v4{0};
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    glm::quat q{1, 0, 0, 0};
    engine::Color tint;
    engine::Rect area;
    Ref<SceneObject> target;
    Ref<Rig> peer;
    Ref<Picture> icon;
    Ref<engine::Template> spawn;
    std::vector<Ref<SceneObject>> route;
    std::vector<std::vector<float>> grid;
    Spot spot;
    std::vector<Spot> spots;
    engine::CallbackList onHit;
    engine::Event<> changed;

    // Left out of fields(), so a scene cannot set these two; they change only through the methods
    // below.
    int pings = 0;
    int last = 0;
    void ping() { ++pings; }
    void setLast(int v) { last = v; }
    void aim(Ref<SceneObject> at) { target = at; }

    void fields(engine::FieldVisitor& v) {
        FIELD(v, flag);
        FIELD(v, count);
        FIELD(v, serial);
        FIELD(v, speed);
        FIELD(v, big);
        FIELD(v, label);
        FIELD(v, mode);
        FIELD(v, v2);
        FIELD(v, v3);
        FIELD(v, v4);
        FIELD(v, q);
        FIELD(v, tint);
        FIELD(v, area);
        FIELD(v, target);
        FIELD(v, peer);
        FIELD(v, icon);
        FIELD(v, spawn);
        FIELD(v, route);
        FIELD(v, grid);
        FIELD(v, spot);
        FIELD(v, spots);
        FIELD(v, onHit);
        // Listed although a scene may not assign it: the reader answers a value here with "is an
        // event" and not with "no field".
        FIELD(v, changed);
    }
    // The three methods cover the argument forms an onHit entry can have here: none, an integer
    // and an object reference.
    static void methods(engine::MethodTable<Rig>& t) {
        METHOD(t, ping);
        METHOD(t, setLast);
        METHOD(t, aim);
    }
};

/// A manager kept across scenes: the first instance wins, a duplicate removes its own object.
class Keeper : public engine::Component {
  public:
    static Ref<Keeper> Instance;
    static inline int created = 0;
    void onCreate() override {
        // Returning here keeps a duplicate out of the count and out of the persistent scene.
        if (!engine::keepFirstInstance(this)) return;
        ++created;
        sceneObject().keepAcrossScenes();
    }
};
// Defined after the class, where Keeper is a complete type; inline lets several test files include
// this header.
inline Ref<Keeper> Keeper::Instance;

// Unrelated to Rig, so a reference to it cannot fit a Ref<Rig>.
class Other : public engine::Component {};

struct SceneFixture : ::testing::Test {
    SceneFixture() {
        auto& reg = engine::TypeRegistry::instance();
        reg.add<Rig>("Rig");
        reg.add<Keeper>("Keeper");
        reg.add<Other>("Other");
        probe::registerTypes();
        probe::calls.clear();
        Keeper::created = 0;
        Keeper::Instance.reset();
        engine::Resources::clear();
        engine::Resources::setRoots({dir.path.string()});
        engine::Resources::registerLoader<Picture>(
            "picture", [this](const std::string& path) -> std::unique_ptr<engine::Asset> {
                // Only the file's existence matters, so the empty Icon.png is enough. Null for a
                // missing file becomes the "not found" error.
                if (engine::Resources::findFile(path, {".png"}).empty()) return nullptr;
                return std::make_unique<Picture>();
            });
        file("2D/Icon.png", "");
    }
    ~SceneFixture() override {
        engine::Resources::clear();
        // Runs before the members are destroyed, so the shared roots stop naming the temporary
        // directory while it still exists.
        engine::Resources::setRoots({GUNRAIL_ASSET_DIR});
    }
    /// Writes a file under the temporary asset root.
    void file(const std::string& relative, const std::string& text) {
        const auto p = dir.path / relative;
        std::filesystem::create_directories(p.parent_path());
        services_test::writeText(p, text);
    }
    /// Loads a scene given as text; returns the reader's error ("" when it loaded).
    std::string load(const std::string& text, const std::string& name = "S") {
        std::string error;
        if (world.loadSceneText(name, text, &error)) return "";
        // A failure without a message must not come back as "", which callers read as success.
        return error.empty() ? "failed without a message" : error;
    }
    template <class T = Rig> T* get(const std::string& path) {
        SceneObject* o = SceneObject::findIncludingInactive(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Declared before the world, so it is destroyed after it.
    services_test::TempDir dir;
    testing_support::TestWorld world;
};

} // namespace scene_test
