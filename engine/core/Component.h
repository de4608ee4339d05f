#pragma once
// Base of every behaviour. A class overrides only the hooks it uses; registration detects which, and the
// frame loop keeps dense per-hook lists of live components, so a frame touches only components that
// have the hook and are enabled on an active object.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Contact;
struct TypeInfo;
class FieldVisitor;
struct Value;

/// Hooks dispatched from per-hook lists (the frequent ones and the application notifications).
enum class ListHook : int { Frame, PhysicsStep, LateFrame, DrawGui, AppPause, AppFocus, AppQuit, Count };

namespace HookBits {
enum : std::uint32_t {
    Frame = 1u << 0, PhysicsStep = 1u << 1, LateFrame = 1u << 2, DrawGui = 1u << 3, AppPause = 1u << 4,
    AppFocus = 1u << 5, AppQuit = 1u << 6, TriggerBegin = 1u << 7, TriggerStay = 1u << 8,
    TriggerEnd = 1u << 9, ContactBegin = 1u << 10, ContactStay = 1u << 11, ContactEnd = 1u << 12,
    PointerDown = 1u << 13, PointerUp = 1u << 14,
};
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // ---- hooks (override the ones you use) ----
    /// Once, when the component's object is first active (at scene load: before any onReady).
    virtual void onCreate() {}
    /// Each time the component becomes live (enabled on an active object).
    virtual void onEnabled() {}
    /// Once, before the component's first frame, physics step or contact callback.
    virtual void onReady() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onDrawGui() {}
    virtual void onTriggerBegin(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerEnd(Collider& /*other*/) {}
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onContactStay(const Contact& /*contact*/) {}
    virtual void onContactEnd(const Contact& /*contact*/) {}
    /// A pointer (or first touch) pressed / released over this object's collider.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onAppFocus(bool /*focused*/) {}
    virtual void onAppQuit() {}

    // ---- state ----
    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, on an object active in the hierarchy, created and not destroyed.
    bool isLive() const;
    bool isReady() const { return ready_; }
    bool isDestroyed() const { return destroyed_; }
    const TypeInfo& typeInfo() const { return *type_; }
    const std::string& typeName() const;
    /// "Type on Path/To/Object", for log lines.
    std::string describe() const;
    std::uint64_t creationOrder() const { return sequence_; }

    /// Registered fields of this component (the base visits `enabled`).
    void visitFields(FieldVisitor& v);

    // ---- calls by name ----
    /// Calls a registered method on this component. Returns false (and logs once) for an unknown name.
    bool invoke(const std::string& method);
    bool invoke(const std::string& method, const std::vector<Value>& args);
    bool invoke(const std::string& method, const std::vector<Value>& args, Value& result);
    bool hasMethod(const std::string& method) const;

    // ---- delayed calls (game time) ----
    void callLater(const std::string& method, double delay);
    void callRepeating(const std::string& method, double delay, double interval);
    void cancelCall(const std::string& method);
    void cancelAllCalls();
    bool isCallPending(const std::string& method) const;
    bool isCallPending() const;

    // ---- routines ----
    RoutineHandle startRoutine(Routine routine) { return engine::startRoutine(this, std::move(routine)); }
    /// Starts a registered routine by name with arguments.
    RoutineHandle startRoutine(const std::string& name);
    RoutineHandle startRoutine(const std::string& name, const std::vector<Value>& args);
    void stopRoutine(const std::string& name) { engine::stopRoutine(this, name); }
    void stopRoutine(RoutineHandle h) { engine::stopRoutine(h); }
    void stopAllRoutines() { engine::stopAllRoutines(this); }

    // ---- engine internals ----
    struct Internal;
    /// Called at once when the component is destroyed or its object is, before the end-of-frame hooks:
    /// engine components leave their systems here (colliders leave the physics world).
    virtual void onEngineDetach() {}

private:
    friend struct Internal;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t sequence_ = 0;
    int slots_[static_cast<int>(ListHook::Count)] = {-1, -1, -1, -1, -1, -1, -1};
    bool enabled_ = true;
    bool created_ = false;
    bool ready_ = false;
    bool enabledCalled_ = false; // onEnabled ran and onDisabled is owed
    bool queuedForStart_ = false;
    bool inLists_ = false;
    bool destroyed_ = false;
};

/// Destroys one component (two phases, like objects).
void destroyComponent(Component* component);

} // namespace engine
