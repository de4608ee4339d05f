#pragma once
// Scenes and the scene manager. A load request is queued; at the end of the frame the first request of
// that frame is performed and later ones are logged and dropped. A background load completes at the end
// of the frame after the one it was requested in (no threads, so runs stay deterministic).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class SceneObject;
    friend struct SceneInternal;
    std::vector<SceneObject*> roots_;
};

class SceneManager {
public:
    /// Builds the named scene into `into` by creating objects (SceneObject::create); returns false and
    /// logs one line when the scene cannot be built (nothing of it stays).
    using Loader = std::function<bool(const std::string& name)>;

    static void setBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    static int buildIndexOf(const std::string& name);
    static void setLoader(Loader loader);

    /// Queues a load at the end of this frame. Unknown names are logged once and ignored.
    static void load(const std::string& name);
    static void load(int buildIndex);
    /// Queues a load that completes at the end of the next frame.
    static void loadAsync(const std::string& name);
    static bool isLoadPending();

    static const Scene& active();
    static const std::string& activeName();
    static int activeBuildIndex();
    /// The scene of objects kept across loads.
    static const Scene& persistent();

    // ---- engine side ----
    /// Performs the queued load if one is due (end of frame). Returns true when a scene was replaced.
    static bool performPendingLoad();
    /// Loads now, outside the frame (start-up and tests). Returns false when the scene failed to build.
    static bool loadNow(const std::string& name);
    /// Destroys every object, persistent ones included, and forgets the loaded scene.
    static void clearAll();
};

} // namespace engine
