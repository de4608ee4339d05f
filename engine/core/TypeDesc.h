#pragma once
// Run-time descriptions of field types, so that scene files, scripts, the state hash and the failure
// reporter can read and write any registered field by name without knowing its C++ type.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class FieldVisitor;

/// Base of loadable assets (sprites, clips, animations, templates) so that Ref<T> can point at them.
class Asset : public Object {
public:
    std::string path;
};

enum class FieldKind {
    Bool, Int, Float, Double, String, Enum, Vec2, Vec3, Vec4, Quat, Color, Rect,
    ObjectRef,    // Ref<SceneObject>
    ComponentRef, // Ref<SomeComponent>
    AssetRef,     // Ref<SomeAsset>
    List,         // std::vector<...>
    Record,       // a struct with a fields(FieldVisitor&) member
    Event,        // Event<...>: seen as its subscriber count
    Callbacks,    // a serialized list of calls by name
    Int64,
};

struct TypeDesc {
    FieldKind kind;
    const char* name;
    std::size_t size = 0; // sizeof the C++ value (enum underlying size for Enum)
    const std::type_info* refType = nullptr; // target class of a Ref
    bool (*accepts)(Object*) = nullptr;      // whether an object fits a Ref of this type
    const TypeDesc* element = nullptr;       // list element
    std::size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, std::size_t) = nullptr;
    void* (*listAt)(void*, std::size_t) = nullptr;
    void (*visitRecord)(void*, FieldVisitor&) = nullptr;
    std::size_t (*subscribers)(const void*) = nullptr;
    void* (*clone)(const void*) = nullptr;
    void (*assign)(void*, const void*) = nullptr;
    void (*destroy)(void*) = nullptr;
};

template <class T> const TypeDesc& typeDesc();

/// Whether an object is a SceneObject (defined with the object model, usable where it is incomplete).
bool isSceneObject(Object* object);

/// Sees each registered field of a component or record: its name, its address and its type.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const char* name, void* value, const TypeDesc& type) = 0;
    template <class T> void field(const char* name, T& value) { visit(name, &value, typeDesc<T>()); }
};

#define FIELD(v, member) (v).field(#member, member)
#define FIELD_AS(v, name, member) (v).field(name, member)

class CallbackList;
template <class... A> class Event;

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsEvent : std::false_type {};
template <class... A> struct IsEvent<Event<A...>> : std::true_type {};
template <class T>
concept Record = requires(T& t, FieldVisitor& v) { t.fields(v); } && !std::is_base_of_v<Component, T>;

template <class T> void fillValueOps(TypeDesc& d) {
    d.size = sizeof(T);
    d.clone = [](const void* src) -> void* { return new T(*static_cast<const T*>(src)); };
    d.assign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    d.destroy = [](void* p) { delete static_cast<T*>(p); };
}

template <class T> TypeDesc makeTypeDesc() {
    TypeDesc d{FieldKind::Int, "int"};
    if constexpr (std::is_same_v<T, bool>) d = {FieldKind::Bool, "bool"};
    else if constexpr (std::is_same_v<T, int>) d = {FieldKind::Int, "int"};
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, std::int64_t>)
        d = {FieldKind::Int64, "int64"};
    else if constexpr (std::is_same_v<T, float>) d = {FieldKind::Float, "float"};
    else if constexpr (std::is_same_v<T, double>) d = {FieldKind::Double, "double"};
    else if constexpr (std::is_same_v<T, std::string>) d = {FieldKind::String, "string"};
    else if constexpr (std::is_enum_v<T>) d = {FieldKind::Enum, "enum"};
    else if constexpr (std::is_same_v<T, glm::vec2>) d = {FieldKind::Vec2, "vec2"};
    else if constexpr (std::is_same_v<T, glm::vec3>) d = {FieldKind::Vec3, "vec3"};
    else if constexpr (std::is_same_v<T, glm::vec4>) d = {FieldKind::Vec4, "vec4"};
    else if constexpr (std::is_same_v<T, glm::quat>) d = {FieldKind::Quat, "quat"};
    else if constexpr (std::is_same_v<T, Color>) d = {FieldKind::Color, "color"};
    else if constexpr (std::is_same_v<T, Rect>) d = {FieldKind::Rect, "rect"};
    else if constexpr (IsRef<T>::value) {
        using Target = typename T::Target;
        if constexpr (std::is_same_v<Target, SceneObject>) d = {FieldKind::ObjectRef, "object"};
        else if constexpr (std::is_base_of_v<Asset, Target>) d = {FieldKind::AssetRef, "asset"};
        else {
            static_assert(std::is_base_of_v<Component, Target>, "Ref fields point at objects, components or assets");
            d = {FieldKind::ComponentRef, "component"};
        }
        d.refType = &typeid(Target);
        if constexpr (std::is_same_v<Target, SceneObject>) d.accepts = &isSceneObject;
        else d.accepts = [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; };
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for lists of flags");
        d = {FieldKind::List, "list"};
        d.element = &typeDesc<E>();
        d.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.listResize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        d.listAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (IsEvent<T>::value) {
        d = {FieldKind::Event, "event"};
        d.subscribers = [](const void* p) { return static_cast<const T*>(p)->subscriberCount(); };
    } else if constexpr (std::is_same_v<T, CallbackList>) {
        d = {FieldKind::Callbacks, "callbacks"};
    } else if constexpr (Record<T>) {
        d = {FieldKind::Record, "record"};
        d.visitRecord = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->fields(v); };
    } else {
        static_assert(sizeof(T) == 0, "type cannot be registered as a field");
    }
    if constexpr (!IsEvent<T>::value && std::is_copy_assignable_v<T>) fillValueOps<T>(d);
    if constexpr (std::is_enum_v<T>) d.size = sizeof(T);
    return d;
}
} // namespace detail

template <class T> const TypeDesc& typeDesc() {
    static const TypeDesc desc = detail::makeTypeDesc<T>();
    return desc;
}

/// Reads an enum field of any underlying size as a long long.
inline long long readEnum(const void* p, std::size_t size) {
    switch (size) {
    case 1: { std::int8_t v; std::memcpy(&v, p, 1); return v; }
    case 2: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
    case 8: { std::int64_t v; std::memcpy(&v, p, 8); return v; }
    default: { std::int32_t v; std::memcpy(&v, p, 4); return v; }
    }
}
inline void writeEnum(void* p, std::size_t size, long long value) {
    switch (size) {
    case 1: { auto v = static_cast<std::int8_t>(value); std::memcpy(p, &v, 1); break; }
    case 2: { auto v = static_cast<std::int16_t>(value); std::memcpy(p, &v, 2); break; }
    case 8: { auto v = static_cast<std::int64_t>(value); std::memcpy(p, &v, 8); break; }
    default: { auto v = static_cast<std::int32_t>(value); std::memcpy(p, &v, 4); break; }
    }
}

} // namespace engine
