#pragma once
// Engine-internal state shared by the object model and the frame loop. Not for game code.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

/// Components with one hook, in creation order. Adds wait in `pending` until the next pass of this
/// kind begins; removals leave holes that are compacted when the next pass begins.
class HookList {
public:
    void add(Component* c, int hook);
    void remove(Component* c, int hook);
    void flush(int hook);
    template <class F> void run(int hook, F&& f) {
        flush(hook);
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = items_[i]) f(c);
    }
    std::size_t size() const { return items_.size() + pending_.size(); }
    void clear() {
        items_.clear();
        pending_.clear();
        holes_ = false;
    }

private:
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    bool holes_ = false;
};

struct DelayedDestroy {
    double due;
    std::uint64_t sequence;
    HandleId object;
    HandleId component; // null: destroy the object
};

struct World {
    std::vector<std::unique_ptr<SceneObject>> objects; // every object not yet freed
    std::unique_ptr<Scene> active;
    Scene persistent;
    std::unique_ptr<Scene> staging; // the scene being built by a load, if any
    HookList lists[static_cast<int>(ListHook::Count)];
    std::vector<Component*> startQueue;
    std::vector<SceneObject*> destroyedObjects;       // waiting for the end of the frame
    std::vector<Component*> destroyedComponents;      // waiting for the end of the frame
    std::vector<DelayedDestroy> delayedDestroys;
    std::uint64_t nextSequence = 1;

    // scene manager
    std::vector<std::string> buildList;
    SceneManager::Loader loader;
    std::string pendingLoad;
    bool pendingIsAsync = false;
    std::uint64_t pendingFrame = 0; // frame the request was made in
    bool hasPending = false;
    std::vector<std::string> unknownScenesLogged;
};

World& world();
/// Destroys everything and returns the world to its initial state (tests, restart).
void resetWorld();

/// Object lifecycle steps used by the scene loader and the frame loop.
void refreshActive(SceneObject& object);
void runStartPass();
void processDestroyQueue();
void processDelayedDestroys();
void addToLists(Component* c);
void removeFromLists(Component* c);

} // namespace engine::detail
