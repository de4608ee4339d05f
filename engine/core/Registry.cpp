/*
 * Stores type descriptions and static fields, keeping the first registration of each, and answers
 * lookups with null when nothing matches.
 */
#include "engine/core/Registry.h"

#include "engine/core/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

const MethodInfo* TypeInfo::findMethod(const std::string& method) const {
    for (const MethodInfo& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

void TypeRegistry::addType(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) {
        // Registering twice (several test worlds in one process) keeps the first description.
        return;
    }
    // Both maps hold plain pointers to the object that types_ will own, so they are filled before
    // the move empties info. emplace keeps the first entry when one class is registered under two
    // names.
    byName_[info->name] = info.get();
    byType_.emplace(info->type, info.get());
    types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::addStaticField(StaticField f) {
    // The address identifies a static, so a repeated registration cannot replace the first initial
    // value with a later one.
    for (const StaticField& s : statics_)
        if (s.address == f.address) return;
    statics_.push_back(std::move(f));
}

const StaticField* TypeRegistry::findStatic(const std::string& owner, const std::string& name) const {
    for (const StaticField& s : statics_)
        if (s.owner == owner && s.name == name) return &s;
    return nullptr;
}

void TypeRegistry::resetStatics() {
    for (StaticField& s : statics_) s.type->assign(s.address, s.initial.get());
}

} // namespace engine
