/*
 * Parses a JSON file into a tree and looks values up by dotted key, giving the caller's fallback
 * when a key is absent or has the wrong type. open reads the text and hands it to parse, which
 * accepts only an object at the top level. The typed getters share Impl::find for the lookup and
 * Impl::wrongType for reporting. The source text is kept next to the tree so that messages can
 * name a line.
 */
#include "engine/services/ConfigFile.h"

#include "engine/core/Log.h"
#include "engine/services/TextFiles.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

using Json = nlohmann::json;

struct ConfigFile::Impl {
    std::string name;
    std::string text;
    Json root = Json::object();
    mutable std::set<std::string> reported; // keys whose type mismatch was already logged

    // Walks one object level per dot: "a.b" looks up "a" in the root, then "b" in the result. Null
    // means a part is missing or a value on the way is not an object. A member whose own name
    // contains a dot cannot be reached.
    const Json* find(std::string_view key) const {
        const Json* node = &root;
        while (true) {
            if (!node->is_object()) return nullptr;
            const auto dot = key.find('.');
            const std::string part(key.substr(0, dot));
            const auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
            if (dot == std::string_view::npos) return node;
            key.remove_prefix(dot + 1);
        }
    }

    void wrongType(std::string_view key, std::string_view wanted) const {
        // The set is keyed by the full dotted key, so a getter called every frame logs a mismatch
        // once.
        if (!reported.emplace(key).second) return;
        // The parsed tree keeps no positions; the key's first appearance is where a person would look.
        const auto leaf = key.substr(key.rfind('.') == std::string_view::npos ? 0 : key.rfind('.') + 1);
        const auto at = text.find(str("\"", leaf, "\""));
        const std::string where = at == std::string::npos ? name : str(name, ":", lineAtOffset(text, at));
        Log::error(str(where, ": '", key, "' should be ", wanted, "; using the default"));
    }
};

// Copies share one Impl, so copying is cheap and a mismatch logged through one copy is not logged
// again through another. The tree is not changed after parse, which is what makes the sharing
// work.
ConfigFile::ConfigFile() : impl_(std::make_shared<Impl>()) {}
ConfigFile::~ConfigFile() = default;
ConfigFile::ConfigFile(const ConfigFile&) = default;
ConfigFile& ConfigFile::operator=(const ConfigFile&) = default;

std::optional<ConfigFile> ConfigFile::open(const std::filesystem::path& path, std::string& error) {
    std::string why;
    const auto text = readTextFile(path, why);
    if (!text) {
        error = str(path.string(), ": cannot read: ", why);
        Log::error(error);
        return std::nullopt;
    }
    return parse(*text, path.string(), error);
}

std::optional<ConfigFile> ConfigFile::parse(std::string_view text, std::string_view name,
                                            std::string& error) {
    auto impl = std::make_shared<Impl>();
    impl->name = std::string(name);
    impl->text = std::string(text);
    try {
        impl->root = Json::parse(impl->text);
    } catch (const Json::parse_error& e) {
        // The library's message starts with its own "[json.exception...]" prefix; keep only the reason.
        std::string reason = e.what();
        if (const auto p = reason.find("parse error"); p != std::string::npos) reason = reason.substr(p);
        // The parser counts bytes from 1 while lineAtOffset gets an offset from 0, so byte 1
        // becomes offset 0. A position of 0 is kept as it is, since subtracting would wrap around.
        error = str(name, ":", lineAtOffset(impl->text, e.byte == 0 ? 0 : e.byte - 1), ": ",
                    Log::oneLine(reason));
        Log::error(error);
        return std::nullopt;
    }
    if (!impl->root.is_object()) {
        error = str(name, ":1: the top level must be an object");
        Log::error(error);
        return std::nullopt;
    }
    ConfigFile c;
    c.impl_ = std::move(impl);
    return c;
}

// True for a value of any type, null included, so a getter may still return its fallback.
bool ConfigFile::has(std::string_view key) const {
    return impl_->find(key) != nullptr;
}

std::string ConfigFile::getString(std::string_view key, std::string_view fallback) const {
    const Json* v = impl_->find(key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) {
        impl_->wrongType(key, "a string");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

// Integers are accepted as well: 3 in the file reads as 3.0.
double ConfigFile::getNumber(std::string_view key, double fallback) const {
    const Json* v = impl_->find(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        impl_->wrongType(key, "a number");
        return fallback;
    }
    return v->get<double>();
}

int ConfigFile::getInt(std::string_view key, int fallback) const {
    const Json* v = impl_->find(key);
    if (!v) return fallback;
    // A number written as 2.0 is stored as floating point and counts as a mismatch. The range is
    // checked before the cast below, so 2147483648 gives the fallback instead of a changed value.
    if (!v->is_number_integer() || v->get<std::int64_t>() < INT32_MIN || v->get<std::int64_t>() > INT32_MAX) {
        impl_->wrongType(key, "an integer");
        return fallback;
    }
    return static_cast<int>(v->get<std::int64_t>());
}

bool ConfigFile::getBool(std::string_view key, bool fallback) const {
    const Json* v = impl_->find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        impl_->wrongType(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

const std::string& ConfigFile::name() const {
    return impl_->name;
}

} // namespace engine
