/*
 * Folds the play state into one number by feeding bytes to a single Hasher. The Hasher is also the
 * FieldVisitor, so components and records hand it their own fields, and nested values come back
 * through the same functions. The result depends on the order of the feeds, so adding, dropping or
 * moving one changes the hash of an unchanged state.
 */
#include "engine/app/StateHash.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/StoredSettings.h"

#include <cstring>
#include <variant>

namespace engine {
namespace {

/// FNV-1a over bytes; values are fed in a canonical form (floats by their bit pattern, references by
/// the path of their target) so equal states hash equally whatever the handles are.
class Hasher : public FieldVisitor {
public:
    std::uint64_t h = 1469598103934665603ull;

    // XOR comes before the multiply, which is what makes this FNV-1a. The product is meant to wrap
    // modulo 2^64, so `h` has to stay unsigned.
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes raw memory, so T must be a plain value: padding bytes or pointers inside it could
    // differ between equal states.
    template <class T> void pod(const T& v) { bytes(&v, sizeof(T)); }
    // The length goes first so that neighbouring strings can't run together: "ab","c" and "a","bc"
    // would otherwise feed the same bytes.
    void text(const std::string& s) {
        pod(s.size());
        bytes(s.data(), s.size());
    }

    void visit(const char* name, void* value, const TypeDesc& type) override {
        text(name);
        field(value, type);
    }

    // The kind is fed ahead of the value, so an int 0 and a float 0 hash differently. Lists and
    // records recurse; events and callback lists add just their number of subscribers, not who
    // they are.
    void field(void* value, const TypeDesc& type) {
        pod(static_cast<int>(type.kind));
        switch (type.kind) {
        case FieldKind::Bool: pod(*static_cast<bool*>(value)); break;
        case FieldKind::Int: pod(*static_cast<int*>(value)); break;
        case FieldKind::Int64: pod(*static_cast<std::int64_t*>(value)); break;
        case FieldKind::Float: pod(*static_cast<float*>(value)); break;
        case FieldKind::Double: pod(*static_cast<double*>(value)); break;
        case FieldKind::String: text(*static_cast<std::string*>(value)); break;
        case FieldKind::Enum: pod(readEnum(value, type.size)); break;
        case FieldKind::Vec2: pod(*static_cast<glm::vec2*>(value)); break;
        case FieldKind::Vec3: pod(*static_cast<glm::vec3*>(value)); break;
        case FieldKind::Vec4: pod(*static_cast<glm::vec4*>(value)); break;
        case FieldKind::Quat: pod(*static_cast<glm::quat*>(value)); break;
        case FieldKind::Color: pod(*static_cast<Color*>(value)); break;
        case FieldKind::Rect: pod(*static_cast<Rect*>(value)); break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: text(readField(value, type).toString()); break;
        case FieldKind::List: {
            const std::size_t n = type.listSize(value);
            // The count marks where the list ends, and makes an empty list still leave a trace.
            pod(n);
            for (std::size_t i = 0; i < n; ++i) field(type.listAt(value, i), *type.element);
            break;
        }
        case FieldKind::Record: type.visitRecord(value, *this); break;
        case FieldKind::Event: pod(type.subscribers(value)); break;
        case FieldKind::Callbacks: pod(static_cast<CallbackList*>(value)->size()); break;
        }
    }

    void object(SceneObject& o) {
        text(o.name);
        text(o.tag);
        pod(o.layer);
        pod(o.activeSelf());
        pod(o.activeInHierarchy());
        const Transform& t = o.transform();
        pod(t.localPosition());
        pod(t.localRotation());
        pod(t.localScale());
        for (Component* c : o.components()) {
            if (c->isDestroyed()) continue;
            text(c->typeName());
            c->visitFields(*this);
        }
        // The count fixes the shape of the tree. A with children B and C feeds 2, 0, 0, while the
        // chain A, B, C feeds 1, 1, 0.
        pod(o.childCount());
        for (Transform* child : o.transform().children()) object(child->sceneObject());
    }
};

} // namespace

std::uint64_t stateHash() {
    Hasher hasher;
    for (const Scene* scene : {&SceneManager::persistent(), &SceneManager::active()}) {
        hasher.text(scene->name);
        for (SceneObject* root : scene->roots())
            if (!root->isDestroyed()) hasher.object(*root);
    }
    for (const StaticField& s : TypeRegistry::instance().statics()) {
        hasher.text(s.fullName());
        hasher.field(s.address, *s.type);
    }
    StoredSettings::forEach([&](const std::string& key, const SettingValue& value) {
        hasher.text(key);
        // The index of the held alternative keeps settings of different types apart when their
        // bytes agree.
        hasher.pod(value.index());
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) hasher.text(v);
                else hasher.pod(v);
            },
            value);
    });
    hasher.pod(Time::timeScale());
    // Runs that agree in everything else but stand at different points of the random sequence get
    // different hashes.
    std::uint64_t rng[4];
    Random::state(rng);
    hasher.bytes(rng, sizeof(rng));
    return hasher.h;
}

std::string stateHashText() {
    static const char* hex = "0123456789abcdef";
    const std::uint64_t h = stateHash();
    std::string out(16, '0');
    // Digit i counts from the low end and lands at 15 - i, so a hash of 0x1f gives fourteen zeros
    // and then "1f".
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(15 - i)] = hex[(h >> (4 * i)) & 15];
    return out;
}

} // namespace engine
