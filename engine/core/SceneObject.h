#pragma once
// A scene object: name, tag, layer, active flag, transform and components in order.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
struct TypeInfo;

class SceneObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~SceneObject() override;

    /// Creates an object in the loaded scene (or in the scene being built while a load runs).
    static SceneObject* create(const std::string& name, SceneObject* parent = nullptr);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // ---- activation ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // ---- hierarchy ----
    SceneObject* parent() const;
    void setParent(SceneObject* parent, bool keepWorld = true);
    int childCount() const { return transform_.childCount(); }
    SceneObject* child(int index) const;
    /// Direct child by name (first match), or a path "A/B" below this object.
    SceneObject* findChild(const std::string& pathOrName) const;
    /// "Root/Child/Object".
    std::string path() const;

    // ---- components ----
    const std::vector<Component*>& components() const { return componentView_; }
    template <class T> T* getComponent() const {
        for (Component* c : componentView_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (Component* c : componentView_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (includeInactive || c->sceneObject().activeInHierarchy())
                if (auto* t = c->sceneObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponent(const std::string& typeName) const;
    /// Adds a registered component type; null (and one log line) when `T` is not registered.
    template <class T> T* addComponent() { return static_cast<T*>(addComponent(typeid(T))); }
    Component* addComponent(const std::type_info& type);
    Component* addComponent(const TypeInfo& type);

    /// Calls `method` on every component of this object whose class registers it, in component order.
    /// Returns the number of components called; an unknown name is logged once per (object, name).
    int sendMessage(const std::string& method);
    int sendMessage(const std::string& method, const std::vector<struct Value>& args, bool logUnknown = true);

    // ---- lookups over the loaded scene and the persistent objects ----
    static SceneObject* find(const std::string& nameOrPath);
    static SceneObject* findWithTag(const std::string& tag);
    static std::vector<SceneObject*> findAllWithTag(const std::string& tag);
    /// Includes inactive objects.
    static SceneObject* findIncludingInactive(const std::string& nameOrPath);

    // ---- destruction ----
    /// Destroys the object and its children: at once for the engine (no more hooks, Refs read missing),
    /// memory at the end of the frame. With a delay, waits that many seconds of game time first.
    static void destroy(SceneObject* object, double delaySeconds = 0);
    bool isDestroyed() const { return destroyed_; }

    /// Keeps this root object (and its children) across scene loads.
    void keepAcrossScenes();
    bool persistent() const;
    Scene* scene() const { return scene_; }

    // ---- engine internals ----
    struct Internal;

private:
    friend struct Internal;
    friend class Transform;
    friend class Component;
    SceneObject();
    void onParentChanged();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> componentView_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    std::uint64_t sequence_ = 0;
    std::size_t storeIndex_ = 0; // position in the world's object store
};

/// Pre-order walk of the object and its descendants; `fn` returns false to stop.
template <class F> bool walk(SceneObject& root, F&& fn) {
    if (!fn(root)) return false;
    for (Transform* c : root.transform().children())
        if (!walk(c->sceneObject(), fn)) return false;
    return true;
}

} // namespace engine
