/*
 * Carries data between raw typed memory and the dynamically typed Value, and prints a Value as
 * text. Reading and writing a field both switch on the kind in its TypeDesc, which picks the C++
 * type the raw pointer is cast to; most writes then go through fromValue, so its conversions and
 * refusals apply here too. References travel as a HandleId, an index with a generation, which is
 * resolved again whenever the target is needed, for printing or for a type check.
 */
#include "engine/core/Value.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Callbacks.h"

#include <sstream>

namespace engine {

// On false, out keeps its old value, so callers must test the result. Strings are never parsed: a
// Value holding the text "12" is not numeric.
bool Value::asNumber(double& out) const {
    if (auto* b = std::get_if<bool>(this)) out = *b ? 1 : 0;
    else if (auto* i = std::get_if<int>(this)) out = *i;
    else if (auto* l = std::get_if<long long>(this)) out = static_cast<double>(*l);
    else if (auto* f = std::get_if<float>(this)) out = *f;
    else if (auto* d = std::get_if<double>(this)) out = *d;
    else return false;
    return true;
}

std::string Value::toString() const {
    std::ostringstream o;
    // The cast to the ValueData base hands visit a plain std::variant instead of the derived
    // Value.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Quoting keeps the string "none" distinct from an empty Value, which prints none
            // without quotes. The last branch takes the plain numbers; a new alternative without a
            // stream operator fails to compile there.
            if constexpr (std::is_same_v<T, std::monostate>) o << "none";
            else if constexpr (std::is_same_v<T, bool>) o << (v ? "true" : "false");
            else if constexpr (std::is_same_v<T, std::string>) o << '"' << v << '"';
            else if constexpr (std::is_same_v<T, glm::vec2>) o << "(" << v.x << ", " << v.y << ")";
            else if constexpr (std::is_same_v<T, glm::vec3>) o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
            else if constexpr (std::is_same_v<T, glm::vec4>)
                o << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
            else if constexpr (std::is_same_v<T, glm::quat>)
                o << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
            else if constexpr (std::is_same_v<T, Color>) o << "(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ")";
            else if constexpr (std::is_same_v<T, Rect>)
                o << "(" << v.x << ", " << v.y << ", " << v.width << ", " << v.height << ")";
            else if constexpr (std::is_same_v<T, HandleId>) {
                // Resolved at print time, so a handle whose target is gone prints none, just like
                // an empty Value.
                if (auto* p = detail::resolveHandle(v.index, v.generation)) {
                    // A void pointer carries no type, so it must become an Object pointer before
                    // dynamic_cast can find the real class.
                    auto* obj = static_cast<Object*>(p);
                    if (auto* so = dynamic_cast<SceneObject*>(obj)) o << so->path();
                    else if (auto* c = dynamic_cast<Component*>(obj)) o << c->describe();
                    else if (auto* a = dynamic_cast<Asset*>(obj)) o << a->path;
                    else o << "object";
                } else {
                    o << "none";
                }
            } else o << v;
        },
        static_cast<const ValueData&>(*this));
    return o.str();
}

bool handleMatches(HandleId id, const TypeDesc& type) {
    void* p = detail::resolveHandle(id.index, id.generation);
    if (!p) return true; // a missing target fits any reference (it reads as missing)
    auto* obj = static_cast<Object*>(p);
    // A descriptor without an accepts function refuses every target that still resolves.
    return type.accepts && type.accepts(obj);
}

// The pointer must address an object of exactly the type t.kind names, since the casts check
// nothing. Events, lists and callbacks yield only a count, which writeField will not take back.
Value readField(const void* p, const TypeDesc& t) {
    switch (t.kind) {
    case FieldKind::Bool: return Value(*static_cast<const bool*>(p));
    case FieldKind::Int: return Value(*static_cast<const int*>(p));
    // std::int64_t may be long on some platforms, while the variant holds long long, so the cast
    // selects that alternative.
    case FieldKind::Int64: return Value(static_cast<long long>(*static_cast<const std::int64_t*>(p)));
    case FieldKind::Float: return Value(*static_cast<const float*>(p));
    case FieldKind::Double: return Value(*static_cast<const double*>(p));
    case FieldKind::String: return Value(*static_cast<const std::string*>(p));
    case FieldKind::Enum: return Value(static_cast<int>(readEnum(p, t.size)));
    case FieldKind::Vec2: return Value(*static_cast<const glm::vec2*>(p));
    case FieldKind::Vec3: return Value(*static_cast<const glm::vec3*>(p));
    case FieldKind::Vec4: return Value(*static_cast<const glm::vec4*>(p));
    case FieldKind::Quat: return Value(*static_cast<const glm::quat*>(p));
    case FieldKind::Color: return Value(*static_cast<const Color*>(p));
    case FieldKind::Rect: return Value(*static_cast<const Rect*>(p));
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    // One cast serves all three reference kinds, which relies on every Ref having the layout of
    // Ref<Object>.
    case FieldKind::AssetRef: return Value(static_cast<const Ref<Object>*>(p)->handle());
    case FieldKind::Event: return Value(static_cast<int>(t.subscribers(p)));
    case FieldKind::List: return Value(static_cast<int>(t.listSize(p)));
    case FieldKind::Callbacks: return Value(static_cast<int>(static_cast<const CallbackList*>(p)->size()));
    case FieldKind::Record: return Value();
    }
    return Value();
}

// Whenever this returns false the field still has its previous value, because each path checks the
// conversion before storing.
bool writeField(void* p, const TypeDesc& t, const Value& v) {
    switch (t.kind) {
    case FieldKind::Bool: return fromValue(v, *static_cast<bool*>(p));
    case FieldKind::Int: return fromValue(v, *static_cast<int*>(p));
    case FieldKind::Int64: {
        // Goes through a long long because fromValue has no branch for long, which is what
        // std::int64_t is on some platforms.
        long long x = 0;
        if (!fromValue(v, x)) return false;
        *static_cast<std::int64_t*>(p) = x;
        return true;
    }
    case FieldKind::Float: return fromValue(v, *static_cast<float*>(p));
    case FieldKind::Double: return fromValue(v, *static_cast<double*>(p));
    case FieldKind::String: return fromValue(v, *static_cast<std::string*>(p));
    case FieldKind::Enum: {
        // Fractions are cut toward zero, so 2.9 stores 2. The number is not compared with the
        // enumerators.
        int x = 0;
        if (!fromValue(v, x)) return false;
        writeEnum(p, t.size, x);
        return true;
    }
    case FieldKind::Vec2: return fromValue(v, *static_cast<glm::vec2*>(p));
    case FieldKind::Vec3: return fromValue(v, *static_cast<glm::vec3*>(p));
    case FieldKind::Vec4: return fromValue(v, *static_cast<glm::vec4*>(p));
    case FieldKind::Quat: return fromValue(v, *static_cast<glm::quat*>(p));
    case FieldKind::Color: return fromValue(v, *static_cast<Color*>(p));
    case FieldKind::Rect: return fromValue(v, *static_cast<Rect*>(p));
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: {
        if (v.empty()) {
            static_cast<Ref<Object>*>(p)->reset();
            return true;
        }
        auto* h = std::get_if<HandleId>(&v);
        // A handle that no longer resolves passes the check and is stored, giving a reference that
        // reads as missing.
        if (!h || !handleMatches(*h, t)) return false;
        *static_cast<Ref<Object>*>(p) = Ref<Object>::fromHandle(*h);
        return true;
    }
    default: return false;
    }
}

} // namespace engine
