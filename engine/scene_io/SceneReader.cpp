/*
 * Builds live objects from parsed scene and template trees in two phases. The first creates
 * objects and components, writes plain field values and queues references and callbacks; the
 * second resolves the queue by path, once the targets exist. Top-level objects stay inactive
 * throughout and get their active flags last, so a failure in either phase can throw, destroy the
 * roots and report one message before components start. An include runs a nested build, which
 * resolves within the template before the outer file applies its overrides. The node tree must
 * outlive the build, because queued entries point into it.
 */
#include "engine/scene_io/SceneReader.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/Instantiate.h"
#include "engine/scene_io/Template.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

/// Includes nested deeper than this are taken for a cycle the stack check missed (a template that
/// includes itself through renamed copies); it keeps recursion bounded whatever the files say.
constexpr int kMaxIncludeDepth = 32;

// Thrown from any depth of a build and caught where the roots can be destroyed: in buildScene, in
// buildTree, and in buildInclude, which adds the including line and throws again.
struct BuildError {
    std::string message; // "file:line: message"
};

struct FieldSlot {
    const char* name;
    void* ptr;
    const TypeDesc* type;
};

// Gathers the fields of a component or record with their addresses, so that file keys can be
// matched by name. The addresses point into the live value, and writing through them sets it
// directly.
class CollectFields : public FieldVisitor {
  public:
    std::vector<FieldSlot> slots;
    void visit(const char* name, void* value, const TypeDesc& type) override {
        slots.push_back({name, value, &type});
    }
};

/// Template paths being included right now, outermost first (cycle check).
std::vector<std::string>& includeStack() {
    // One list shared by all nested builders, since each include creates a new Builder that could
    // not see its ancestors otherwise. An entry is present while that template is being built, so
    // including the same template twice side by side is allowed.
    static std::vector<std::string> s;
    return s;
}

// Builds one file. Call buildEntry for each top-level node, then resolve, then activate; on a
// BuildError call destroyAll instead. The file name is kept by reference and nodes by pointer, so
// both must outlive the builder.
class Builder {
  public:
    explicit Builder(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const JsonNode& at, const std::string& message) const {
        throw BuildError{file_ + ":" + std::to_string(at.line) + ": " + message};
    }

    /// Builds an object (or include) node. A top-level object is kept inactive until activate().
    SceneObject* buildEntry(const JsonNode& n, SceneObject* parent, bool topLevel) {
        if (!n.isObject()) fail(n, std::string("expected an object, got ") + n.describe());
        if (n.find("include")) return buildInclude(n, parent, topLevel);
        const JsonNode* name = n.find("name");
        if (!name) fail(n, "object without a \"name\"");
        if (!name->isString()) fail(*name, std::string("\"name\" must be a string, got ") + name->describe());
        // The name is checked before this call, so a node without a usable name leaves no object
        // behind.
        SceneObject* o = SceneObject::create(name->text, parent);
        bool active = true;
        const std::size_t rootSlot = roots_.size();
        if (topLevel) {
            // With an inactive root nothing below it starts while fields are still unset.
            // Registering it at once puts it within reach of destroyAll if a later key fails; the
            // true stored here is overwritten once the node has been read.
            o->setActive(false);
            roots_.push_back({o, true});
        }
        const JsonNode* components = nullptr;
        const JsonNode* children = nullptr;
        // Components and children are just noted here and built after the loop, so the order of
        // keys in the file does not matter: tag, layer and transform are set first, then
        // components, then children.
        for (const JsonNode& m : n.items) {
            const std::string& k = m.key;
            if (k == "name") continue;
            if (k == "tag")
                o->tag = stringOf(m, "tag");
            else if (k == "layer")
                o->layer = static_cast<int>(integerOf(m, 0, 31, "layer"));
            else if (k == "active")
                active = boolOf(m, "active");
            else if (k == "transform")
                applyTransform(m, *o);
            else if (k == "components")
                components = &m;
            else if (k == "children")
                children = &m;
            else
                fail(m, "unknown object key \"" + k + "\"");
        }
        if (components) {
            if (!components->isArray())
                fail(*components,
                     std::string("\"components\" must be an array, got ") + components->describe());
            for (const JsonNode& c : components->items)
                buildComponent(c, *o);
        }
        if (children) {
            if (!children->isArray())
                fail(*children, std::string("\"children\" must be an array, got ") + children->describe());
            for (const JsonNode& c : children->items)
                buildEntry(c, o, false);
        }
        // A root's flag is stored for activate; setting it here would start components whose
        // references are still unresolved.
        if (topLevel)
            roots_[rootSlot].active = active;
        else
            o->setActive(active); // under an inactive top-level object: no hooks yet
        return o;
    }

    /// Phase two: every reference and callback of this build.
    void resolve() {
        // Runs once all objects of this file exist, so a reference may point forward in the file
        // or at its own object.
        for (const PendingRef& r : refs_)
            resolveRef(r);
        for (const PendingCallbacks& c : callbacks_)
            resolveCallbacks(c);
    }

    /// Gives the top-level objects their active flags, in file order (starts their lifecycle when live).
    void activate() {
        // Activating one root can run component code that destroys a later one, hence the check on
        // each.
        for (const Root& r : roots_)
            if (!r.object->isDestroyed()) r.object->setActive(r.active);
    }

    void destroyAll() {
        for (const Root& r : roots_)
            SceneObject::destroy(r.object);
        roots_.clear();
    }

    struct Root {
        SceneObject* object;
        bool active;
    };
    std::vector<Root> roots_;

  private:
    // A reference read in phase one. The field pointer leads to the Ref inside a component or list
    // element, so that list must not be resized before resolve. The node holds the path and the
    // line for errors.
    struct PendingRef {
        void* field;
        const TypeDesc* type;
        const JsonNode* node;
        std::string what;
    };
    struct PendingCallbacks {
        CallbackList* list;
        const JsonNode* node;
        std::string what;
    };
    // The first object with a name and how many share it. Duplicate names are allowed until a path
    // uses one, and the count lets resolvePath refuse it then.
    struct Named {
        SceneObject* object = nullptr;
        int count = 0;
    };
    using NameIndex = std::unordered_map<std::string_view, Named>;

    // ---- plain values ----
    std::string stringOf(const JsonNode& v, const std::string& what) const {
        if (!v.isString()) fail(v, what + ": expected a string, got " + v.describe());
        return v.text;
    }
    bool boolOf(const JsonNode& v, const std::string& what) const {
        if (!v.isBool()) fail(v, what + ": expected true or false, got " + v.describe());
        return v.boolean;
    }
    // Both bounds are inclusive. The reader marks 3.0 and 1e3 as integral, so those pass while 3.5
    // is refused.
    long long integerOf(const JsonNode& v, long long lo, long long hi, const std::string& what) const {
        if (!v.isNumber()) fail(v, what + ": expected an integer, got " + v.describe());
        if (!v.integral) fail(v, what + ": expected an integer, got a fraction");
        if (v.integer < lo || v.integer > hi)
            fail(v, what + ": " + std::to_string(v.integer) + " is outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        return v.integer;
    }
    double numberOf(const JsonNode& v, const std::string& what) const {
        if (!v.isNumber()) fail(v, what + ": expected a number, got " + v.describe());
        return v.number;
    }
    float floatOf(const JsonNode& v, const std::string& what) const {
        const double d = numberOf(v, what);
        if (std::fabs(d) > FLT_MAX) fail(v, what + ": number too large for a float");
        return static_cast<float>(d);
    }
    /// An array of exactly `n` floats (or, with `orLess`, at least `orLess` of them).
    void floatsOf(const JsonNode& v, float* out, std::size_t n, const std::string& what,
                  std::size_t orLess = 0) const {
        // The smaller accepted count is orLess, with 0 meaning exactly n. With n = 4 and orLess =
        // 3, three or four values pass and the message says "3 or 4 numbers"; given three, out[3]
        // is left for the caller to fill.
        const std::size_t min = orLess ? orLess : n;
        if (!v.isArray() || v.items.size() < min || v.items.size() > n)
            fail(v,
                 what + ": expected an array of " +
                     (orLess ? std::to_string(orLess) + " or " : std::string()) + std::to_string(n) +
                     " numbers, got " +
                     (v.isArray() ? std::to_string(v.items.size()) + " values" : std::string(v.describe())));
        for (std::size_t i = 0; i < v.items.size(); ++i)
            out[i] = floatOf(v.items[i], what);
    }
    glm::vec3 vec3Of(const JsonNode& v, const std::string& what) const {
        glm::vec3 r;
        floatsOf(v, &r.x, 3, what);
        return r;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    Color colorOf(const JsonNode& v, const std::string& what) const {
        Color c;
        if (v.isString()) {
            const std::string& s = v.text;
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
                fail(v, what + ": a colour string is \"#RRGGBB\" or \"#RRGGBBAA\"");
            float ch[4] = {1, 1, 1, 1};
            // Each step takes two digits after the '#'. For "#FF8000" i is 0, 2, 4: FF gives 1, 80
            // gives 128/255, about 0.502, 00 gives 0, and ch[3] keeps its 1. A nine-character
            // string adds i = 6 for alpha.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) fail(v, what + ": bad hex digit in \"" + s + "\"");
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            return Color{ch[0], ch[1], ch[2], ch[3]};
        }
        floatsOf(v, &c.r, 4, what, 3);
        if (v.items.size() == 3) c.a = 1;
        return c;
    }

    // Absent keys leave the object's current value alone, so an include can override the position
    // and keep the template's rotation and scale.
    void applyTransform(const JsonNode& t, SceneObject& o) const {
        if (!t.isObject()) fail(t, std::string("\"transform\" must be an object, got ") + t.describe());
        for (const JsonNode& m : t.items) {
            if (m.key == "position")
                o.transform().setLocalPosition(vec3Of(m, "position"));
            else if (m.key == "rotation")
                o.transform().setLocalEulerAngles(vec3Of(m, "rotation"));
            else if (m.key == "scale")
                o.transform().setLocalScale(vec3Of(m, "scale"));
            else
                fail(m, "unknown transform key \"" + m.key + "\" (position, rotation, scale)");
        }
    }

    // ---- components and fields ----
    void buildComponent(const JsonNode& n, SceneObject& o) {
        if (!n.isObject()) fail(n, std::string("a component must be an object, got ") + n.describe());
        const JsonNode* type = n.find("type");
        if (!type) fail(n, "component without a \"type\"");
        if (!type->isString()) fail(*type, "component \"type\" must be a string");
        const TypeInfo* info = TypeRegistry::instance().find(type->text);
        if (!info) fail(*type, "unknown component type \"" + type->text + "\"");
        Component* c = o.addComponent(*info);
        if (!c) fail(*type, "cannot add " + type->text + " to " + o.path());
        // Fields are collected from the new component itself, so the addresses belong to it, and
        // fields the file does not mention keep the values they were created with.
        CollectFields fields;
        c->visitFields(fields);
        readMembers(n, fields.slots, info->name, "type");
    }

    // Matches each file key to a slot by name. An unknown key is an error rather than being
    // ignored, so a misspelt field is reported with its line. The owner text grows with nesting,
    // for example Door.hinges[2].angle.
    void readMembers(const JsonNode& n, const std::vector<FieldSlot>& slots, const std::string& owner,
                     const char* skip) {
        for (const JsonNode& m : n.items) {
            if (skip && m.key == skip) continue;
            const FieldSlot* slot = nullptr;
            for (const FieldSlot& s : slots)
                if (m.key == s.name) {
                    slot = &s;
                    break;
                }
            if (!slot) fail(m, owner + " has no field \"" + m.key + "\"");
            readValue(slot->ptr, *slot->type, m, owner + "." + m.key);
        }
    }

    // Writes v into the field at p, whose real type t.kind must describe, since the casts check
    // nothing. Plain kinds are stored at once; reference paths and callbacks are queued for
    // resolve. The what text is the field's path for messages.
    void readValue(void* p, const TypeDesc& t, const JsonNode& v, const std::string& what) {
        switch (t.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(p) = boolOf(v, what);
            return;
        case FieldKind::Int:
            *static_cast<int*>(p) = static_cast<int>(integerOf(v, INT_MIN, INT_MAX, what));
            return;
        case FieldKind::Int64:
            *static_cast<std::int64_t*>(p) = integerOf(v, LLONG_MIN, LLONG_MAX, what);
            return;
        case FieldKind::Enum:
            writeEnum(p, t.size, integerOf(v, INT_MIN, INT_MAX, what));
            return;
        case FieldKind::Float:
            *static_cast<float*>(p) = floatOf(v, what);
            return;
        case FieldKind::Double:
            *static_cast<double*>(p) = numberOf(v, what);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(p) = stringOf(v, what);
            return;
        case FieldKind::Vec2:
            floatsOf(v, &static_cast<glm::vec2*>(p)->x, 2, what);
            return;
        case FieldKind::Vec3:
            floatsOf(v, &static_cast<glm::vec3*>(p)->x, 3, what);
            return;
        case FieldKind::Vec4:
            floatsOf(v, &static_cast<glm::vec4*>(p)->x, 4, what);
            return;
        case FieldKind::Quat: {
            float q[4];
            // The file puts w last while the glm constructor takes it first: [0, 0.707, 0, 0.707]
            // becomes w 0.707, x 0, y 0.707, z 0.
            floatsOf(v, q, 4, what); // [x, y, z, w]
            *static_cast<glm::quat*>(p) = glm::quat(q[3], q[0], q[1], q[2]);
            return;
        }
        case FieldKind::Color:
            *static_cast<Color*>(p) = colorOf(v, what);
            return;
        case FieldKind::Rect:
            floatsOf(v, &static_cast<Rect*>(p)->x, 4, what);
            return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef:
            if (v.isNull()) {
                static_cast<Ref<Object>*>(p)->reset();
                return;
            }
            if (!v.isString())
                fail(v, what + ": expected a reference (a path string or null), got " + v.describe());
            // The target may stand further down in the file, so the pointers are queued; v must
            // stay at its address until resolve.
            refs_.push_back({p, &t, &v, what});
            return;
        case FieldKind::List: {
            if (!v.isArray()) fail(v, what + ": expected an array, got " + v.describe());
            // The list takes its final size before any element is read, because queued references
            // point at elements and a later resize could move them.
            t.listResize(p, v.items.size());
            for (std::size_t i = 0; i < v.items.size(); ++i)
                readValue(t.listAt(p, i), *t.element, v.items[i], what + "[" + std::to_string(i) + "]");
            return;
        }
        case FieldKind::Record: {
            if (!v.isObject()) fail(v, what + ": expected an object, got " + v.describe());
            CollectFields fields;
            t.visitRecord(p, fields);
            readMembers(v, fields.slots, what, nullptr);
            return;
        }
        case FieldKind::Callbacks: {
            if (!v.isArray()) fail(v, what + ": expected an array of calls, got " + v.describe());
            for (const JsonNode& e : v.items) {
                if (!e.isObject())
                    fail(e, what + ": a call is {\"target\", \"method\", \"arg\"}, got " + e.describe());
                const JsonNode* target = e.find("target");
                const JsonNode* method = e.find("method");
                if (!target) fail(e, what + ": call without a \"target\"");
                if (!method) fail(e, what + ": call without a \"method\"");
                // Called for their checks alone. resolveCallbacks reads the text of these nodes
                // and dereferences the find results without testing again, so what it relies on
                // must be checked here.
                stringOf(*target, what + " target");
                stringOf(*method, what + " method");
                for (const JsonNode& m : e.items)
                    if (m.key != "target" && m.key != "method" && m.key != "arg")
                        fail(m, what + ": unknown call key \"" + m.key + "\" (target, method, arg)");
            }
            callbacks_.push_back({static_cast<CallbackList*>(p), &v, what});
            return;
        }
        case FieldKind::Event:
            fail(v, what + " is an event: subscriptions are made in code, not in files");
        }
        fail(v, what + ": this field cannot be read from a file");
    }

    // ---- includes ----
    SceneObject* buildInclude(const JsonNode& n, SceneObject* parent, bool topLevel) {
        const JsonNode& inc = *n.find("include");
        const std::string ref = stringOf(inc, "include");
        const std::string prefix = "template:";
        if (ref.rfind(prefix, 0) != 0) fail(inc, "include takes \"template:Path\", got \"" + ref + "\"");
        const std::string path = ref.substr(prefix.size());
        auto& stack = includeStack();
        // A path is on the stack while its template is being built. With a scene including A, A
        // including B and B including A, the second A finds [A, B] and fails. With 32 templates
        // already open the next one is refused as well.
        if (std::find(stack.begin(), stack.end(), path) != stack.end() || stack.size() >= kMaxIncludeDepth)
            fail(inc, "template \"" + path + "\" includes itself");
        for (const JsonNode& m : n.items)
            if (m.key != "include" && m.key != "name" && m.key != "active" && m.key != "transform")
                fail(m, "unknown include key \"" + m.key + "\" (include, name, active, transform)");
        Ref<Template> t = Resources::load<Template>(path);
        const Template* tmpl = t.get();
        if (!tmpl) fail(inc, "template \"" + path + "\" not found or not readable");

        // A builder of its own gives the template separate roots, queues and a file name, so paths
        // inside it start at the template's root and errors name the template file.
        Builder sub(tmpl->file);
        stack.push_back(path);
        SceneObject* root = nullptr;
        try {
            // Built as top-level even below a parent, so the template root stays inactive until
            // the outer file decides.
            root = sub.buildEntry(tmpl->root, parent, true);
            // Runs before the name override, so paths inside the template go by the root name
            // written in its own file.
            sub.resolve();
        } catch (const BuildError& e) {
            // The stack must be popped on this path too, or the next include of the same template
            // would be reported as a cycle. The message grows by one "included from" per level as
            // it passes outwards.
            stack.pop_back();
            sub.destroyAll();
            throw BuildError{e.message + " (included from " + file_ + ":" + std::to_string(inc.line) + ")"};
        }
        stack.pop_back();
        // There is exactly one root here, whether the template's top node is a plain object or
        // another include. Its flag is the default that the include's "active" key may override.
        bool active = sub.roots_.front().active;
        // The clone is now this file's object: overrides apply and its roots are ours to clean up.
        if (topLevel) roots_.push_back({root, active});
        for (const JsonNode& m : n.items) {
            if (m.key == "name")
                root->name = stringOf(m, "name");
            else if (m.key == "active")
                active = boolOf(m, "active");
            else if (m.key == "transform")
                applyTransform(m, *root);
        }
        if (topLevel)
            roots_.back().active = active;
        else
            root->setActive(active);
        return root;
    }

    // ---- phase two: references ----
    static Named lookup(NameIndex& index, std::string_view name) {
        auto it = index.find(name);
        return it == index.end() ? Named{} : it->second;
    }
    // Indexes a parent's children on first use, so many paths through the same parent cost one
    // walk. The keys are views of the children's names, so names and children must stay as they
    // are from then on.
    NameIndex& childIndex(const SceneObject* o) {
        auto [it, fresh] = children_.try_emplace(o);
        if (fresh)
            for (Transform* c : o->transform().children()) {
                SceneObject& child = c->sceneObject();
                if (child.isDestroyed()) continue;
                Named& e = it->second[child.name];
                if (!e.object) e.object = &child;
                ++e.count;
            }
        return it->second;
    }
    // Lists the roots of this builder alone, so a path cannot start at an object that was in the
    // scene before the build.
    NameIndex& rootIndex() {
        if (!rootsIndexed_) {
            rootsIndexed_ = true;
            for (const Root& r : roots_) {
                Named& e = rootNames_[r.object->name];
                if (!e.object) e.object = r.object;
                ++e.count;
            }
        }
        return rootNames_;
    }

    // Walks the path part by part, the first among the roots, the rest among children.
    // "Door/Handle" yields "Door" (start 0, slash 4), then "Handle" (start 5, no slash), which
    // ends the walk. A leading, trailing or doubled slash gives an empty part and fails.
    SceneObject* resolvePath(const std::string& path, const JsonNode& at) {
        if (path.empty()) fail(at, "empty path");
        std::size_t start = 0;
        SceneObject* cur = nullptr;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::string_view part(path.data() + start,
                                        (slash == std::string::npos ? path.size() : slash) - start);
            if (part.empty()) fail(at, "path \"" + path + "\" has an empty part");
            const Named found = cur ? lookup(childIndex(cur), part) : lookup(rootIndex(), part);
            if (!found.object)
                fail(at, "path \"" + path + "\" matches no object (" +
                             (cur ? "no child \"" + std::string(part) + "\" under " + cur->path()
                                  : "no top-level object \"" + std::string(part) + "\"") +
                             ")");
            if (found.count > 1)
                fail(at, "path \"" + path + "\" is ambiguous: " + std::to_string(found.count) +
                             " objects named \"" + std::string(part) + "\"" +
                             (cur ? " under " + cur->path() : std::string(" at the top level")));
            cur = found.object;
            if (slash == std::string::npos) return cur;
            start = slash + 1;
        }
    }

    /// "Path:Type" or "Path"; the type part is after the last ':'.
    static void splitTarget(const std::string& s, std::string& path, std::string& type) {
        // "Gate:Left:Door" gives the path "Gate:Left" and the type "Door", so an object name may
        // hold a colon if a type follows. An empty type tells the callers that none was given.
        const std::size_t colon = s.rfind(':');
        if (colon == std::string::npos) {
            path = s;
            type.clear();
        } else {
            path = s.substr(0, colon);
            type = s.substr(colon + 1);
        }
    }

    // Needs all objects in place, so it belongs to phase two. An object reference is a pure path,
    // a component reference adds an optional type, and an asset reference is "kind:path", so the
    // same string is split differently for each kind.
    HandleId resolveHandle(const TypeDesc& t, const JsonNode& v, const std::string& what) {
        const std::string& s = v.text;
        if (t.kind == FieldKind::ObjectRef) return resolvePath(s, v)->handle();
        if (t.kind == FieldKind::ComponentRef) {
            std::string path, type;
            splitTarget(s, path, type);
            SceneObject* o = resolvePath(path, v);
            if (!type.empty()) {
                if (!TypeRegistry::instance().find(type))
                    fail(v, what + ": unknown component type \"" + type + "\"");
                Component* c = o->getComponent(type);
                if (!c) fail(v, what + ": " + o->path() + " has no " + type + " component");
                if (!t.accepts(c)) fail(v, what + ": " + type + " does not fit this field");
                return c->handle();
            }
            // Without a type the first fitting component in the object's order wins; a file that
            // needs another one must name the type.
            for (Component* c : o->components())
                if (!c->isDestroyed() && t.accepts(c)) return c->handle();
            fail(v, what + ": " + o->path() + " has no component that fits this field");
        }
        // asset
        const std::size_t colon = s.find(':');
        if (colon == std::string::npos)
            fail(v, what + ": an asset reference is \"kind:path\", got \"" + s + "\"");
        // Split at the first colon, unlike splitTarget: later colons belong to the asset path.
        const std::string kind = s.substr(0, colon), path = s.substr(colon + 1);
        if (!Resources::hasKind(kind)) fail(v, what + ": unknown asset kind \"" + kind + "\"");
        const HandleId h = Resources::loadKind(kind, path);
        // The handle is resolved to the object behind it, both to detect an asset that did not
        // load and to let the field check its type.
        void* target = detail::resolveHandle(h.index, h.generation);
        if (!target) fail(v, what + ": " + kind + " \"" + path + "\" not found");
        if (!t.accepts(static_cast<Object*>(target)))
            fail(v, what + ": " + kind + " assets do not fit this field");
        return h;
    }

    void resolveRef(const PendingRef& r) {
        const HandleId h = resolveHandle(*r.type, *r.node, r.what);
        *static_cast<Ref<Object>*>(r.field) = Ref<Object>::fromHandle(h);
    }

    /// An argument for a method parameter, from a file value.
    Value argumentOf(const TypeDesc& t, const JsonNode& v, const std::string& what) {
        switch (t.kind) {
        case FieldKind::Bool:
            return Value(boolOf(v, what));
        case FieldKind::Int:
        case FieldKind::Enum:
            return Value(static_cast<int>(integerOf(v, INT_MIN, INT_MAX, what)));
        case FieldKind::Int64:
            return Value(integerOf(v, LLONG_MIN, LLONG_MAX, what));
        case FieldKind::Float:
            return Value(floatOf(v, what));
        case FieldKind::Double:
            return Value(numberOf(v, what));
        case FieldKind::String:
            return Value(stringOf(v, what));
        case FieldKind::Vec2: {
            glm::vec2 x;
            // readValue writes a vector at once and queues nothing, which is what allows the
            // address of a local here. A kind that queued p would leave resolve writing to a
            // variable that is gone.
            readValue(&x, t, v, what);
            return Value(x);
        }
        case FieldKind::Vec3: {
            glm::vec3 x;
            readValue(&x, t, v, what);
            return Value(x);
        }
        case FieldKind::Vec4: {
            glm::vec4 x;
            readValue(&x, t, v, what);
            return Value(x);
        }
        case FieldKind::Quat: {
            glm::quat x;
            readValue(&x, t, v, what);
            return Value(x);
        }
        case FieldKind::Color:
            return Value(colorOf(v, what));
        case FieldKind::Rect: {
            Rect x;
            readValue(&x, t, v, what);
            return Value(x);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef:
            if (v.isNull()) return Value();
            if (!v.isString())
                fail(v, what + ": expected a reference (a path string or null), got " + v.describe());
            return Value(resolveHandle(t, v, what));
        default:
            fail(v, what + ": a " + std::string(t.name) + " parameter cannot be bound in a file");
        }
    }

    void resolveCallbacks(const PendingCallbacks& pc) {
        // The calls from the file replace whatever the list held after the component was created;
        // they are not added to it.
        pc.list->entries.clear();
        for (const JsonNode& e : pc.node->items) {
            const JsonNode& targetNode = *e.find("target");
            const JsonNode& methodNode = *e.find("method");
            const JsonNode* argNode = e.find("arg");
            std::string path, type;
            splitTarget(targetNode.text, path, type);
            SceneObject* o = resolvePath(path, targetNode);
            // With a type there is one candidate method. Without one, every live component of the
            // target that has the method supplies a candidate, and a given argument must suit all
            // of them.
            std::vector<const MethodInfo*> methods;
            if (!type.empty()) {
                const TypeInfo* info = TypeRegistry::instance().find(type);
                if (!info) fail(targetNode, pc.what + ": unknown component type \"" + type + "\"");
                if (!o->getComponent(type))
                    fail(targetNode, pc.what + ": " + o->path() + " has no " + type + " component");
                const MethodInfo* m = info->findMethod(methodNode.text);
                if (!m)
                    fail(methodNode, pc.what + ": " + type + " has no method \"" + methodNode.text + "\"");
                methods.push_back(m);
            } else {
                for (Component* c : o->components())
                    if (!c->isDestroyed())
                        if (const MethodInfo* m = c->typeInfo().findMethod(methodNode.text))
                            methods.push_back(m);
                if (methods.empty())
                    fail(methodNode, pc.what + ": no component of " + o->path() + " has a method \"" +
                                         methodNode.text + "\"");
            }
            CallbackList::Entry entry;
            entry.target = Ref<SceneObject>(o);
            entry.type = type;
            entry.method = methodNode.text;
            if (argNode) {
                // The argument is converted once per candidate so that a mismatch with any of them
                // fails the build, but the first conversion is the one stored. If one candidate
                // takes an int and another a bool, the value 3 is refused.
                for (const MethodInfo* m : methods) {
                    // Checked first because params[0] exists only when there is a parameter.
                    if (m->arity() == 0) fail(*argNode, pc.what + ": " + m->name + " takes no argument");
                    Value a = argumentOf(*m->params[0], *argNode, pc.what + " argument of " + m->name);
                    if (!entry.hasArg) entry.arg = std::move(a);
                    entry.hasArg = true;
                }
            }
            pc.list->entries.push_back(std::move(entry));
        }
    }

    const std::string& file_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCallbacks> callbacks_;
    std::unordered_map<const SceneObject*, NameIndex> children_;
    NameIndex rootNames_;
    bool rootsIndexed_ = false;
};

void report(const std::string& message, std::string* error) {
    Log::error(message);
    if (error) *error = message;
}

} // namespace

bool SceneReader::buildScene(std::string_view text, const std::string& file, std::string* error) {
    JsonNode doc;
    std::string message;
    if (!parseJson(text, file, doc, message)) {
        report(message, error);
        return false;
    }
    return buildScene(doc, file, error);
}

bool SceneReader::buildScene(const JsonNode& doc, const std::string& file, std::string* error) {
    Builder b(file);
    try {
        if (!doc.isObject())
            b.fail(doc, std::string("a scene file is an object {\"objects\": [...]}, got ") + doc.describe());
        const JsonNode* objects = nullptr;
        for (const JsonNode& m : doc.items) {
            if (m.key == "objects")
                objects = &m;
            else
                b.fail(m, "unknown scene key \"" + m.key + "\" (objects)");
        }
        if (!objects) b.fail(doc, "scene without \"objects\"");
        if (!objects->isArray())
            b.fail(*objects, std::string("\"objects\" must be an array, got ") + objects->describe());
        for (const JsonNode& o : objects->items)
            b.buildEntry(o, nullptr, true);
        b.resolve();
    } catch (const BuildError& e) {
        b.destroyAll();
        report(e.message, error);
        return false;
    }
    // Stands outside the try block: the scene is complete by now, and hooks that run here are not
    // followed by a rollback.
    b.activate();
    return true;
}

namespace {
// Shared by the template overloads and buildObject. Callers pass both pose pointers or neither;
// neither keeps the pose from the file.
SceneObject* buildTree(const JsonNode& root, const std::string& file, SceneObject* parent, std::string* error,
                       const glm::vec3* position, const glm::quat* rotation) {
    Builder b(file);
    SceneObject* o = nullptr;
    try {
        o = b.buildEntry(root, parent, true);
        b.resolve();
    } catch (const BuildError& e) {
        b.destroyAll();
        report(e.message, error);
        return nullptr;
    }
    // Set before activate so that onCreate already sees the final world pose.
    if (position && rotation) o->transform().setPositionAndRotation(*position, *rotation);
    b.activate();
    return o;
}
} // namespace

SceneObject* SceneReader::buildObject(const JsonNode& root, const std::string& file, SceneObject* parent,
                                      std::string* error) {
    return buildTree(root, file, parent, error, nullptr, nullptr);
}

SceneObject* instantiate(const Ref<Template>& source, SceneObject* parent) {
    const Template* t = source.get();
    if (!t) {
        Log::error("instantiate: the template is missing");
        return nullptr;
    }
    return buildTree(t->root, t->file, parent, nullptr, nullptr, nullptr);
}

SceneObject* instantiate(const Ref<Template>& source, glm::vec3 position, glm::quat rotation,
                         SceneObject* parent) {
    const Template* t = source.get();
    if (!t) {
        Log::error("instantiate: the template is missing");
        return nullptr;
    }
    return buildTree(t->root, t->file, parent, nullptr, &position, &rotation);
}

} // namespace engine
