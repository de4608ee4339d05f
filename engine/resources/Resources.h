#pragma once
// Assets loaded by the game's path strings ("2D/Dialogs/Loading", "Sounds/garbageSound"). Each asset
// kind registers a loader; loaded assets are cached for the life of the process. A missing resource
// gives an empty handle and one log line per path.
#include "engine/core/Ref.h"
#include "engine/core/TypeDesc.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    /// Builds an asset of one kind from a resource path; returns null when there is none.
    using Loader = std::function<std::unique_ptr<Asset>(const std::string& path)>;

    template <class T> static void registerLoader(const std::string& kind, Loader loader) {
        registerLoader(std::type_index(typeid(T)), kind, std::move(loader));
    }
    static void registerLoader(std::type_index type, const std::string& kind, Loader loader);

    /// Loads (or returns the cached) asset of type T at `path`.
    template <class T> static Ref<T> load(const std::string& path) {
        return Ref<T>::fromHandle(load(std::type_index(typeid(T)), path));
    }
    static HandleId load(std::type_index type, const std::string& path);
    /// By the kind prefix used in scene files: "sprite", "clip", "anim", "template", "mesh", "font".
    static HandleId loadKind(const std::string& kind, const std::string& path);
    static bool hasKind(const std::string& kind);
    static std::type_index typeOfKind(const std::string& kind);
    /// The kind prefix of an asset type ("" when the type has no loader), for writing references back.
    static std::string kindOf(std::type_index type);

    /// Adds an asset made in code (tests, generated content) under a path.
    template <class T> static Ref<T> add(const std::string& path, std::unique_ptr<T> asset) {
        return Ref<T>::fromHandle(add(std::type_index(typeid(T)), path, std::move(asset)));
    }
    static HandleId add(std::type_index type, const std::string& path, std::unique_ptr<Asset> asset);

    /// Directories searched for files, in order (the source assets, then the baked ones).
    /// The roots of a build: assets/, the baked art and sounds, the generated scenes.
    static std::vector<std::string> defaultRoots();
    static void setRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();
    /// The first existing file `relative` (+ one of `extensions`, e.g. ".png") under the roots, or "".
    /// Refuses paths with "..", absolute paths, backslashes and NUL characters.
    static std::string findFile(const std::string& relative, const std::vector<std::string>& extensions = {""});
    static bool safeRelativePath(const std::string& relative);

    /// Drops every cached asset (tests).
    static void clear();
};

} // namespace engine
