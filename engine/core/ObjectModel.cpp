// The object model: objects, components, activation, destruction, lookups and scene loading.
#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <set>

namespace engine {
namespace detail {

World& world() {
    static World w;
    return w;
}

namespace {
// Only the persistent and the active scene count as live. Objects in the staging scene therefore
// stay inactive, and get no hooks, while a load is still building them.
bool sceneLive(const Scene* s) {
    const World& w = world();
    return s && (s == &w.persistent || s == w.active.get());
}

constexpr int kHookCount = static_cast<int>(ListHook::Count);
// Position h holds the type bit that decides whether a component joins world().lists[h], so the
// order here must match ListHook.
constexpr std::uint32_t kListBits[kHookCount] = {HookBits::Frame,    HookBits::PhysicsStep, HookBits::LateFrame,
                                                 HookBits::DrawGui,  HookBits::AppPause,    HookBits::AppFocus,
                                                 HookBits::AppQuit};
} // namespace

} // namespace detail

using detail::world;

// ---- component internals ----
struct Component::Internal {
    static int& slot(Component* c, int hook) { return c->slots_[hook]; }

    // inLists_ makes adding and removing idempotent. Without it a component could be put in a hook
    // list twice while its slot remembers just one position.
    static void addToLists(Component* c) {
        if (c->inLists_) return;
        c->inLists_ = true;
        for (int h = 0; h < detail::kHookCount; ++h)
            if (c->type_->hooks & detail::kListBits[h]) world().lists[h].add(c, h);
    }
    static void removeFromLists(Component* c) {
        if (!c->inLists_) return;
        c->inLists_ = false;
        for (int h = 0; h < detail::kHookCount; ++h)
            if (c->type_->hooks & detail::kListBits[h]) world().lists[h].remove(c, h);
    }
    static void queueStart(Component* c) {
        if (c->queuedForStart_) return;
        c->queuedForStart_ = true;
        world().startQueue.push_back(c);
    }
    // Brings a component up in stages: onCreate once in its life, onEnabled on each switch to
    // enabled, then the start queue, or the hook lists if onReady has already run. Each flag is
    // set before its callback, so a callback that toggles the component or its object re-enters
    // with correct state and does not repeat a hook.
    static void activate(Component* c) {
        if (c->destroyed_) return;
        SceneObject& o = *c->object_;
        if (!c->created_) {
            c->created_ = true;
            guarded(c, "onCreate", [c] { c->onCreate(); });
            // onCreate may have destroyed the component or deactivated its object; onEnabled must
            // not follow then.
            if (c->destroyed_ || !o.activeInHierarchy()) return;
        }
        if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            guarded(c, "onEnabled", [c] { c->onEnabled(); });
            if (!c->isLive()) return;
            // A component that is not ready stays out of the hook lists until runStartPass() has
            // called onReady, so no list hook reaches it earlier.
            if (!c->ready_) queueStart(c);
            else addToLists(c);
        }
    }
    // Runs onDisabled only to balance an earlier onEnabled. An entry in the start queue is left
    // there; runStartPass() skips it because the component is no longer live.
    static void deactivate(Component* c) {
        if (!c->enabledCalled_) return;
        c->enabledCalled_ = false;
        removeFromLists(c);
        guarded(c, "onDisabled", [c] { c->onDisabled(); });
    }
    /// First phase of destruction: no more hooks, handle released, out of every system.
    static void detach(Component* c) {
        if (c->destroyed_) return;
        // Set first so that a destroy request made from onEngineDetach finds the component already
        // destroyed and returns.
        c->destroyed_ = true;
        removeFromLists(c);
        engine::stopAllRoutines(c);
        DelayedCalls::cancelAll(c);
        guarded(c, "onEngineDetach", [c] { c->onEngineDetach(); });
        // Released last, so handles to the component still resolve during onEngineDetach.
        c->releaseHandle();
    }
    /// Second phase: the end-of-frame hooks.
    static void finish(Component* c) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded(c, "onDisabled", [c] { c->onDisabled(); });
        }
        if (c->created_) guarded(c, "onDestroyed", [c] { c->onDestroyed(); });
        // The component is about to be freed, so a pointer left in the start queue would dangle.
        if (c->queuedForStart_) {
            auto& q = world().startQueue;
            q.erase(std::find(q.begin(), q.end(), c));
            c->queuedForStart_ = false;
        }
    }
    static void markReady(Component* c) { c->ready_ = true; }
    static void clearQueued(Component* c) { c->queuedForStart_ = false; }
    static void setup(Component* c, SceneObject* o, const TypeInfo* t) {
        c->object_ = o;
        c->type_ = t;
        // Objects, components and delayed destroys draw from one counter, so a lower number means
        // created or requested earlier.
        c->sequence_ = world().nextSequence++;
    }
};

namespace detail {
// ---- hook lists ----
void HookList::add(Component* c, int hook) {
    pending_.push_back(c);
    Component::Internal::slot(c, hook) = -2;
}

void HookList::remove(Component* c, int hook) {
    int& slot = Component::Internal::slot(c, hook);
    if (slot >= 0) {
        // Nulling the entry instead of erasing it keeps the indexes stored in the other
        // components' slots correct until flush() closes the gap.
        items_[static_cast<std::size_t>(slot)] = nullptr;
        holes_ = true;
    } else if (slot == -2) {
        pending_.erase(std::find(pending_.begin(), pending_.end(), c));
    }
    slot = -1;
}

// Applies the removals and additions gathered since the last flush while keeping items_ sorted by
// creation order. With items 2, 5, 9, where 5 was removed, and pending 7, 3, it compacts to 2, 9,
// sorts the pending part to 3, 7 and merges to 2, 3, 7, 9.
void HookList::flush(int hook) {
    if (!holes_ && pending_.empty()) return;
    if (holes_) std::erase(items_, nullptr);
    holes_ = false;
    if (!pending_.empty()) {
        auto byCreation = [](const Component* a, const Component* b) { return a->creationOrder() < b->creationOrder(); };
        std::sort(pending_.begin(), pending_.end(), byCreation);
        const std::size_t mid = items_.size();
        items_.insert(items_.end(), pending_.begin(), pending_.end());
        pending_.clear();
        std::inplace_merge(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(mid), items_.end(), byCreation);
    }
    // Compaction and merging move entries, so the slots are numbered again; a stale slot would
    // make remove() null the wrong component.
    for (std::size_t i = 0; i < items_.size(); ++i) Component::Internal::slot(items_[i], hook) = static_cast<int>(i);
}

void addToLists(Component* c) { Component::Internal::addToLists(c); }
void removeFromLists(Component* c) { Component::Internal::removeFromLists(c); }

} // namespace detail

bool isSceneObject(Object* object) { return dynamic_cast<SceneObject*>(object) != nullptr; }

// Tree-level work behind the public methods and the lifecycle passes: spreading the active state,
// moving subtrees between scenes, and destruction in two phases, destroyNow() at the request and
// finishAndFree() from the destroy queue.
struct SceneObject::Internal {
    // An object is active when its parent is, its own flag is on, it is not destroyed and its
    // scene is live. If the result does not change, the walk stops here, because the children
    // depend on this object only through that result.
    static void applyActive(SceneObject& o, bool parentActive) {
        const bool want = parentActive && o.activeSelf_ && !o.destroyed_ && detail::sceneLive(o.scene_);
        if (want == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = want;
        // Walks by index because a hook may add components and reallocate the vector. A component
        // added that way was already activated by addComponent(), and its flags make the second
        // activate() harmless.
        for (std::size_t i = 0; i < o.componentView_.size(); ++i) {
            Component* c = o.componentView_[i];
            if (want) {
                // A hook has deactivated the object again; the nested call has already taken its
                // components down, so the rest must not be activated.
                if (!o.activeInHierarchy_) break;
                Component::Internal::activate(c);
            } else {
                // Routines end when the object goes inactive. Component::setEnabled(false) calls
                // deactivate() without this step.
                engine::stopAllRoutines(c);
                Component::Internal::deactivate(c);
            }
        }
        // A copy, because hooks may reparent or destroy children during the loop. The current
        // state is passed on instead of want, since a hook may have changed it.
        const std::vector<Transform*> kids = o.transform_.children();
        for (Transform* k : kids)
            if (!k->sceneObject().destroyed_) applyActive(k->sceneObject(), o.activeInHierarchy_);
    }
    // A root has no parent to wait for, so it is treated as having an active one.
    static void refresh(SceneObject& o) {
        const SceneObject* p = o.parent();
        applyActive(o, p ? p->activeInHierarchy_ : true);
    }
    static void collect(SceneObject& o, std::vector<SceneObject*>& out) {
        out.push_back(&o);
        for (Transform* k : o.transform_.children()) collect(k->sceneObject(), out);
    }
    static void removeFromRoots(SceneObject& o) {
        if (!o.scene_) return;
        auto& roots = o.scene_->roots_;
        auto it = std::find(roots.begin(), roots.end(), &o);
        if (it != roots.end()) roots.erase(it);
    }
    static void setScene(SceneObject& o, Scene* s) {
        o.scene_ = s;
        for (Transform* k : o.transform_.children()) setScene(k->sceneObject(), s);
    }
    // First phase for a whole subtree: mark, detach, release handles, unlink, queue. Only the top
    // object is queued; its descendants stay attached to it, and finishAndFree() collects them
    // again. The memory stays valid until then.
    static void destroyNow(SceneObject* o) {
        if (!o || o->destroyed_) return;
        std::vector<SceneObject*> all;
        collect(*o, all);
        // The whole subtree is marked before any component is detached, so an onEngineDetach that
        // destroys another object of the subtree returns early instead of queueing it a second
        // time.
        for (SceneObject* x : all) x->destroyed_ = true;
        for (SceneObject* x : all) {
            for (Component* c : x->componentView_) Component::Internal::detach(c);
            x->releaseHandle();
        }
        // Leave the parent's child list (or the scene's roots) at once so that child indexes and
        // lookups never see a dead object.
        if (Transform* p = o->transform_.parent()) {
            p->detachChild(&o->transform_);
            o->transform_.parent_ = nullptr;
        } else {
            removeFromRoots(*o);
        }
        world().destroyedObjects.push_back(o);
    }
    static void freeComponent(Component* c) {
        // The owner is fetched first because erasing from components_ deletes c.
        SceneObject& o = c->sceneObject();
        std::erase(o.componentView_, c);
        std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Runs the end hooks of the whole subtree before freeing any of it, so onDestroyed can still
    // reach the other objects of the subtree.
    static void finishAndFree(SceneObject* root) {
        std::vector<SceneObject*> all;
        collect(*root, all);
        for (SceneObject* x : all)
            for (std::size_t i = 0; i < x->componentView_.size(); ++i)
                Component::Internal::finish(x->componentView_[i]);
        auto& store = world().objects;
        for (SceneObject* x : all) {
            const std::size_t i = x->storeIndex_;
            if (i < store.size() && store[i].get() == x) {
                // Constant-time removal: the last object takes the freed place. With five objects,
                // freeing index 1 moves the one at 4 to 1, and its storeIndex_ must follow or its
                // own removal would miss. The store is therefore not in creation order.
                std::swap(store[i], store.back());
                store[i]->storeIndex_ = i;
                store.pop_back();
            }
        }
    }
};

// ---- Component ----
Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

bool Component::isLive() const {
    return enabled_ && created_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (destroyed_ || enabled_ == on) return;
    enabled_ = on;
    // On an inactive object, or before onCreate, only the flag is stored; activate() reads it when
    // the object becomes active.
    if (!object_->activeInHierarchy() || !created_) return;
    if (on) Internal::activate(this);
    else Internal::deactivate(this);
}

const std::string& Component::typeName() const { return type_->name; }

std::string Component::describe() const {
    return type_->name + " on " + (object_ ? object_->path() : std::string("(no object)"));
}

void Component::visitFields(FieldVisitor& v) {
    FIELD_AS(v, "enabled", enabled_);
    if (type_ && type_->visitFields) type_->visitFields(*this, v);
}

namespace {
std::set<std::pair<std::string, std::string>>& loggedUnknown() {
    static std::set<std::pair<std::string, std::string>> s;
    return s;
}
// Warns once per pair for the life of the process. Callers choose how wide a pair is: the type
// name for a missing method, the component's description for unfit arguments, the object's number
// for an unanswered message.
void logUnknownOnce(const std::string& who, const std::string& method, const std::string& message) {
    if (loggedUnknown().insert({who, method}).second) Log::warn(message);
}
} // namespace

bool Component::hasMethod(const std::string& method) const { return type_ && type_->findMethod(method); }

bool Component::invoke(const std::string& method) {
    return invoke(method, std::vector<Value>{});
}

bool Component::invoke(const std::string& method, const std::vector<Value>& args) {
    Value ignored;
    return invoke(method, args, ignored);
}

// Returns false when the method is missing or its arguments do not fit. converted starts as true,
// so a method that throws still counts as called; guarded() reports the exception.
bool Component::invoke(const std::string& method, const std::vector<Value>& args, Value& result) {
    const MethodInfo* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m) {
        logUnknownOnce(typeName(), method, str(typeName(), " has no method \"", method, "\" (on ", describe(), ")"));
        return false;
    }
    if (m->isRoutine) {
        // A routine called by name is started; it may finish at once, which is still a successful call.
        startRoutine(method, args);
        return true;
    }
    bool converted = true;
    guarded(this, method.c_str(), [&] { converted = m->call(*this, args, result); });
    if (!converted)
        logUnknownOnce(describe(), method + "#args", str("arguments do not fit ", typeName(), ".", method));
    return converted;
}

RoutineHandle Component::startRoutine(const std::string& name) {
    return startRoutine(name, std::vector<Value>{});
}

RoutineHandle Component::startRoutine(const std::string& name, const std::vector<Value>& args) {
    const MethodInfo* m = type_ ? type_->findMethod(name) : nullptr;
    if (!m || !m->isRoutine) {
        logUnknownOnce(typeName(), name, str(typeName(), " has no routine \"", name, "\" (on ", describe(), ")"));
        return {};
    }
    Routine r;
    // Starts as false, unlike in invoke(), so that an exception while creating the routine gives
    // an empty handle and nothing is started.
    bool ok = false;
    guarded(this, name.c_str(), [&] { ok = m->start(*this, args, r); });
    if (!ok) return {};
    return engine::startRoutine(this, std::move(r), m->name.c_str());
}

void Component::callLater(const std::string& method, double delay) { DelayedCalls::callLater(this, method, delay); }
void Component::callRepeating(const std::string& method, double delay, double interval) {
    DelayedCalls::callRepeating(this, method, delay, interval);
}
void Component::cancelCall(const std::string& method) { DelayedCalls::cancel(this, method); }
void Component::cancelAllCalls() { DelayedCalls::cancelAll(this); }
bool Component::isCallPending(const std::string& method) const { return DelayedCalls::isPending(this, method); }
bool Component::isCallPending() const { return DelayedCalls::isPending(this, std::string()); }

// Hooks and handle end at once, but onDisabled, onDestroyed and the freeing wait for
// processDestroyQueue(), so the pointer stays valid until then.
void destroyComponent(Component* c) {
    if (!c || c->isDestroyed()) return;
    Component::Internal::detach(c);
    world().destroyedComponents.push_back(c);
}

// ---- SceneObject ----
SceneObject::SceneObject() : transform_(*this) {}
SceneObject::~SceneObject() = default;

// The world's store owns the object; the returned pointer does not. During a load new objects go
// to the staging scene, otherwise to the active one, which is made if absent. A parent's scene
// takes precedence over both.
SceneObject* SceneObject::create(const std::string& name, SceneObject* parent) {
    auto& w = world();
    Scene* scene = w.staging ? w.staging.get() : nullptr;
    if (!scene) {
        if (!w.active) w.active = std::make_unique<Scene>();
        scene = w.active.get();
    }
    std::unique_ptr<SceneObject> obj(new SceneObject());
    SceneObject* raw = obj.get();
    raw->name = name;
    raw->sequence_ = w.nextSequence++;
    raw->storeIndex_ = w.objects.size();
    w.objects.push_back(std::move(obj));
    // With a destroyed parent the new object becomes a root instead of joining a subtree that is
    // about to be freed.
    if (parent && !parent->destroyed_) {
        raw->scene_ = parent->scene_;
        raw->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&raw->transform_);
    } else {
        raw->scene_ = scene;
        scene->roots_.push_back(raw);
    }
    Internal::refresh(*raw);
    return raw;
}

void SceneObject::setActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    Internal::refresh(*this);
}

SceneObject* SceneObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->sceneObject() : nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (destroyed_ || (parent && parent->destroyed_)) return;
    transform_.setParent(parent ? &parent->transform_ : nullptr, keepWorld);
}

// Brings roots, scene and active state in line with the transform's new parent. A child takes over
// its parent's scene for its whole subtree; an object that loses its parent stays in its scene and
// becomes a root there.
void SceneObject::onParentChanged() {
    if (SceneObject* p = parent()) {
        // Must come before setScene(), because it searches the roots of the scene the object still
        // points to.
        Internal::removeFromRoots(*this);
        Internal::setScene(*this, p->scene_);
    } else if (scene_) {
        auto& roots = scene_->roots_;
        if (std::find(roots.begin(), roots.end(), this) == roots.end()) roots.push_back(this);
    }
    Internal::refresh(*this);
}

SceneObject* SceneObject::child(int index) const {
    Transform* t = transform_.child(index);
    return t ? &t->sceneObject() : nullptr;
}

SceneObject* SceneObject::findChild(const std::string& pathOrName) const {
    Transform* t = transform_.find(pathOrName);
    return t ? &t->sceneObject() : nullptr;
}

std::string SceneObject::path() const {
    std::string p = name;
    for (const SceneObject* o = parent(); o; o = o->parent()) p = o->name + "/" + p;
    return p;
}

Component* SceneObject::getComponent(const std::string& typeName) const {
    // Destroyed components stay in the view until processDestroyQueue() frees them, so they are
    // skipped here.
    for (Component* c : componentView_)
        if (!c->isDestroyed() && c->typeName() == typeName) return c;
    return nullptr;
}

Component* SceneObject::addComponent(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) {
        Log::error(str("cannot add an unregistered component type to ", path()));
        return nullptr;
    }
    return addComponent(*info);
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (destroyed_) return nullptr;
    std::unique_ptr<Component> c(type.create());
    Component* raw = c.get();
    Component::Internal::setup(raw, this, &type);
    components_.push_back(std::move(c));
    componentView_.push_back(raw);
    // On an active object onCreate and onEnabled run before this returns, while onReady waits for
    // runStartPass(). On an inactive one no hook runs yet.
    if (activeInHierarchy_) Component::Internal::activate(raw);
    return raw;
}

int SceneObject::sendMessage(const std::string& method) {
    return sendMessage(method, std::vector<Value>{});
}

// Returns how many components have the method, including those whose arguments did not fit or that
// threw.
int SceneObject::sendMessage(const std::string& method, const std::vector<Value>& args, bool logUnknown) {
    int called = 0;
    // A copy, because a called method may add components; those do not get this message.
    const std::vector<Component*> comps = componentView_;
    for (Component* c : comps) {
        if (c->isDestroyed() || !c->hasMethod(method)) continue;
        ++called;
        c->invoke(method, args);
    }
    if (called == 0 && logUnknown)
        logUnknownOnce(str("object#", sequence_), method, str("no component of ", path(), " has a method \"", method, "\""));
    return called;
}

namespace {
// Returns the first match, looking in the persistent scene before the active one. Returning false
// from the visitor ends the walk. Objects in the staging scene are not found.
template <class F> SceneObject* findFirst(F&& match) {
    auto& w = world();
    SceneObject* found = nullptr;
    auto visit = [&](const Scene& s) {
        for (SceneObject* r : s.roots()) {
            walk(*r, [&](SceneObject& o) {
                if (!o.isDestroyed() && match(o)) found = &o;
                return found == nullptr;
            });
            if (found) return;
        }
    };
    visit(w.persistent);
    if (!found && w.active) visit(*w.active);
    return found;
}

// The first segment must name a root and the rest is looked up below it: "A/B/C" searches the
// roots named A for "B/C". If one such root lacks the child, the next root of that name is tried.
SceneObject* findByPath(const std::string& path, bool activeOnly) {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    auto& w = world();
    for (const Scene* s : {static_cast<const Scene*>(&w.persistent), static_cast<const Scene*>(w.active.get())}) {
        if (!s) continue;
        for (SceneObject* r : s->roots()) {
            if (r->isDestroyed() || r->name != rootName) continue;
            SceneObject* o = slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
            if (o && (!activeOnly || o->activeInHierarchy())) return o;
        }
    }
    return nullptr;
}
} // namespace

SceneObject* SceneObject::find(const std::string& nameOrPath) {
    // Paths find inactive objects too; plain names only active ones.
    if (nameOrPath.find('/') != std::string::npos) return findByPath(nameOrPath, false);
    return findFirst([&](SceneObject& o) { return o.activeInHierarchy() && o.name == nameOrPath; });
}

SceneObject* SceneObject::findIncludingInactive(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) return findByPath(nameOrPath, false);
    return findFirst([&](SceneObject& o) { return o.name == nameOrPath; });
}

SceneObject* SceneObject::findWithTag(const std::string& tag) {
    return findFirst([&](SceneObject& o) { return o.activeInHierarchy() && o.tag == tag; });
}

std::vector<SceneObject*> SceneObject::findAllWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    findFirst([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
        // Never reporting a match makes findFirst() visit both scenes completely.
        return false;
    });
    return out;
}

void SceneObject::destroy(SceneObject* object, double delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0) {
        auto& w = world();
        // Stores a handle instead of the pointer, so an object that is destroyed before the time
        // is up resolves to null and is skipped.
        w.delayedDestroys.push_back({Time::gameTime() + delaySeconds, w.nextSequence++, object->handle(), {}});
        return;
    }
    Internal::destroyNow(object);
}

// Moves the whole tree, not just this object, because a subtree belongs to one scene. Called on an
// object still in staging, it makes that tree live, so its hooks run during the final refresh.
void SceneObject::keepAcrossScenes() {
    if (destroyed_) return;
    SceneObject* root = &transform_.root()->sceneObject();
    auto& w = world();
    if (root->scene_ == &w.persistent) return;
    Internal::removeFromRoots(*root);
    Internal::setScene(*root, &w.persistent);
    w.persistent.roots_.push_back(root);
    Internal::refresh(*root);
}

bool SceneObject::persistent() const { return scene_ == &world().persistent; }

// ---- lifecycle passes ----
namespace detail {

void refreshActive(SceneObject& object) { SceneObject::Internal::refresh(object); }

// Calls onReady in creation order and then admits components to the hook lists. Components queued
// by an onReady are started in the same pass, as the loop runs until the queue is empty.
void runStartPass() {
    auto& q = world().startQueue;
    while (!q.empty()) {
        std::vector<Component*> batch;
        batch.swap(q);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Component* a, const Component* b) { return a->creationOrder() < b->creationOrder(); });
        // Cleared for the whole batch before any onReady, because these components are no longer
        // in the queue: finish() would search for them there, and activate() could not queue them
        // again.
        for (Component* c : batch) Component::Internal::clearQueued(c);
        for (Component* c : batch) {
            // A component that is disabled or inactive now loses its place but is still not ready,
            // so activate() queues it again later.
            if (c->isDestroyed() || c->isReady() || !c->isLive()) continue;
            // Set before the call, so onReady runs once even if it throws, and a re-enable from
            // inside it goes to the hook lists instead of the queue.
            Component::Internal::markReady(c);
            guarded(c, "onReady", [c] { c->onReady(); });
            if (c->isLive()) Component::Internal::addToLists(c);
        }
    }
}

void processDelayedDestroys() {
    auto& w = world();
    if (w.delayedDestroys.empty()) return;
    const double now = Time::gameTime();
    std::vector<DelayedDestroy> due;
    // Due entries are moved out before any is destroyed, since onEngineDetach may request further
    // delayed destroys and change the vector. A delay of 2 requested at game time 10 is due at 12
    // and runs in the first pass where the time is at least 12.
    std::erase_if(w.delayedDestroys, [&](const DelayedDestroy& d) {
        if (d.due > now) return false;
        due.push_back(d);
        return true;
    });
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (auto& d : due) {
        if (!d.component.isNull()) {
            destroyComponent(static_cast<Component*>(resolveHandle(d.component.index, d.component.generation)));
        } else if (void* p = resolveHandle(d.object.index, d.object.generation)) {
            SceneObject::destroy(static_cast<SceneObject*>(p));
        }
    }
}

void processDestroyQueue() {
    auto& w = world();
    // End hooks may destroy more, so this repeats until both queues are empty.
    while (!w.destroyedObjects.empty() || !w.destroyedComponents.empty()) {
        std::vector<Component*> comps;
        comps.swap(w.destroyedComponents);
        for (Component* c : comps) {
            Component::Internal::finish(c);
            SceneObject::Internal::freeComponent(c);
        }
        std::vector<SceneObject*> objs;
        objs.swap(w.destroyedObjects);
        for (SceneObject* o : objs) SceneObject::Internal::finishAndFree(o);
    }
}

} // namespace detail

// ---- scenes ----
namespace {
bool inBuildList(const std::string& name) {
    auto& b = world().buildList;
    return std::find(b.begin(), b.end(), name) != b.end();
}
void logUnknownScene(const std::string& what) {
    auto& w = world();
    if (std::find(w.unknownScenesLogged.begin(), w.unknownScenesLogged.end(), what) != w.unknownScenesLogged.end())
        return;
    w.unknownScenesLogged.push_back(what);
    Log::warn(str("scene ", what, " is not in the build list; load ignored"));
}
// The first request of a frame wins. In later frames a waiting immediate load stands, but a
// waiting async one is replaced: async A from frame 5, if still pending, gives way to a load of B
// in frame 6.
void queueLoad(const std::string& name, bool async) {
    auto& w = world();
    const std::uint64_t frame = Time::frameCount();
    if (w.hasPending && w.pendingFrame == frame) {
        if (w.pendingLoad != name || w.pendingIsAsync != async)
            Log::info(str("load of \"", name, "\" dropped: \"", w.pendingLoad, "\" was requested first this frame"));
        return;
    }
    if (w.hasPending && !w.pendingIsAsync) return; // an immediate load from an earlier frame stands
    w.hasPending = true;
    w.pendingLoad = name;
    w.pendingIsAsync = async;
    w.pendingFrame = frame;
}
} // namespace

void SceneManager::setBuildList(std::vector<std::string> names) { world().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return world().buildList; }
int SceneManager::buildIndexOf(const std::string& name) {
    auto& b = world().buildList;
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}
void SceneManager::setLoader(Loader loader) { world().loader = std::move(loader); }

void SceneManager::load(const std::string& name) {
    if (!inBuildList(name)) return logUnknownScene("\"" + name + "\"");
    queueLoad(name, false);
}

void SceneManager::load(int buildIndex) {
    auto& b = world().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) return logUnknownScene(str("index ", buildIndex));
    queueLoad(b[static_cast<std::size_t>(buildIndex)], false);
}

void SceneManager::loadAsync(const std::string& name) {
    if (!inBuildList(name)) return logUnknownScene("\"" + name + "\"");
    queueLoad(name, true);
}

bool SceneManager::isLoadPending() { return world().hasPending; }

const Scene& SceneManager::active() {
    auto& w = world();
    if (!w.active) w.active = std::make_unique<Scene>();
    return *w.active;
}
const std::string& SceneManager::activeName() { return active().name; }
int SceneManager::activeBuildIndex() { return active().buildIndex; }
const Scene& SceneManager::persistent() { return world().persistent; }

bool SceneManager::performPendingLoad() {
    auto& w = world();
    if (!w.hasPending) return false;
    // An async load waits for a later frame than its request; after that it runs through the same
    // loadNow() as an immediate one.
    if (w.pendingIsAsync && w.pendingFrame == Time::frameCount()) return false;
    // Cleared first, so a load requested by a hook during loadNow() is still pending afterwards.
    w.hasPending = false;
    return loadNow(w.pendingLoad);
}

// Builds the new scene in staging while the old one stays active, and replaces the old one only if
// the loader succeeds, so a loader that returns false leaves the active scene in place.
bool SceneManager::loadNow(const std::string& name) {
    auto& w = world();
    if (!w.loader) {
        Log::error(str("no scene loader; cannot load \"", name, "\""));
        return false;
    }
    auto staged = std::make_unique<Scene>();
    staged->name = name;
    staged->buildIndex = buildIndexOf(name);
    w.staging = std::move(staged);
    bool ok = false;
    try {
        ok = w.loader(name);
    } catch (const std::exception& e) {
        Log::error(str("loading \"", name, "\" failed: ", e.what()));
    }
    // Staging is emptied before any end hooks run, so objects created by those hooks do not end up
    // in the new scene.
    std::unique_ptr<Scene> built = std::move(w.staging);
    if (!ok) {
        // Nothing of a failed scene stays; its objects were never activated, so they get no hooks.
        const std::vector<SceneObject*> roots = built->roots();
        for (SceneObject* r : roots) SceneObject::destroy(r);
        detail::processDestroyQueue();
        return false;
    }
    // Replace the old scene: its objects get their end hooks now, then the new scene starts.
    if (w.active) {
        // Repeats because onDestroyed may create new objects in the old scene; the limit of 8
        // keeps a hook that does so every time from looping without end.
        for (int guard = 0; guard < 8 && !w.active->roots().empty(); ++guard) {
            const std::vector<SceneObject*> roots = w.active->roots();
            for (SceneObject* r : roots) SceneObject::destroy(r);
            detail::processDestroyQueue();
        }
    }
    // From here the new scene counts as live, so the refresh below can activate its objects;
    // before this assignment it would leave them inactive.
    w.active = std::move(built);
    Time::state().sceneStart = Time::gameTime();
    const std::vector<SceneObject*> roots = w.active->roots();
    // A hook of an earlier root may have destroyed a later one.
    for (SceneObject* r : roots)
        if (!r->isDestroyed()) detail::refreshActive(*r);
    return true;
}

void SceneManager::clearAll() {
    auto& w = world();
    for (Scene* s : {&w.persistent, w.active.get()}) {
        if (!s) continue;
        const std::vector<SceneObject*> roots = s->roots();
        for (SceneObject* r : roots) SceneObject::destroy(r);
    }
    // The end hooks run while the active scene still exists, because the objects point to it; it
    // is reset afterwards. The build list and the loader are kept.
    detail::processDestroyQueue();
    w.active.reset();
    w.hasPending = false;
    w.delayedDestroys.clear();
}

} // namespace engine
