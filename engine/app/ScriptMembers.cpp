/*
 * Checks, reads, writes and calls what a script names, using the type registry's descriptions of
 * fields and methods. A check needs no scene: locate runs on a freshly created probe component,
 * and checkValuesFor judges the literals by the type found. At run time resolveTarget finds live
 * objects, and locateMember fills a Location telling a static or field from an object property or
 * the enabled flag. Values travel as flat lists of atoms, which compareAtoms and atomsText work
 * on. A Location may point into list copies owned by the keep vector, so keep must live as long as
 * it is used.
 */
#include "engine/app/ScriptMembers.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace engine {
namespace {

/// Finds one field of a component or record by name.
class FieldFinder : public FieldVisitor {
public:
    // The name is held by reference, so the caller's string must outlive the finder.
    explicit FieldFinder(const std::string& name) : name_(name) {}
    void visit(const char* name, void* value, const TypeDesc& type) override {
        // The first field with a matching name wins; later visits leave address and type alone.
        if (!address && name_ == name) {
            address = value;
            this->type = &type;
        }
    }
    void* address = nullptr;
    const TypeDesc* type = nullptr;

private:
    const std::string& name_;
};

// Owns a value that a TypeDesc cloned and frees it with that type's destroy. Copying the struct
// would free the pointer twice, which is why instances are held through unique_ptr and moved by
// pointer.
struct OwnedValue {
    void* p = nullptr;
    const TypeDesc* type = nullptr;
    ~OwnedValue() {
        if (p && type && type->destroy) type->destroy(p);
    }
};

/// Object properties a script can name on any object.
enum class Property { None, Active, ActiveInScene, Name, Tag, Layer, Position, LocalPosition, EulerAngles,
                      LocalEulerAngles, LocalScale, ChildCount };

// The match is exact and case-sensitive. None means the name is no object property, which locate
// turns into a "has no member" error.
Property propertyOf(const std::string& name) {
    static const std::pair<const char*, Property> table[] = {
        {"active", Property::Active},           {"activeInScene", Property::ActiveInScene},
        {"name", Property::Name},               {"tag", Property::Tag},
        {"layer", Property::Layer},             {"position", Property::Position},
        {"localPosition", Property::LocalPosition}, {"eulerAngles", Property::EulerAngles},
        {"localEulerAngles", Property::LocalEulerAngles}, {"localScale", Property::LocalScale},
        {"childCount", Property::ChildCount}};
    for (auto& [n, p] : table)
        if (name == n) return p;
    return Property::None;
}

bool propertyReadOnly(Property p) { return p == Property::ActiveInScene || p == Property::ChildCount; }

bool isNumber(const ScriptValue& v) { return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v); }
// A bool or string gives 0 rather than an error, so callers depend on an earlier isNumber test or
// on checkValuesFor having accepted the value.
double number(const ScriptValue& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

/// Number of float components of a vector-like field kind, 0 for others.
std::size_t componentsOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::Vec2: return 2;
    case FieldKind::Vec3: return 3;
    case FieldKind::Vec4:
    case FieldKind::Quat:
    case FieldKind::Color:
    case FieldKind::Rect: return 4;
    default: return 0;
    }
}

// Decides whether literals suit a type, for assignment or for comparison. An empty list passes,
// because a read brings no values. The error is a bare phrase such as "needs a number"; the
// callers put the member's text in front of it.
bool checkValuesFor(const TypeDesc& type, const std::vector<ScriptValue>& values, bool assign, std::string& error) {
    if (values.empty()) return true;
    auto one = [&](auto&& ok, const char* what) {
        if (values.size() == 1 && ok(values[0])) return true;
        error = std::string("needs ") + what;
        return false;
    };
    switch (type.kind) {
    case FieldKind::Bool: return one([](auto& v) { return std::holds_alternative<bool>(v); }, "true or false");
    case FieldKind::Int:
    case FieldKind::Enum:
        // The script holds integers as 64 bits while writeAtoms narrows them to int, so the range
        // is settled here: 2147483647 passes and 2147483648 is refused.
        return one([](auto& v) {
            auto* i = std::get_if<std::int64_t>(&v);
            return i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max();
        }, "a whole number that fits 32 bits");
    case FieldKind::Int64: return one([](auto& v) { return std::holds_alternative<std::int64_t>(v); }, "a whole number");
    case FieldKind::Float:
        // Integers are welcome for float fields. The bound keeps the later cast to float in range:
        // 1e39 exceeds the largest float, about 3.4e38, and is refused.
        return one([](auto& v) { return isNumber(v) && std::fabs(number(v)) <= std::numeric_limits<float>::max(); },
                   "a number that fits a float");
    case FieldKind::Double: return one([](auto& v) { return isNumber(v); }, "a number");
    case FieldKind::String: return one([](auto& v) { return std::holds_alternative<std::string>(v); }, "a string");
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
        // A reference can be compared but not assigned: atomsOf gives its text form, so the
        // expected value must be a string too.
        if (assign) {
            error = "references cannot be set from a script";
            return false;
        }
        return one([](auto& v) { return std::holds_alternative<std::string>(v); }, "a path string (\"none\" for empty)");
    case FieldKind::Event:
    case FieldKind::Callbacks:
        // For comparison an event list stands for its number of subscribers, the same single
        // integer that atomsOf produces.
        if (assign) {
            error = "event lists cannot be set from a script";
            return false;
        }
        return one([](auto& v) { return std::holds_alternative<std::int64_t>(v); }, "a subscriber count");
    case FieldKind::List:
    case FieldKind::Record: error = "a list or record is not a value; name one of its items"; return false;
    default: break;
    }
    // The vector-like kinds end up here and need one number per component: a Vec3 given 1 2 fails
    // with "needs 3 numbers". Integers and floats may be mixed.
    const std::size_t n = componentsOf(type.kind);
    if (values.size() != n) {
        error = "needs " + std::to_string(n) + " numbers";
        return false;
    }
    for (auto& v : values)
        if (!isNumber(v)) {
            error = "needs " + std::to_string(n) + " numbers";
            return false;
        }
    return true;
}

// Flattens a value into script literals. The number, order and kind of atoms have to agree with
// checkValuesFor and writeAtoms, or a literal accepted for a field would never compare equal to
// it. Integers are widened to 64 bits and floats to double because ScriptValue has no narrower
// types.
ScriptAtoms atomsOf(const void* p, const TypeDesc& type) {
    // Reads n floats starting at the first component, which relies on glm vectors storing x, y, z
    // and w next to each other.
    auto floats = [](const float* f, std::size_t n) {
        ScriptAtoms out;
        for (std::size_t i = 0; i < n; ++i) out.emplace_back(static_cast<double>(f[i]));
        return out;
    };
    switch (type.kind) {
    case FieldKind::Bool: return {*static_cast<const bool*>(p)};
    case FieldKind::Int: return {static_cast<std::int64_t>(*static_cast<const int*>(p))};
    case FieldKind::Int64: return {*static_cast<const std::int64_t*>(p)};
    case FieldKind::Enum: return {static_cast<std::int64_t>(readEnum(p, type.size))};
    case FieldKind::Float: return {static_cast<double>(*static_cast<const float*>(p))};
    case FieldKind::Double: return {*static_cast<const double*>(p)};
    case FieldKind::String: return {*static_cast<const std::string*>(p)};
    case FieldKind::Vec2: return floats(&static_cast<const glm::vec2*>(p)->x, 2);
    case FieldKind::Vec3: return floats(&static_cast<const glm::vec3*>(p)->x, 3);
    case FieldKind::Vec4: return floats(&static_cast<const glm::vec4*>(p)->x, 4);
    case FieldKind::Quat: {
        const glm::quat q = *static_cast<const glm::quat*>(p);
        return {double(q.x), double(q.y), double(q.z), double(q.w)};
    }
    case FieldKind::Color: {
        const Color c = *static_cast<const Color*>(p);
        return {double(c.r), double(c.g), double(c.b), double(c.a)};
    }
    case FieldKind::Rect: {
        const Rect r = *static_cast<const Rect*>(p);
        return {double(r.x), double(r.y), double(r.width), double(r.height)};
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: {
        std::string text = readField(p, type).toString();
        return {text};
    }
    case FieldKind::Event: return {static_cast<std::int64_t>(type.subscribers(p))};
    case FieldKind::Callbacks: return {static_cast<std::int64_t>(static_cast<const CallbackList*>(p)->size())};
    default: return {};
    }
}

// Stores literals that checkValuesFor has already accepted for this type with assign set. That
// check is a precondition: std::get throws when the literal has another type, and v is indexed
// without a size test.
void writeAtoms(void* p, const TypeDesc& type, const std::vector<ScriptValue>& v) {
    auto f = [&](std::size_t i) { return static_cast<float>(number(v[i])); };
    switch (type.kind) {
    case FieldKind::Bool: *static_cast<bool*>(p) = std::get<bool>(v[0]); break;
    case FieldKind::Int: *static_cast<int*>(p) = static_cast<int>(std::get<std::int64_t>(v[0])); break;
    case FieldKind::Int64: *static_cast<std::int64_t*>(p) = std::get<std::int64_t>(v[0]); break;
    case FieldKind::Enum: writeEnum(p, type.size, std::get<std::int64_t>(v[0])); break;
    case FieldKind::Float: *static_cast<float*>(p) = f(0); break;
    case FieldKind::Double: *static_cast<double*>(p) = number(v[0]); break;
    case FieldKind::String: *static_cast<std::string*>(p) = std::get<std::string>(v[0]); break;
    case FieldKind::Vec2: *static_cast<glm::vec2*>(p) = {f(0), f(1)}; break;
    case FieldKind::Vec3: *static_cast<glm::vec3*>(p) = {f(0), f(1), f(2)}; break;
    case FieldKind::Vec4: *static_cast<glm::vec4*>(p) = {f(0), f(1), f(2), f(3)}; break;
    // Scripts list a quaternion as x y z w, as atomsOf does, but this glm constructor takes w
    // first. The values 0 0 0 1 therefore become the identity rotation.
    case FieldKind::Quat: *static_cast<glm::quat*>(p) = glm::quat(f(3), f(0), f(1), f(2)); break;
    case FieldKind::Color: *static_cast<Color*>(p) = Color{f(0), f(1), f(2), f(3)}; break;
    case FieldKind::Rect: *static_cast<Rect*>(p) = Rect{f(0), f(1), f(2), f(3)}; break;
    default: break;
    }
}

/// Where a member leads: a field (address + type), an object property or a component's enabled flag.
struct Location {
    void* address = nullptr;
    const TypeDesc* type = nullptr;
    Property property = Property::None;
    SceneObject* object = nullptr;
    Component* component = nullptr; // set for `enabled`
    // Users of a Location test enabled first, then type, and treat what is left as a property, so
    // a new kind of destination must fit into that order.
    bool enabled = false;
};

/// Follows the steps after the first field. In check mode a list shorter than the index is grown in a
/// copy so its element type can be inspected.
bool walkSteps(const MemberRef& member, std::size_t from, Location& at, bool checkOnly,
               std::vector<std::unique_ptr<OwnedValue>>& keep, std::string& error) {
    for (std::size_t i = from; i < member.steps.size(); ++i) {
        const MemberStep& step = member.steps[i];
        const TypeDesc& type = *at.type;
        if (step.name.empty()) {
            if (type.kind != FieldKind::List) {
                error = toText(member) + ": '" + std::string(type.name) + "' cannot be indexed";
                return false;
            }
            // The parser gives index steps a value of 0 or more; a negative one would turn into a
            // huge unsigned number here.
            const std::size_t index = static_cast<std::size_t>(step.index);
            if (index >= type.listSize(at.address)) {
                if (!checkOnly) {
                    error = toText(member) + ": index " + std::to_string(index) + " is out of range (size " +
                            std::to_string(type.listSize(at.address)) + ")";
                    return false;
                }
                // The list may well be longer by the time the script runs, so a check must not
                // fail on its present size. For EH[7] on a list of 3 items, the copy is resized to
                // 8 and item 7 supplies the element type, while the original list stays as it was.
                auto copy = std::make_unique<OwnedValue>();
                copy->p = type.clone ? type.clone(at.address) : nullptr;
                copy->type = &type;
                if (!copy->p) {
                    error = toText(member) + ": the list cannot be inspected";
                    return false;
                }
                type.listResize(copy->p, index + 1);
                at.address = copy->p;
                // Moving the unique_ptr leaves the OwnedValue where it is, so at.address stays
                // valid. Later steps may point inside this copy, hence it is kept until the caller
                // is done.
                keep.push_back(std::move(copy));
            }
            at.address = type.listAt(at.address, index);
            at.type = type.element;
        } else {
            if (type.kind != FieldKind::Record) {
                error = toText(member) + ": '" + std::string(type.name) + "' has no field '" + step.name + "'";
                return false;
            }
            FieldFinder finder(step.name);
            type.visitRecord(at.address, finder);
            if (!finder.address) {
                error = toText(member) + ": no field '" + step.name + "'";
                return false;
            }
            at.address = finder.address;
            at.type = finder.type;
        }
    }
    return true;
}

/// Resolves a member on a component (live, or a throw-away instance when checking) or an object.
bool locate(const MemberRef& member, Component* component, SceneObject* object, bool checkOnly,
            std::vector<std::unique_ptr<OwnedValue>>& keep, Location& at, std::string& error,
            const TypeInfo* probeType = nullptr) {
    // Names are tried in a fixed order: the component's enabled flag, its own fields, then the
    // object properties. A component field called name therefore hides the object's name. Without
    // a component, enabled is unknown, since it is no object property. The caller guarantees at
    // least one step.
    const std::string& first = member.steps.front().name;
    if (component) {
        if (first == "enabled") {
            at.component = component;
            at.enabled = true;
        } else {
            FieldFinder finder(first);
            // A throw-away probe is not attached to its type, so its class's fields are visited directly.
            if (probeType) probeType->visitFields(*component, finder);
            else component->visitFields(finder);
            if (finder.address) {
                at.address = finder.address;
                at.type = finder.type;
                return walkSteps(member, 1, at, checkOnly, keep, error);
            }
        }
    }
    if (!at.enabled) {
        at.property = propertyOf(first);
        if (at.property == Property::None) {
            error = toText(member.target) + " has no member '" + first + "'";
            return false;
        }
        // This is null during a check, so there the property may be used for its type but not read
        // or written.
        at.object = object;
    }
    // Properties and the enabled flag are whole values: position.x is refused, and a script has to
    // name position with all three numbers.
    if (member.steps.size() > 1) {
        error = toText(member) + ": '" + first + "' has no items";
        return false;
    }
    return true;
}

// Lets properties share checkValuesFor with fields. The type given here must match the atoms of
// readProperty and the literals writeProperty expects; a property missing from the switch counts
// as a vec3.
const TypeDesc& propertyType(Property p) {
    switch (p) {
    case Property::Active:
    case Property::ActiveInScene: return typeDesc<bool>();
    case Property::Name:
    case Property::Tag: return typeDesc<std::string>();
    case Property::Layer:
    case Property::ChildCount: return typeDesc<int>();
    default: return typeDesc<glm::vec3>();
    }
}

// Returns the same shapes atomsOf gives for the types in propertyType, so a layer is widened to a
// 64-bit integer and a vector becomes three doubles.
ScriptAtoms readProperty(SceneObject& o, Property p) {
    auto vec = [](glm::vec3 v) { return ScriptAtoms{double(v.x), double(v.y), double(v.z)}; };
    switch (p) {
    case Property::Active: return {o.activeSelf()};
    case Property::ActiveInScene: return {o.activeInHierarchy()};
    case Property::Name: return {o.name};
    case Property::Tag: return {o.tag};
    case Property::Layer: return {static_cast<std::int64_t>(o.layer)};
    case Property::ChildCount: return {static_cast<std::int64_t>(o.childCount())};
    case Property::Position: return vec(o.transform().position());
    case Property::LocalPosition: return vec(o.transform().localPosition());
    case Property::EulerAngles: return vec(o.transform().eulerAngles());
    case Property::LocalEulerAngles: return vec(o.transform().localEulerAngles());
    case Property::LocalScale: return vec(o.transform().localScale());
    case Property::None: break;
    }
    return {};
}

// As with writeAtoms, the values must have passed checkValuesFor for propertyType(p), since
// std::get and the indexing rely on it. Transform and active changes go through setters, while
// name, tag and layer are assigned directly.
void writeProperty(SceneObject& o, Property p, const std::vector<ScriptValue>& v) {
    auto vec = [&] { return glm::vec3(float(number(v[0])), float(number(v[1])), float(number(v[2]))); };
    switch (p) {
    case Property::Active: o.setActive(std::get<bool>(v[0])); break;
    case Property::Name: o.name = std::get<std::string>(v[0]); break;
    case Property::Tag: o.tag = std::get<std::string>(v[0]); break;
    case Property::Layer: o.layer = static_cast<int>(std::get<std::int64_t>(v[0])); break;
    case Property::Position: o.transform().setPosition(vec()); break;
    case Property::LocalPosition: o.transform().setLocalPosition(vec()); break;
    case Property::EulerAngles: o.transform().setEulerAngles(vec()); break;
    case Property::LocalEulerAngles: o.transform().setLocalEulerAngles(vec()); break;
    case Property::LocalScale: o.transform().setLocalScale(vec()); break;
    default: break;
    }
}

// Statics are reachable just through a bare Type target; with a path, the name is looked up on the
// object instead. Checking and running both ask here first, so a static takes precedence over an
// instance field of the same name in both.
const StaticField* staticOf(const MemberRef& member) {
    if (!member.target.path.empty() || member.target.type.empty()) return nullptr;
    return TypeRegistry::instance().findStatic(member.target.type, member.steps.front().name);
}

// An integer that fits 32 bits is passed as int and a larger one as long long: 5 becomes an int,
// 3000000000 a long long.
Value toEngineValue(const ScriptValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return Value(*b);
    if (auto* i = std::get_if<std::int64_t>(&v)) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
            return Value(static_cast<int>(*i));
        return Value(static_cast<long long>(*i));
    }
    if (auto* d = std::get_if<double>(&v)) return Value(*d);
    return Value(std::get<std::string>(v));
}

// Integers are accepted for float and double parameters, but a float such as 2.0 is not accepted
// for an integer one. Parameter kinds outside this list, such as vectors and references, cannot be
// supplied from a script.
bool argFits(const TypeDesc& param, const ScriptValue& v) {
    switch (param.kind) {
    case FieldKind::Bool: return std::holds_alternative<bool>(v);
    case FieldKind::Int:
    case FieldKind::Enum:
    case FieldKind::Int64: return std::holds_alternative<std::int64_t>(v);
    case FieldKind::Float:
    case FieldKind::Double: return isNumber(v);
    case FieldKind::String: return std::holds_alternative<std::string>(v);
    default: return false;
    }
}

// A surplus of arguments is refused, while fewer than the method declares pass. Positions in
// messages count from 1, so a bad second value is reported as argument 2.
bool checkArgs(const MethodInfo& m, const std::string& typeName, const std::vector<ScriptValue>& args,
               std::string& error) {
    if (args.size() > m.params.size()) {
        error = typeName + "." + m.name + " takes " + std::to_string(m.params.size()) + " arguments, got " +
                std::to_string(args.size());
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!argFits(*m.params[i], args[i])) {
            error = typeName + "." + m.name + ": argument " + std::to_string(i + 1) + " must be " +
                    std::string(m.params[i]->name) + ", got " + toText(args[i]);
            return false;
        }
    return true;
}

} // namespace

Component* findComponentOfType(const std::string& typeName) {
    Component* found = nullptr;
    // The persistent scene is searched before the active one. Once a walk has set found, the next
    // root reached returns it, so a match in the persistent scene wins.
    for (const Scene* scene : {&SceneManager::persistent(), &SceneManager::active()})
        for (SceneObject* root : scene->roots()) {
            if (found) return found;
            if (root->isDestroyed()) continue;
            walk(*root, [&](SceneObject& o) {
                if (o.isDestroyed()) return true;
                found = o.getComponent(typeName);
                return found == nullptr;
            });
        }
    return found;
}

// Both outputs are cleared first. On success object is set, and component is null just for a plain
// "Path", a case callers must handle. After a failure object may still be set, as when "Path:Type"
// finds the object but not the component, so the outputs count only when the result is true.
bool resolveTarget(const ScriptTarget& target, SceneObject*& object, Component*& component, std::string& error) {
    object = nullptr;
    component = nullptr;
    if (target.path.empty()) {
        component = findComponentOfType(target.type);
        if (!component) {
            error = "no " + target.type + " in the scene";
            return false;
        }
        object = &component->sceneObject();
        return true;
    }
    object = SceneObject::findIncludingInactive(target.path);
    if (!object || object->isDestroyed()) {
        error = "no object " + quoteScriptString(target.path);
        return false;
    }
    if (!target.type.empty()) {
        component = object->getComponent(target.type);
        if (!component) {
            error = "no " + target.type + " on " + quoteScriptString(target.path);
            return false;
        }
    }
    return true;
}

bool checkScriptMember(const MemberRef& member, bool assign, const std::vector<ScriptValue>& values,
                       std::string& error) {
    if (member.steps.empty() || member.steps.front().name.empty()) {
        error = "a member needs a name";
        return false;
    }
    std::vector<std::unique_ptr<OwnedValue>> keep;
    Location at;
    if (const StaticField* s = staticOf(member)) {
        at.address = s->address;
        at.type = s->type;
        // Walk a copy so a list index beyond the current size can still be inspected.
        if (!walkSteps(member, 1, at, true, keep, error)) return false;
    } else {
        // The probe is destroyed at the end of this block, so at.address may dangle afterwards;
        // the code below uses just the type and the flags.
        std::unique_ptr<Component> probe;
        const TypeInfo* info = nullptr;
        if (!member.target.type.empty()) {
            info = TypeRegistry::instance().find(member.target.type);
            if (!info) {
                // A class that is registered for its statics alone has no TypeInfo. Telling it
                // apart from an unknown type puts the blame on the member name instead of the type
                // name.
                bool ownsStatics = false;
                for (const StaticField& f : TypeRegistry::instance().statics())
                    ownsStatics = ownsStatics || f.owner == member.target.type;
                error = ownsStatics ? member.target.type + " has no member '" + member.steps.front().name + "'"
                                    : "unknown type '" + member.target.type + "'";
                return false;
            }
            probe.reset(info->create());
        }
        // A plain "Path" has no probe, so here locate accepts object properties and nothing else.
        if (!locate(member, probe.get(), nullptr, true, keep, at, error, info)) return false;
    }
    const TypeDesc& type = at.enabled ? typeDesc<bool>() : at.type ? *at.type : propertyType(at.property);
    if (assign && !at.enabled && !at.type && propertyReadOnly(at.property)) {
        error = toText(member) + " is read-only";
        return false;
    }
    if (!checkValuesFor(type, values, assign, error)) {
        error = toText(member) + " " + error;
        return false;
    }
    return true;
}

// Works from registration data alone, so it can run with no scene loaded. For a "Path:Type" target
// the path is left unexamined, because the object may not exist until the script has run further.
bool checkScriptMethod(const ScriptTarget& target, const std::string& method, const std::vector<ScriptValue>& args,
                       std::string& error) {
    const TypeRegistry& registry = TypeRegistry::instance();
    if (!target.type.empty()) {
        const TypeInfo* info = registry.find(target.type);
        if (!info) {
            error = "unknown type '" + target.type + "'";
            return false;
        }
        const MethodInfo* m = info->findMethod(method);
        if (!m) {
            error = target.type + " has no method '" + method + "'";
            return false;
        }
        return checkArgs(*m, target.type, args, error);
    }
    // A plain "Path": whichever component of the object has the method; some registered class must.
    for (const auto& info : registry.types())
        if (const MethodInfo* m = info->findMethod(method)) return checkArgs(*m, info->name, args, error);
    error = "no registered class has a method '" + method + "'";
    return false;
}

/// Finds where a member lives: a static, or a field / property of the resolved target.
static bool locateMember(const MemberRef& member, std::vector<std::unique_ptr<OwnedValue>>& keep, Location& at,
                  std::string& error) {
    if (const StaticField* s = staticOf(member)) {
        at.address = s->address;
        at.type = s->type;
        return walkSteps(member, 1, at, false, keep, error);
    }
    SceneObject* object = nullptr;
    Component* component = nullptr;
    if (!resolveTarget(member.target, object, component, error)) return false;
    // component is null for a plain "Path", which limits the member to object properties, matching
    // what checkScriptMember accepts.
    return locate(member, component, object, false, keep, at, error);
}

bool readScriptMember(const MemberRef& member, ScriptAtoms& out, std::string& error) {
    std::vector<std::unique_ptr<OwnedValue>> keep;
    Location at;
    if (!locateMember(member, keep, at, error)) return false;
    // The atoms are copies, so out stays valid after keep and at are gone and does not follow
    // later changes.
    if (at.enabled) out = {at.component->enabled()};
    else if (at.type) out = atomsOf(at.address, *at.type);
    else out = readProperty(*at.object, at.property);
    return true;
}

bool writeScriptMember(const MemberRef& member, const std::vector<ScriptValue>& values, std::string& error) {
    std::vector<std::unique_ptr<OwnedValue>> keep;
    Location at;
    if (!locateMember(member, keep, at, error)) return false;
    const TypeDesc& type = at.enabled ? typeDesc<bool>() : at.type ? *at.type : propertyType(at.property);
    // The values are tested again against the type actually reached, because writeAtoms and
    // writeProperty depend on it and a caller may not have run checkScriptMember.
    if (!checkValuesFor(type, values, true, error)) {
        error = toText(member) + " " + error;
        return false;
    }
    if (at.enabled) at.component->setEnabled(std::get<bool>(values[0]));
    else if (at.type) writeAtoms(at.address, *at.type, values);
    else writeProperty(*at.object, at.property, values);
    return true;
}

bool callScriptMethod(const ScriptTarget& target, const std::string& method, const std::vector<ScriptValue>& args,
                      std::string& result, std::string& error) {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    if (!resolveTarget(target, object, component, error)) return false;
    if (!component) {
        // For a plain "Path" the first undestroyed component that has the method receives the
        // call, so component order decides when several share the name.
        for (Component* c : object->components())
            if (!c->isDestroyed() && c->hasMethod(method)) {
                component = c;
                break;
            }
        if (!component) {
            error = "no component on " + quoteScriptString(target.path) + " has a method '" + method + "'";
            return false;
        }
    }
    std::vector<Value> values;
    for (const ScriptValue& a : args) values.push_back(toEngineValue(a));
    const MethodInfo* m = component->typeInfo().findMethod(method);
    // A routine is started and not waited for: the call succeeds at once with "none" as its
    // result, and the work may go on after this returns.
    if (m && m->isRoutine) {
        component->startRoutine(method, values);
        result = "none";
        return true;
    }
    Value returned;
    if (!component->invoke(method, values, returned)) {
        error = "calling " + component->describe() + "." + method + " failed";
        return false;
    }
    result = returned.toString();
    return true;
}

// A single atom is written bare and several go in parentheses, so a Vec3 holding 1, 2 and 3 reads
// (1.0, 2.0, 3.0).
std::string atomsText(const ScriptAtoms& atoms) {
    if (atoms.size() == 1) return toText(atoms[0]);
    std::string out = "(";
    for (std::size_t i = 0; i < atoms.size(); ++i) out += (i ? ", " : "") + toText(atoms[i]);
    return out + ")";
}

// Ordering needs exactly one number on each side; anything else makes the comparison false,
// whichever operator is used.
bool compareAtoms(const ScriptAtoms& actual, CompareOp op, const std::vector<ScriptValue>& expected, double tolerance) {
    if (op != CompareOp::Eq && op != CompareOp::Ne) {
        if (actual.size() != 1 || expected.size() != 1 || !isNumber(actual[0]) || !isNumber(expected[0])) return false;
        const double a = number(actual[0]), b = number(expected[0]);
        switch (op) {
        // The tolerance makes strict operators stricter and inclusive ones looser, so values
        // within it count as equal. With tolerance 0.25, comparing 9.9 to 10 gives false for <
        // (9.9 is not below 9.75) and true for <= (9.9 is below 10.25).
        case CompareOp::Lt: return a < b - tolerance;
        case CompareOp::Le: return a <= b + tolerance;
        case CompareOp::Gt: return a > b + tolerance;
        case CompareOp::Ge: return a >= b - tolerance;
        default: return false;
        }
    }
    // Lists of different length are unequal. Numbers are compared by distance, so the integer 2
    // equals the float 2.0; other atoms need the same type and value, so true does not equal 1.
    // One differing component is enough to make != true.
    bool equal = actual.size() == expected.size();
    for (std::size_t i = 0; equal && i < actual.size(); ++i) {
        if (isNumber(actual[i]) && isNumber(expected[i]))
            equal = std::fabs(number(actual[i]) - number(expected[i])) <= tolerance;
        else equal = actual[i] == expected[i];
    }
    return op == CompareOp::Eq ? equal : !equal;
}

} // namespace engine
