/*
 * Runs a stored list of calls by name. Each entry's target is resolved at the moment of the call,
 * then the method goes to the whole object if no type is given, or to one component of that type.
 */
#include "engine/core/Callbacks.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void CallbackList::add(SceneObject* target, const std::string& method, const std::string& type) {
    Entry e;
    e.target = target;
    e.method = method;
    e.type = type;
    entries.push_back(std::move(e));
}

void CallbackList::invoke(const Value* passed) const {
    // Copy: a call may change the list (a button rebinding itself).
    const std::vector<Entry> now = entries;
    for (const Entry& e : now) {
        SceneObject* target = e.target.get();
        if (!target) continue; // the target is gone: nothing to call
        std::vector<Value> args;
        // An entry's own argument wins over the caller's. With neither, the method is called with
        // an empty list.
        if (e.hasArg) args.push_back(e.arg);
        else if (passed) args.push_back(*passed);
        if (e.type.empty()) {
            target->sendMessage(e.method, args);
        } else if (Component* c = target->getComponent(e.type)) {
            c->invoke(e.method, args);
        } else {
            Log::warn(str("callback target ", target->path(), " has no ", e.type));
        }
    }
}

} // namespace engine
