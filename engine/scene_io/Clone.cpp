// Deep clones of live objects: the tree, its components and their registered fields, with references
// into the cloned tree remapped to the clone.
#include "engine/core/Callbacks.h"
#include "engine/core/Registry.h"
#include "engine/scene_io/Instantiate.h"

#include <unordered_map>

namespace engine {
namespace {

struct Slot {
    void* ptr;
    const TypeDesc* type;
};
// Flattens one visit into a list so that two objects of the same type can be walked side by side
// by index. Names are dropped, because the pairing relies on visit order alone.
class CollectSlots : public FieldVisitor {
  public:
    std::vector<Slot> slots;
    void visit(const char*, void* value, const TypeDesc& type) override { slots.push_back({value, &type}); }
};

// Puts the index in the upper half and the generation in the lower: with a 64-bit size_t, index 2
// and generation 5 hash to 0x200000005.
struct HandleHash {
    std::size_t operator()(HandleId h) const {
        return (static_cast<std::size_t>(h.index) << 32) ^ h.generation;
    }
};
using HandleMap = std::unordered_map<HandleId, HandleId, HandleHash>;

// A handle missing from the map points outside the cloned tree and comes back unchanged, which
// also covers null and asset handles.
HandleId remap(HandleId h, const HandleMap& map) {
    auto it = map.find(h);
    return it == map.end() ? h : it->second;
}

// Writes src into dst by kind. Lists and records recurse, so handles nested inside them are
// remapped too. The reference kinds are all accessed as Ref<Object>, which requires every Ref type
// to share one layout.
void copyValue(void* dst, const void* src, const TypeDesc& t, const HandleMap& map) {
    switch (t.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
        *static_cast<Ref<Object>*>(dst) =
            Ref<Object>::fromHandle(remap(static_cast<const Ref<Object>*>(src)->handle(), map));
        return;
    case FieldKind::List: {
        const std::size_t n = t.listSize(src);
        t.listResize(dst, n);
        for (std::size_t i = 0; i < n; ++i)
            copyValue(t.listAt(dst, i), t.listAt(const_cast<void*>(src), i), *t.element, map);
        return;
    }
    case FieldKind::Record: {
        CollectSlots a, b;
        t.visitRecord(dst, a);
        t.visitRecord(const_cast<void*>(src), b);
        for (std::size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i)
            copyValue(a.slots[i].ptr, b.slots[i].ptr, *a.slots[i].type, map);
        return;
    }
    case FieldKind::Callbacks: {
        auto& out = *static_cast<CallbackList*>(dst);
        out = *static_cast<const CallbackList*>(src);
        for (CallbackList::Entry& e : out.entries)
            e.target = Ref<SceneObject>::fromHandle(remap(e.target.handle(), map));
        return;
    }
    case FieldKind::Event:
        return; // subscriptions are made in code and stay with the original
    default:
        if (t.assign) t.assign(dst, src);
        return;
    }
}

/// The source tree in pre-order with each object's parent position, taken before anything is created so
/// that a clone placed inside its own original is not cloned again.
void snapshot(const SceneObject& o, int parent, std::vector<std::pair<const SceneObject*, int>>& out) {
    // Taken before the push, so it is the index this object gets, and the children pass it on as
    // their parent. A root with children B and C, where B holds D, gives (root, -1), (B, 0), (D,
    // 1), (C, 0).
    const int self = static_cast<int>(out.size());
    out.push_back({&o, parent});
    for (Transform* child : o.transform().children())
        if (!child->sceneObject().isDestroyed()) snapshot(child->sceneObject(), self, out);
}

SceneObject* cloneObject(SceneObject& original, SceneObject* parent, const glm::vec3* position,
                         const glm::quat* rotation) {
    if (original.isDestroyed()) return nullptr;
    std::vector<std::pair<const SceneObject*, int>> tree;
    snapshot(original, -1, tree);
    HandleMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    std::vector<SceneObject*> made;
    made.reserve(tree.size());
    for (auto [src, up] : tree) {
        SceneObject* o = SceneObject::create(src->name, up < 0 ? parent : made[static_cast<std::size_t>(up)]);
        if (up < 0) o->setActive(false); // starts once everything is copied
        made.push_back(o);
        map[src->handle()] = o->handle();
        o->tag = src->tag;
        o->layer = src->layer;
        const Transform& st = src->transform();
        o->transform().setLocalPosition(st.localPosition());
        glm::vec3 euler;
        if (st.eulerHint(euler))
            o->transform().setLocalEulerAngles(euler);
        else
            o->transform().setLocalRotation(st.localRotation());
        o->transform().setLocalScale(st.localScale());
        for (Component* c : src->components()) {
            if (c->isDestroyed()) continue;
            Component* copy = o->addComponent(c->typeInfo());
            if (!copy) continue;
            map[c->handle()] = copy->handle();
            pairs.push_back({copy, c});
        }
        if (up >= 0) o->setActive(src->activeSelf()); // under the inactive root: no hooks yet
    }
    // A second pass is needed because a field may name an object or component that comes later in
    // the tree. Copied in the first loop, such a reference would find no map entry and keep
    // pointing at the original.
    for (auto [copy, from] : pairs) {
        CollectSlots a, b;
        copy->visitFields(a);
        from->visitFields(b);
        for (std::size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i)
            copyValue(a.slots[i].ptr, b.slots[i].ptr, *a.slots[i].type, map);
    }
    SceneObject* root = made.front();
    if (position && rotation) root->transform().setPositionAndRotation(*position, *rotation);
    // This can start the components' hooks, so the fields and the world pose must be in place
    // before it.
    root->setActive(original.activeSelf());
    return root;
}

} // namespace

SceneObject* instantiate(SceneObject& original, SceneObject* parent) {
    if (parent == original.parent())
        return cloneObject(original, parent, nullptr, nullptr); // same local pose
    // Under another parent the same local pose would land elsewhere, so the world position and
    // rotation are read first and applied to the clone's root. The local scale is copied
    // unchanged.
    const glm::vec3 p = original.transform().position();
    const glm::quat q = original.transform().rotation();
    return cloneObject(original, parent, &p, &q);
}

SceneObject* instantiate(SceneObject& original, glm::vec3 position, glm::quat rotation, SceneObject* parent) {
    return cloneObject(original, parent, &position, &rotation);
}

} // namespace engine
