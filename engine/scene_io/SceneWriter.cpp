/*
 * Turns live scene objects into the JSON text that SceneReader.h describes. writeScene and
 * writeObject each make a Writer, which walks the object tree and appends header, transform,
 * components and children, in that order, to one string. Components hand their fields back through
 * visit(), which writes the key and passes the value to write(), and that recurses for lists and
 * records. Commas and indentation depend on state shared by all these steps, so each must leave it
 * right for the next field. Objects that came from an include are written out in full.
 */
#include "engine/scene_io/SceneWriter.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/JsonReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <typeindex>

namespace engine {
namespace {

class Writer : public FieldVisitor {
  public:
    /// `base`: the path prefix (with its trailing '/') removed from every path written, so that a
    /// subtree's paths start at its own root.
    explicit Writer(std::string base) : base_(std::move(base)) {}
    std::string out;

    // `indent` counts levels of two spaces. Every optional part brings its own leading comma,
    // which works because "name" is written unconditionally first. Destroyed components and
    // children are skipped, and an array is opened only at its first live entry, so an object
    // without any gets no key at all.
    void object(const SceneObject& o, int indent) {
        pad(indent);
        out += "{\"name\": ";
        appendJsonString(out, o.name);
        // Tag, layer and active are left out at these values, so a round trip relies on the reader
        // giving a missing key the same value.
        if (o.tag != "Untagged") {
            out += ", \"tag\": ";
            appendJsonString(out, o.tag);
        }
        if (o.layer != 0) out += ", \"layer\": " + std::to_string(o.layer);
        if (!o.activeSelf()) out += ", \"active\": false";
        transform(o.transform());
        bool anyComponent = false;
        for (Component* c : o.components()) {
            if (c->isDestroyed()) continue;
            out += anyComponent ? ",\n" : ",\n" + spaces(indent + 1) + "\"components\": [\n";
            anyComponent = true;
            pad(indent + 2);
            out += "{\"type\": ";
            appendJsonString(out, c->typeName());
            // Fields sit one level below their component's brace: for a scene root (indent 1) the
            // brace has 6 spaces and the fields 8. first_ is false because "type" already stands
            // in the braces, so even the first field needs a comma. transform() and earlier
            // components change this state, hence the reset for each one.
            depth_ = indent + 3;
            first_ = false;
            c->visitFields(*this);
            out += "}";
        }
        if (anyComponent) out += "]";
        bool anyChild = false;
        for (Transform* t : o.transform().children()) {
            if (t->sceneObject().isDestroyed()) continue;
            out += anyChild ? ",\n" : ",\n" + spaces(indent + 1) + "\"children\": [\n";
            anyChild = true;
            object(t->sceneObject(), indent + 2);
        }
        if (anyChild) out += "]";
        out += "}";
    }

    // Called back by visitFields and visitRecord, once per field. The Event test must come before
    // any output: a skipped field then leaves neither a comma nor a key without a value, and
    // first_ still holds for the field after it.
    void visit(const char* name, void* value, const TypeDesc& type) override {
        if (type.kind == FieldKind::Event) return; // made in code, never written
        out += first_ ? "" : ",";
        out += "\n";
        pad(depth_);
        appendJsonString(out, name);
        out += ": ";
        write(value, type);
        first_ = false;
    }

  private:
    static std::string spaces(int indent) { return std::string(static_cast<std::size_t>(indent) * 2, ' '); }
    void pad(int indent) { out.append(static_cast<std::size_t>(indent) * 2, ' '); }

    // T stays float for float values, so 0.1f is written as 0.1; widened to double it would come
    // out as 0.10000000149011612.
    template <class T> void number(T v) {
        if (!std::isfinite(v)) {
            out += "null"; // the reader refuses it: a non-finite value in a scene is a bug to see
            return;
        }
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back exactly
        out.append(buf, r.ptr);
    }
    // `v` must point at `n` floats lying next to each other. Callers pass the address of a first
    // member, so the member order of the vector, Color and Rect types is the order in the file.
    void floats(const float* v, int n) {
        out += "[";
        for (int i = 0; i < n; ++i) {
            if (i) out += ", ";
            number(v[i]);
        }
        out += "]";
    }
    void vec3(const char* key, glm::vec3 v) {
        out += first_ ? "" : ", ";
        first_ = false;
        appendJsonString(out, key);
        out += ": ";
        floats(&v.x, 3);
    }

    void transform(const Transform& t) {
        const glm::vec3 p = t.localPosition(), s = t.localScale();
        glm::vec3 e;
        // `e` holds nothing usable until one of the two calls fills it, so the fallback has to run
        // whenever eulerHint returns false.
        if (!t.eulerHint(e)) e = t.localEulerAngles();
        // glm's constructor takes w first, so this is the identity. The comparison is exact: (-1,
        // 0, 0, 0), the same orientation, still counts as rotated and gets a "rotation" key.
        const bool rotated = t.localRotation() != glm::quat(1, 0, 0, 0);
        if (p == glm::vec3(0) && !rotated && s == glm::vec3(1)) return;
        out += ", \"transform\": {";
        first_ = true;
        if (p != glm::vec3(0)) vec3("position", p);
        if (rotated) vec3("rotation", e);
        if (s != glm::vec3(1)) vec3("scale", s);
        out += "}";
    }

    // The rfind test asks whether the path starts with the prefix. With base "Persistent/",
    // "Persistent/Managers/Audio" becomes "Managers/Audio"; a path that does not start with it is
    // written whole.
    std::string pathOf(const SceneObject& o) const {
        std::string p = o.path();
        if (!base_.empty() && p.rfind(base_, 0) == 0) p.erase(0, base_.size());
        return p;
    }

    void write(void* p, const TypeDesc& t) {
        switch (t.kind) {
        case FieldKind::Bool:
            out += *static_cast<bool*>(p) ? "true" : "false";
            return;
        case FieldKind::Int:
            out += std::to_string(*static_cast<int*>(p));
            return;
        case FieldKind::Int64:
            out += std::to_string(*static_cast<std::int64_t*>(p));
            return;
        case FieldKind::Enum:
            out += std::to_string(readEnum(p, t.size));
            return;
        case FieldKind::Float:
            number(*static_cast<float*>(p));
            return;
        case FieldKind::Double:
            number(*static_cast<double*>(p));
            return;
        case FieldKind::String:
            appendJsonString(out, *static_cast<std::string*>(p));
            return;
        case FieldKind::Vec2:
            floats(&static_cast<glm::vec2*>(p)->x, 2);
            return;
        case FieldKind::Vec3:
            floats(&static_cast<glm::vec3*>(p)->x, 3);
            return;
        case FieldKind::Vec4:
            floats(&static_cast<glm::vec4*>(p)->x, 4);
            return;
        case FieldKind::Quat: {
            const glm::quat q = *static_cast<glm::quat*>(p);
            // Copied member by member so that the file order is x, y, z, w however glm stores a
            // quaternion.
            const float v[4] = {q.x, q.y, q.z, q.w};
            floats(v, 4);
            return;
        }
        case FieldKind::Color:
            floats(&static_cast<Color*>(p)->r, 4);
            return;
        case FieldKind::Rect:
            floats(&static_cast<Rect*>(p)->x, 4);
            return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef:
            // Only the handle is read, so one cast serves all three kinds as long as each Ref<T>
            // lays it out as Ref<Object> does. reference() finds the actual type from the object
            // itself.
            reference(static_cast<Ref<Object>*>(p)->handle());
            return;
        case FieldKind::List: {
            const std::size_t n = t.listSize(p);
            out += "[";
            for (std::size_t i = 0; i < n; ++i) {
                if (i) out += ", ";
                write(t.listAt(p, i), *t.element);
            }
            out += "]";
            return;
        }
        case FieldKind::Record: {
            // The record's fields come back through visit() and change both values, so they are
            // saved here and restored after the closing brace. Otherwise the component's next
            // field would be indented as if it were inside the record.
            const bool wasFirst = first_;
            const int wasDepth = depth_;
            out += "{";
            first_ = true;
            ++depth_;
            t.visitRecord(p, *this);
            out += "}";
            first_ = wasFirst;
            depth_ = wasDepth;
            return;
        }
        case FieldKind::Callbacks: {
            const auto& list = *static_cast<CallbackList*>(p);
            out += "[";
            // Set only when an entry is really written, so skipping a dead target at the front
            // leaves no stray comma.
            bool firstEntry = true;
            for (const CallbackList::Entry& e : list.entries) {
                const auto* target = e.target.get();
                if (!target) continue; // a call whose target is gone cannot be written as a path
                out += firstEntry ? "" : ", ";
                firstEntry = false;
                out += "{\"target\": ";
                appendJsonString(out, pathOf(*target) + (e.type.empty() ? "" : ":" + e.type));
                out += ", \"method\": ";
                appendJsonString(out, e.method);
                // An entry without an argument has no "arg" key, which keeps it distinct from one
                // whose argument is an empty Value, written as null.
                if (e.hasArg) {
                    out += ", \"arg\": ";
                    value(e.arg);
                }
                out += "}";
            }
            out += "]";
            return;
        }
        case FieldKind::Event:
            return;
        }
    }

    // A handle that no longer resolves becomes null, as does an object that is none of the three
    // types below. Components are always written with their type, as "A/B:Type", so the reader
    // need not pick the first that fits.
    void reference(HandleId h) {
        void* p = detail::resolveHandle(h.index, h.generation);
        if (!p) {
            out += "null";
            return;
        }
        auto* obj = static_cast<Object*>(p);
        if (auto* o = dynamic_cast<SceneObject*>(obj))
            appendJsonString(out, pathOf(*o));
        else if (auto* c = dynamic_cast<Component*>(obj))
            appendJsonString(out, pathOf(c->sceneObject()) + ":" + c->typeName());
        else if (auto* a = dynamic_cast<Asset*>(obj))
            appendJsonString(out, Resources::kindOf(typeid(*a)) + ":" + a->path);
        else
            out += "null";
    }

    // Writes a callback argument by the alternative it holds. A new alternative needs its own
    // branch: without one, nothing would follow the "arg" key and the JSON would be broken.
    void value(const Value& v) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    out += "null";
                else if constexpr (std::is_same_v<T, bool>)
                    out += x ? "true" : "false";
                else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long long>)
                    out += std::to_string(x);
                else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                    number(x);
                else if constexpr (std::is_same_v<T, std::string>)
                    appendJsonString(out, x);
                else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                                   std::is_same_v<T, glm::vec4>)
                    floats(&x.x, static_cast<int>(T::length()));
                else if constexpr (std::is_same_v<T, glm::quat>) {
                    const float q[4] = {x.x, x.y, x.z, x.w};
                    floats(q, 4);
                } else if constexpr (std::is_same_v<T, Color>)
                    floats(&x.r, 4);
                else if constexpr (std::is_same_v<T, Rect>)
                    floats(&x.x, 4);
                else if constexpr (std::is_same_v<T, HandleId>)
                    reference(x);
            },
            static_cast<const ValueData&>(v));
    }

    std::string base_;
    int depth_ = 0;
    bool first_ = true;
};

// The parent's path is the prefix, not the root's own, so the root's name stays as the first part
// of each path. A top-level root has no parent and needs nothing removed.
std::string baseOf(const SceneObject& root) {
    const SceneObject* p = root.parent();
    return p ? p->path() + "/" : std::string();
}

} // namespace

// Roots are written with an empty base, so paths start at a top-level object. The comma depends on
// roots written, not visited, so destroyed ones leave no gap.
std::string SceneWriter::writeScene(const Scene& scene) {
    Writer w("");
    w.out = "{\"objects\": [\n";
    bool first = true;
    for (const SceneObject* r : scene.roots()) {
        if (r->isDestroyed()) continue;
        if (!first) w.out += ",\n";
        first = false;
        w.object(*r, 1);
    }
    w.out += "]}\n";
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(w.out);
}

// Writes one subtree in template form, with no "objects" wrapper. The root is written without the
// destroyed test that its children get.
std::string SceneWriter::writeObject(const SceneObject& root) {
    Writer w(baseOf(root));
    w.object(root, 0);
    w.out += "\n";
    return std::move(w.out);
}

bool SceneWriter::save(const std::string& text, const std::string& path) {
    // Binary mode keeps each '\n' a single byte on Windows too. An existing file is emptied on
    // opening, and missing folders are not created, so opening then fails.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << text;
    if (!f) {
        Log::error(str("cannot write ", path));
        return false;
    }
    return true;
}

} // namespace engine
