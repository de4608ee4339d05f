/*
 * Turns C++ classes into descriptions that can be used by name at run time. TypeRegistry::add<T>
 * fills a TypeInfo with type-erased functions and hook bits, and T::methods adds one closure per
 * method through a MethodTable. The closures take a plain Component& and cast it to T unchecked,
 * so a caller must pass a component of the class the TypeInfo describes. Descriptions are held by
 * unique_ptr, so pointers to them stay valid as more classes are registered.
 */
#pragma once
// The type registry: which component classes exist, their fields, methods and routines by name, which
// hooks they override, and every registered static field (kept with its initial value so all static
// state can be reset). Registration is explicit: each folder's register function, no static
// self-registration.
#include "engine/core/Component.h"
#include "engine/core/TypeDesc.h"
#include "engine/core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// addWith sets exactly one of the two functions: start when the method returns Routine, call
// otherwise. Test isRoutine first, because invoking the empty one throws std::bad_function_call.
// result stays null for routines too.
struct MethodInfo {
    std::string name;
    std::vector<const TypeDesc*> params;
    const TypeDesc* result = nullptr; // null for void
    bool isRoutine = false;
    /// Calls the method; missing arguments are value-initialised, extra ones ignored. Returns false
    /// when an argument cannot be converted.
    std::function<bool(Component&, std::span<const Value>, Value&)> call;
    // Only creates the coroutine. Routine suspends before its body, so nothing in it runs until
    // the result is passed to startRoutine. Returns false when an argument cannot be converted.
    std::function<bool(Component&, std::span<const Value>, Routine&)> start;
    int arity() const { return static_cast<int>(params.size()); }
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so void stands in until add() sets the class.
    std::type_index type = typeid(void);
    std::function<Component*()> create;
    void (*visitFields)(Component&, FieldVisitor&) = nullptr;
    std::vector<MethodInfo> methods;
    std::uint32_t hooks = 0;
    const MethodInfo* findMethod(const std::string& method) const;
    bool has(std::uint32_t hookBit) const { return (hooks & hookBit) != 0; }
};

struct StaticField {
    std::string owner; // class name
    std::string name;
    void* address = nullptr;
    const TypeDesc* type = nullptr;
    std::shared_ptr<void> initial;
    std::string fullName() const { return owner + "." + name; }
};

template <class T> class MethodTable;

class TypeRegistry {
public:
    static TypeRegistry& instance();

    /// Registers component class T under `name`. T may provide `void fields(FieldVisitor&)` and
    /// `static void methods(MethodTable<T>&)`.
    template <class T> TypeInfo& add(const std::string& name);

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(const std::type_info& type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // Clones the current value as the one to restore, so register a static before anything changes
    // it. The shared_ptr<void> needs the type's own destroy function, since a void pointer cannot
    // be deleted.
    template <class T> void addStatic(const std::string& owner, const std::string& name, T& address) {
        StaticField f{owner, name, &address, &typeDesc<T>(), nullptr};
        f.initial = std::shared_ptr<void>(f.type->clone(&address), f.type->destroy);
        addStaticField(std::move(f));
    }
    // The pointer refers into a vector and may dangle once another static is added.
    const StaticField* findStatic(const std::string& owner, const std::string& name) const;
    const std::vector<StaticField>& statics() const { return statics_; }
    /// Puts every registered static back to its value at registration.
    void resetStatics();

private:
    void addType(std::unique_ptr<TypeInfo> info);
    void addStaticField(StaticField f);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::vector<StaticField> statics_;
};

namespace detail {
// Compares member pointer types. When T only inherits onFrame from Component, &T::onFrame has type
// void (Component::*)(); once T or a class in between declares its own, the class part differs and
// the bit is set. A declaration with the same name but other parameters counts too. The hook must
// be accessible here and not overloaded, or decltype does not compile.
template <class T> constexpr std::uint32_t detectHooks() {
    std::uint32_t m = 0;
#define ENGINE_HOOK(fn, bit, sig)                                                                            \
    if constexpr (!std::is_same_v<decltype(&T::fn), sig>) m |= HookBits::bit;
    ENGINE_HOOK(onFrame, Frame, void (Component::*)())
    ENGINE_HOOK(onPhysicsStep, PhysicsStep, void (Component::*)())
    ENGINE_HOOK(onLateFrame, LateFrame, void (Component::*)())
    ENGINE_HOOK(onDrawGui, DrawGui, void (Component::*)())
    ENGINE_HOOK(onAppPause, AppPause, void (Component::*)(bool))
    ENGINE_HOOK(onAppFocus, AppFocus, void (Component::*)(bool))
    ENGINE_HOOK(onAppQuit, AppQuit, void (Component::*)())
    ENGINE_HOOK(onTriggerBegin, TriggerBegin, void (Component::*)(Collider&))
    ENGINE_HOOK(onTriggerStay, TriggerStay, void (Component::*)(Collider&))
    ENGINE_HOOK(onTriggerEnd, TriggerEnd, void (Component::*)(Collider&))
    ENGINE_HOOK(onContactBegin, ContactBegin, void (Component::*)(const Contact&))
    ENGINE_HOOK(onContactStay, ContactStay, void (Component::*)(const Contact&))
    ENGINE_HOOK(onContactEnd, ContactEnd, void (Component::*)(const Contact&))
    ENGINE_HOOK(onPointerDown, PointerDown, void (Component::*)())
    ENGINE_HOOK(onPointerUp, PointerUp, void (Component::*)())
#undef ENGINE_HOOK
    return m;
}

// Walks the parameter indexes, not the arguments. With two parameters and one argument, index 0 is
// converted and index 1 keeps its initial value. After the first failure, ok short-circuits the
// remaining conversions.
template <class Tuple, std::size_t... I>
bool convertArgs(std::span<const Value> args, Tuple& out, std::index_sequence<I...>) {
    bool ok = true;
    ((ok = ok && (I >= args.size() || fromValue(args[I], std::get<I>(out)))), ...);
    return ok;
}
} // namespace detail

/// Collects a class's methods: METHOD(t, fire); METHOD_AS(t, "canShoot", setCanShoot); ROUTINE(t, fly).
template <class T> class MethodTable {
public:
    using Class = T;
    explicit MethodTable(TypeInfo& info) : info_(info) {}

    // C is deduced from the pointer and may be a base of T, as happens when T registers a method
    // it inherits.
    template <class C, class R, class... A> void add(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        addWith<R, A...>(name, fn);
    }
    template <class C, class R, class... A> void add(const char* name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        addWith<R, A...>(name, fn);
    }

private:
    template <class R, class... A, class F> void addWith(const char* name, F fn) {
        static_assert(sizeof...(A) <= 4, "methods take at most four parameters");
        MethodInfo m;
        m.name = name;
        m.params = {&typeDesc<std::decay_t<A>>()...};
        if constexpr (std::is_same_v<R, Routine>) {
            m.isRoutine = true;
            m.start = [fn](Component& c, std::span<const Value> args, Routine& out) {
                // Parameters are stored decayed, so const std::string& becomes a std::string here.
                // These copies die when the lambda returns, before the routine's body has started,
                // so a routine must take its parameters by value; a reference would dangle.
                std::tuple<std::decay_t<A>...> values{};
                if (!detail::convertArgs(args, values, std::index_sequence_for<A...>{})) return false;
                out = std::apply([&](auto&... a) { return (static_cast<T&>(c).*fn)(a...); }, values);
                return true;
            };
        } else {
            if constexpr (!std::is_void_v<R>) m.result = &typeDesc<std::decay_t<R>>();
            m.call = [fn](Component& c, std::span<const Value> args, Value& result) {
                std::tuple<std::decay_t<A>...> values{};
                // On a failed conversion the method is not called and result is left as it was.
                if (!detail::convertArgs(args, values, std::index_sequence_for<A...>{})) return false;
                if constexpr (std::is_void_v<R>) {
                    std::apply([&](auto&... a) { (static_cast<T&>(c).*fn)(a...); }, values);
                    result = Value();
                } else {
                    result = toValue(std::apply([&](auto&... a) { return (static_cast<T&>(c).*fn)(a...); }, values));
                }
                return true;
            };
        }
        info_.methods.push_back(std::move(m));
    }
    TypeInfo& info_;
};

// remove_reference_t is needed because t is normally a MethodTable reference, which has no nested
// names. METHOD(t, fire) registers T::fire as "fire". ROUTINE expands to the same call, since
// addWith recognises routines by their return type.
#define METHOD(t, method) (t).add(#method, &std::remove_reference_t<decltype(t)>::Class::method)
#define METHOD_AS(t, name, method) (t).add(name, &std::remove_reference_t<decltype(t)>::Class::method)
#define ROUTINE(t, method) METHOD(t, method)
#define STATIC_FIELD(registry, Class, member) (registry).addStatic(#Class, #member, Class::member)

template <class T> TypeInfo& TypeRegistry::add(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    // Registering twice (several test worlds in one process) keeps the first description.
    if (const TypeInfo* existing = find(name)) return const_cast<TypeInfo&>(*existing);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    // T needs a default constructor, and the caller receives a raw pointer to a new object.
    info->create = [] { return static_cast<Component*>(new T()); };
    info->visitFields = [](Component& c, FieldVisitor& v) {
        // A class without a usable fields(v) gets a visitor that does nothing. A misspelled or
        // private fields, or methods below, also just fails the requires test and is skipped
        // without a compile error.
        if constexpr (requires(T& t) { t.fields(v); }) static_cast<T&>(c).fields(v);
    };
    info->hooks = detail::detectHooks<T>();
    // Refers to the heap object, so it stays valid after the unique_ptr is moved into the
    // registry.
    TypeInfo& ref = *info;
    if constexpr (requires(MethodTable<T>& t) { T::methods(t); }) {
        MethodTable<T> table(ref);
        T::methods(table);
    }
    addType(std::move(info));
    return ref;
}

} // namespace engine
