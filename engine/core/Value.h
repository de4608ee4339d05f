#pragma once
// A dynamically typed value: arguments of calls by name, script reads and writes, callback arguments.
#include "engine/core/TypeDesc.h"

#include <string>
#include <variant>

namespace engine {

using ValueData = std::variant<std::monostate, bool, int, float, double, std::string, glm::vec2, glm::vec3,
                               glm::vec4, glm::quat, Color, Rect, HandleId, long long>;

struct Value : ValueData {
    using ValueData::ValueData;
    Value() = default;
    bool empty() const { return std::holds_alternative<std::monostate>(*this); }
    /// Numeric value of a bool, int, float or double; false when not numeric.
    bool asNumber(double& out) const;
    std::string toString() const;
};

/// Converts a Value to a parameter type; numbers convert between int, float and double. Returns false
/// when the value cannot be that type.
template <class T> bool fromValue(const Value& v, T& out);

/// Reads a field at `p` described by `type` into a Value (lists, records and events read as empty,
/// events as their subscriber count).
Value readField(const void* p, const TypeDesc& type);
/// Writes `v` into the field; false when the type does not fit. Component and asset references are
/// checked against the field's target type.
bool writeField(void* p, const TypeDesc& type, const Value& v);

/// Type-checks a handle against a Ref's target type (SceneObject, a component class or an asset class).
bool handleMatches(HandleId id, const TypeDesc& refType);

/// Whether T is one of the kinds a Value holds.
template <class T, class... A> constexpr bool isValueAlternative(std::variant<A...>*) {
    return (std::is_same_v<T, A> || ...);
}

template <class T> bool fromValue(const Value& v, T& out) {
    using D = std::decay_t<T>;
    double n = 0;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) { out = *b; return true; }
        if (auto* i = std::get_if<int>(&v)) { out = *i != 0; return true; }
        return false;
    } else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, long long> || std::is_enum_v<D>) {
        if (!v.asNumber(n)) return false;
        out = static_cast<D>(static_cast<long long>(n));
        return true;
    } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
        if (!v.asNumber(n)) return false;
        out = static_cast<D>(n);
        return true;
    } else if constexpr (detail::IsRef<D>::value) {
        if (v.empty()) { out = D(); return true; }
        auto* h = std::get_if<HandleId>(&v);
        if (!h || !handleMatches(*h, typeDesc<D>())) return false;
        out = D::fromHandle(*h);
        return true;
    } else if constexpr (isValueAlternative<D>(static_cast<ValueData*>(nullptr))) {
        if (auto* p = std::get_if<D>(&v)) { out = *p; return true; }
        return false;
    } else {
        return false; // records (a ray-cast hit, ...) are not written as text: such a method is not callable by name with arguments
    }
}

template <class T> Value toValue(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                  std::is_same_v<D, double> || std::is_same_v<D, std::string> || std::is_same_v<D, glm::vec2> ||
                  std::is_same_v<D, glm::vec3> || std::is_same_v<D, glm::vec4> ||
                  std::is_same_v<D, glm::quat> || std::is_same_v<D, Color> || std::is_same_v<D, Rect> ||
                  std::is_same_v<D, long long>)
        return Value(v);
    else if constexpr (std::is_enum_v<D>) return Value(static_cast<int>(v));
    else if constexpr (detail::IsRef<D>::value) return Value(v.handle());
    else return Value();
}

} // namespace engine
