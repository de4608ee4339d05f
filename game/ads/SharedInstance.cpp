/*
 * Resolves a class name to a live component through the type registry, then invokes a method on it
 * by name. setSharedStatic uses the same registry but writes the static directly and needs no live
 * instance.
 */
#include "game/ads/SharedInstance.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"

namespace game {

engine::Component* sharedInstance(const std::string& className) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::instance();
    // Both spellings are tried in turn; a field that is missing, not a component reference, null
    // or pointing at a destroyed component moves the search on instead of ending it.
    for (const char* name : {"Instance", "instance"}) {
        const engine::StaticField* field = registry.findStatic(className, name);
        if (!field || field->type->kind != engine::FieldKind::ComponentRef) continue;
        const engine::Value handle = engine::readField(field->address, *field->type);
        const auto* id = std::get_if<engine::HandleId>(&handle);
        if (!id || id->isNull()) continue;
        auto* object = static_cast<engine::Object*>(engine::detail::resolveHandle(id->index, id->generation));
        if (auto* component = dynamic_cast<engine::Component*>(object); component && !component->isDestroyed())
            return component;
    }
    return nullptr;
}

bool callShared(const std::string& className, const std::string& method, const std::vector<engine::Value>& args) {
    engine::Component* target = sharedInstance(className);
    if (!target) return false;
    // The result below means only that a target was found; the outcome of invoke is not looked at.
    target->invoke(method, args);
    return true;
}

bool setSharedStatic(const std::string& className, const std::string& field, const engine::Value& value) {
    const engine::StaticField* f = engine::TypeRegistry::instance().findStatic(className, field);
    return f && engine::writeField(f->address, *f->type, value);
}

} // namespace game
