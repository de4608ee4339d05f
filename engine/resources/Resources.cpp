/*
 * Loads assets through loaders registered per type and caches them by type and path. load tries
 * the cache, then the type's loader, and stores what it gets; callers receive only handles while
 * the cache owns the assets. loadKind turns a kind name into a type and goes the same way. Paths
 * are checked by safeRelativePath before a loader or the file search sees them, and findFile looks
 * through the roots in order.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <set>

namespace engine {
namespace {

struct Kind {
    // std::type_index has no default constructor; typeid(void) stands for no type, as in
    // typeOfKind.
    std::type_index type = typeid(void);
    Resources::Loader loader;
};

struct State {
    std::map<std::string, Kind> kinds;                   // kind name -> loader
    std::map<std::type_index, std::string> kindOfType;   // type -> kind name
    // The type is part of the key, so assets of two types can share one path.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> cache;
    std::set<std::pair<std::type_index, std::string>> missingLogged;
    std::vector<std::string> roots = Resources::defaultRoots();
};
State& state() {
    // Built on first use, so a loader registered during another file's static initialisation finds
    // it ready.
    static State s;
    return s;
}

} // namespace

void Resources::registerLoader(std::type_index type, const std::string& kind, Loader loader) {
    auto& s = state();
    s.kinds[kind] = Kind{type, std::move(loader)};
    // A later registration wins: load takes the kind last registered for the type.
    s.kindOfType.insert_or_assign(type, kind);
}

HandleId Resources::load(std::type_index type, const std::string& path) {
    auto& s = state();
    const auto key = std::make_pair(type, path);
    // Assets put in with add are found here too, and so need no loader.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second->handle();
    std::unique_ptr<Asset> asset;
    auto kindIt = s.kindOfType.find(type);
    if (kindIt != s.kindOfType.end()) {
        const Kind& kind = s.kinds[kindIt->second];
        // A refused path skips the loader and ends as an ordinary missing resource.
        if (kind.loader && safeRelativePath(path)) {
            try {
                asset = kind.loader(path);
            } catch (const std::exception& e) {
                Log::warn(str("resource \"", path, "\" could not be loaded: ", e.what()));
            }
        }
    }
    if (!asset) {
        // insert reports false for a key already logged. Failures are not cached, so a later call
        // runs the loader again and can succeed.
        if (s.missingLogged.insert(key).second)
            Log::warn(str("resource \"", path, "\" not found", kindIt == s.kindOfType.end() ? " (no loader)" : ""));
        return HandleId{};
    }
    asset->path = path;
    // Taken before the move below, which leaves asset null.
    const HandleId id = asset->handle();
    s.cache[key] = std::move(asset);
    return id;
}

HandleId Resources::loadKind(const std::string& kind, const std::string& path) {
    auto& s = state();
    auto it = s.kinds.find(kind);
    if (it == s.kinds.end()) return HandleId{};
    return load(it->second.type, path);
}

bool Resources::hasKind(const std::string& kind) { return state().kinds.count(kind) != 0; }

std::type_index Resources::typeOfKind(const std::string& kind) {
    auto& s = state();
    auto it = s.kinds.find(kind);
    return it == s.kinds.end() ? std::type_index(typeid(void)) : it->second.type;
}

std::string Resources::kindOf(std::type_index type) {
    auto& s = state();
    auto it = s.kindOfType.find(type);
    return it == s.kindOfType.end() ? std::string() : it->second;
}

HandleId Resources::add(std::type_index type, const std::string& path, std::unique_ptr<Asset> asset) {
    if (!asset) return HandleId{};
    asset->path = path;
    const HandleId id = asset->handle();
    // Replaces, and so destroys, an asset already cached under this type and path.
    state().cache[std::make_pair(type, path)] = std::move(asset);
    return id;
}

std::vector<std::string> Resources::defaultRoots() {
    // Hand-made assets first, then the sprites and sounds the build bakes, then the generated scenes.
    std::vector<std::string> roots{GUNRAIL_ASSET_DIR};
#ifdef GUNRAIL_BAKED_DIR
    roots.push_back(GUNRAIL_BAKED_DIR);
#endif
#ifdef GUNRAIL_GENERATED_DIR
    roots.push_back(GUNRAIL_GENERATED_DIR);
#endif
    return roots;
}

void Resources::setRoots(std::vector<std::string> roots) { state().roots = std::move(roots); }
const std::vector<std::string>& Resources::roots() { return state().roots; }

bool Resources::safeRelativePath(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Compares whole parts between slashes, so "a..b/c" passes while "a/../b" is refused. With <=
    // a trailing slash just yields an empty last part.
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Resources::findFile(const std::string& relative, const std::vector<std::string>& extensions) {
    if (!safeRelativePath(relative)) return {};
    // The overload taking an error code does not throw on file system errors, so a path that
    // cannot be checked counts as no match.
    std::error_code ec;
    // Roots come before extensions: with ".png" and ".jpg", a ".jpg" in the first root beats a
    // ".png" in the second.
    for (const std::string& root : state().roots)
        for (const std::string& ext : extensions) {
            const std::filesystem::path p = std::filesystem::path(root) / (relative + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

void Resources::clear() {
    auto& s = state();
    // Loaders and roots stay registered, so loading works again at once; with the log set emptied
    // too, a missing path is reported anew.
    s.cache.clear();
    s.missingLogged.clear();
}

} // namespace engine
