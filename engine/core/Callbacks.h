#pragma once
// A list of calls by name set in a scene file: {"target": "Path" or "Path:Type", "method": "name",
// "arg": value}. Used by buttons, animation events and any component field that needs it.
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class CallbackList {
public:
    struct Entry {
        Ref<SceneObject> target;
        std::string type; // empty: every component of the target that has the method
        std::string method;
        Value arg;        // empty: the value the caller passes, if any
        bool hasArg = false;
    };
    std::vector<Entry> entries;

    void add(SceneObject* target, const std::string& method, const std::string& type = {});
    /// Calls each entry in order; `passed` is the channel's own argument (a button passes none).
    void invoke(const Value* passed = nullptr) const;
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
};

} // namespace engine
