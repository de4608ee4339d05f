/*
 * Turns physics callbacks into readable text, so a test can check which hooks ran, on whom and in
 * what order. Each Recorder appends entries such as "r.triggerBegin(Ball)" to one list shared by
 * all of them, and tests search it by exact text. Nothing here empties that list, so a test that
 * needs a fresh start has to clear it.
 */
#pragma once
// A component that writes every trigger and contact hook it receives into a shared log, for the
// physics component tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace physics_test {

inline std::vector<std::string> events;

inline int count(const std::string& entry) {
    int n = 0;
    for (auto& e : events)
        n += e == entry;
    return n;
}

class Recorder : public engine::Component {
  public:
    std::string label = "r";
    engine::Contact lastContact;
    /// Runs after each recorded hook (a handler that destroys or disables something).
    std::function<void(Recorder&, const std::string&)> then;

    void onReady() override { events.push_back(label + ".ready"); }
    void onTriggerBegin(engine::Collider& o) override { note("triggerBegin", o); }
    void onTriggerStay(engine::Collider& o) override { note("triggerStay", o); }
    void onTriggerEnd(engine::Collider& o) override { note("triggerEnd", o); }
    void onContactBegin(const engine::Contact& c) override { noteContact("contactBegin", c); }
    void onContactStay(const engine::Contact& c) override { noteContact("contactStay", c); }
    void onContactEnd(const engine::Contact& c) override { noteContact("contactEnd", c); }

  private:
    void note(const char* hook, engine::Collider& other) {
        const std::string e = label + "." + hook + "(" + other.sceneObject().name + ")";
        events.push_back(e);
        // Runs last, after the entry is stored, and no member is touched afterwards, so the
        // handler may destroy this component's object.
        if (then) then(*this, hook);
    }
    void noteContact(const char* hook, const engine::Contact& c) {
        lastContact = c;
        // The other object can be null, in which case the entry shows "?" instead of a name.
        const engine::SceneObject* o = c.object.get();
        events.push_back(label + "." + hook + "(" + (o ? o->name : std::string("?")) + ")");
        if (then) then(*this, hook);
    }
};

inline void registerTypes() {
    engine::TypeRegistry::instance().add<Recorder>("PhysicsTestRecorder");
}

inline Recorder* record(engine::SceneObject* o, const std::string& label) {
    auto* r = o->addComponent<Recorder>();
    // Set after the component is added, so anything logged during addComponent would still carry
    // the default "r".
    r->label = label;
    return r;
}

} // namespace physics_test
