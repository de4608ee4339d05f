/*
 * Gives tests a component whose hooks append "label.hook" strings to one list, which joined()
 * turns into a single line for comparing hook order across objects. Callbacks can be hung on four
 * of the hooks to act from inside them. registerTypes() adds the type to the registry, and make()
 * attaches a labelled probe to an object.
 */
#pragma once
// A component that records each hook it receives into a shared call log.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace probe {

// Shared by every probe and not emptied here, so a test that compares the whole log has to clear
// it first.
inline std::vector<std::string> calls;

inline std::string joined() {
    std::string out;
    for (auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

class Probe : public engine::Component {
public:
    std::string label = "p";
    std::function<void(Probe&)> onFrameDo, onCreateDo, onReadyDo, onPhysicsDo;
    int frames = 0;

    void note(const char* what) { calls.push_back(label + "." + what); }
    void onCreate() override {
        // Logged before the callback, so whatever the callback triggers appears after this entry.
        note("create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onEnabled() override { note("enabled"); }
    void onReady() override {
        note("ready");
        if (onReadyDo) onReadyDo(*this);
    }
    void onFrame() override {
        ++frames;
        note("frame");
        if (onFrameDo) onFrameDo(*this);
    }
    void onPhysicsStep() override {
        note("physics");
        if (onPhysicsDo) onPhysicsDo(*this);
    }
    void onLateFrame() override { note("late"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }

    void ping() { note("ping"); }
    int add(int a, int b) { return a + b; }
    static void methods(engine::MethodTable<Probe>& t) {
        METHOD(t, ping);
        METHOD(t, add);
    }
    void fields(engine::FieldVisitor& v) { FIELD(v, label); }
};

inline void registerTypes() { engine::TypeRegistry::instance().add<Probe>("Probe"); }

inline Probe* make(engine::SceneObject* o, const std::string& label) {
    auto* p = o->addComponent<Probe>();
    // Set only after addComponent returns, so a hook that ran inside that call is logged under the
    // default "p".
    p->label = label;
    return p;
}

} // namespace probe
