#include "engine/tween/Tween.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeDesc.h"
#include "engine/core/Value.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Kind : std::uint8_t { MoveTo, MoveBy, ScaleTo, RotateTo };

namespace Channel {
enum : std::uint8_t { PosX = 1, PosY = 2, PosZ = 4, Rot = 8, ScaleX = 16, ScaleY = 32, ScaleZ = 64 };
}

/// Clock values within this many seconds of a delay or a duration count as reached, so that a delay of
/// 0.3 s is met after 18 frames of 1/60 s whatever the rounding of the accumulated clock.
constexpr double kTimeTolerance = 1e-6;

struct TweenRec {
    TweenId id = 0;
    HandleId object;
    Kind kind = Kind::MoveTo;
    std::uint8_t channels = 0; // channels still owned
    std::uint8_t axes = 0;     // bit a set: axis a was given (x, y, z)
    bool started = false;
    bool dead = false;
    bool local = false;
    EaseType ease = kDefaultEase;
    LoopType loop = LoopType::None;
    float delay = 0.0f;    // seconds of game time before the start
    float duration = 1.0f; // seconds of one pass
    std::optional<float> speed;
    double clock = 0.0; // game seconds since creation (only while the object is active)
    glm::vec3 given{0.0f}; // target (or offset for move-by) per given axis
    glm::vec3 from{0.0f}, to{0.0f};
    std::string onComplete;
    HandleId completeTarget; // null: the tweened object
};

struct State {
    std::vector<TweenRec> tweens; // in creation order
    TweenId nextId = 1;
};
State& state() {
    static State s;
    return s;
}

SceneObject* resolveObject(HandleId id) {
    void* p = detail::resolveHandle(id.index, id.generation);
    if (!p) return nullptr;
    Object* o = static_cast<Object*>(p);
    if (!isSceneObject(o)) return nullptr;
    auto* obj = static_cast<SceneObject*>(o);
    return obj->isDestroyed() ? nullptr : obj;
}

std::uint8_t axisChannels(std::uint8_t axes, std::uint8_t firstChannel) {
    std::uint8_t c = 0;
    for (int a = 0; a < 3; ++a)
        if (axes & (1u << a)) c |= static_cast<std::uint8_t>(firstChannel << a);
    return c;
}

/// Signed difference b - a in (-180, 180].
float shortestDelta(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::MoveTo: return "moveTo";
    case Kind::MoveBy: return "moveBy";
    case Kind::ScaleTo: return "scaleTo";
    case Kind::RotateTo: return "rotateTo";
    }
    return "tween";
}

TweenId create(Kind kind, SceneObject* object, std::span<const TweenArg> args) {
    if (!object || object->isDestroyed()) {
        Log::warn(str(kindName(kind), ": no object to tween"));
        return 0;
    }
    std::string error;
    std::optional<TweenArgs> parsed = parseTweenArgs(args, error);
    if (!parsed) {
        Log::warn(str(kindName(kind), " on ", object->path(), ": ", error));
        return 0;
    }
    const TweenArgs& a = *parsed;
    TweenRec r;
    r.kind = kind;
    r.object = object->handle();
    r.local = a.isLocal;
    r.ease = a.easeType;
    r.loop = a.loopType;
    r.delay = a.delay;
    r.duration = a.time;
    r.speed = a.speed;
    r.onComplete = a.onComplete;
    if (a.onCompleteTarget) {
        const std::uint64_t v = a.onCompleteTarget->value;
        r.completeTarget = HandleId{static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v & 0xffffffffu)};
    }
    // The whole-vector argument of each kind, then single axes over it.
    std::optional<glm::vec3> whole = kind == Kind::MoveTo    ? a.position
                                     : kind == Kind::MoveBy  ? a.amount
                                     : kind == Kind::ScaleTo ? a.scale
                                                             : a.rotation;
    if (whole) {
        r.given = *whole;
        r.axes = 7;
    }
    const std::optional<float> single[3] = {a.x, a.y, a.z};
    for (int i = 0; i < 3; ++i)
        if (single[i]) {
            r.given[i] = *single[i];
            r.axes |= static_cast<std::uint8_t>(1u << i);
        }
    if (r.axes == 0) {
        Log::warn(str(kindName(kind), " on ", object->path(), ": no target given (x, y, z or a whole value)"));
        return 0;
    }
    switch (kind) {
    case Kind::MoveTo:
    case Kind::MoveBy: r.channels = axisChannels(r.axes, Channel::PosX); break;
    case Kind::ScaleTo: r.channels = axisChannels(r.axes, Channel::ScaleX); break;
    case Kind::RotateTo: r.channels = Channel::Rot; break;
    }
    State& s = state();
    r.id = s.nextId++;
    if (s.nextId == 0) s.nextId = 1;
    s.tweens.push_back(std::move(r));
    return s.tweens.back().id;
}

glm::vec3 readValue(const TweenRec& r, const SceneObject& obj) {
    const Transform& t = obj.transform();
    switch (r.kind) {
    case Kind::MoveTo:
    case Kind::MoveBy: return r.local ? t.localPosition() : t.position();
    case Kind::ScaleTo: return t.localScale();
    case Kind::RotateTo: return r.local ? t.localEulerAngles() : t.eulerAngles();
    }
    return glm::vec3(0.0f);
}

void apply(const TweenRec& r, SceneObject& obj, float e);

void start(std::size_t index, SceneObject& obj) {
    State& s = state();
    TweenRec& r = s.tweens[index];
    r.started = true;
    // An older tween that reaches its end in this very frame lands on its end value first, so the
    // tween taking over from it starts from there (staggered tweens play one after another).
    for (std::size_t j = 0; j < s.tweens.size(); ++j) {
        const TweenRec& other = s.tweens[j];
        if (j == index || other.dead || !other.started || !(other.object == r.object)) continue;
        if (!(other.channels & r.channels) || other.loop != LoopType::None) continue;
        if (other.clock - other.delay + kTimeTolerance >= other.duration) apply(other, obj, ease(other.ease, 1.0f));
    }
    r.from = readValue(r, obj);
    r.to = r.from;
    for (int i = 0; i < 3; ++i) {
        if (!(r.axes & (1u << i))) continue;
        switch (r.kind) {
        case Kind::MoveTo:
        case Kind::ScaleTo: r.to[i] = r.given[i]; break;
        case Kind::MoveBy: r.to[i] = r.from[i] + r.given[i]; break;
        case Kind::RotateTo: r.to[i] = r.from[i] + shortestDelta(r.from[i], r.given[i]); break;
        }
    }
    if (r.speed) {
        const float distance = glm::length(r.to - r.from);
        r.duration = *r.speed > 0.0f ? distance / *r.speed : 0.0f;
    }
    // Take over the channels this tween writes from the tweens of the object already running.
    for (std::size_t j = 0; j < s.tweens.size(); ++j) {
        TweenRec& other = s.tweens[j];
        if (j == index || other.dead || !other.started || !(other.object == r.object)) continue;
        other.channels = static_cast<std::uint8_t>(other.channels & ~r.channels);
        if (other.channels == 0) other.dead = true; // ends silently: no completion
    }
}

void apply(const TweenRec& r, SceneObject& obj, float e) {
    Transform& t = obj.transform();
    // The end value exactly at the end, whatever the rounding of from + (to - from).
    const glm::vec3 v = e == 1.0f ? r.to : r.from + (r.to - r.from) * e;
    switch (r.kind) {
    case Kind::MoveTo:
    case Kind::MoveBy: {
        glm::vec3 p = r.local ? t.localPosition() : t.position();
        for (int i = 0; i < 3; ++i)
            if (r.channels & (Channel::PosX << i)) p[i] = v[i];
        if (r.local) t.setLocalPosition(p);
        else t.setPosition(p);
        break;
    }
    case Kind::ScaleTo: {
        glm::vec3 sc = t.localScale();
        for (int i = 0; i < 3; ++i)
            if (r.channels & (Channel::ScaleX << i)) sc[i] = v[i];
        t.setLocalScale(sc);
        break;
    }
    case Kind::RotateTo:
        if (r.local) t.setLocalEulerAngles(v);
        else t.setEulerAngles(v);
        break;
    }
}

} // namespace

TweenId Tween::moveTo(SceneObject* object, std::span<const TweenArg> args) { return create(Kind::MoveTo, object, args); }
TweenId Tween::moveBy(SceneObject* object, std::span<const TweenArg> args) { return create(Kind::MoveBy, object, args); }
TweenId Tween::scaleTo(SceneObject* object, std::span<const TweenArg> args) { return create(Kind::ScaleTo, object, args); }
TweenId Tween::rotateTo(SceneObject* object, std::span<const TweenArg> args) {
    return create(Kind::RotateTo, object, args);
}

TweenTargetHandle Tween::target(SceneObject* object) {
    if (!object) return {};
    const HandleId h = object->handle();
    return TweenTargetHandle{(static_cast<std::uint64_t>(h.index) << 32) | h.generation};
}

void Tween::stop(TweenId id) {
    for (TweenRec& r : state().tweens)
        if (r.id == id) r.dead = true;
}

void Tween::stop(SceneObject* object) {
    if (!object) return;
    const HandleId h = object->handle();
    for (TweenRec& r : state().tweens)
        if (r.object == h) r.dead = true;
}

bool Tween::isRunning(TweenId id) {
    if (id == 0) return false;
    for (const TweenRec& r : state().tweens)
        if (r.id == id) return !r.dead && resolveObject(r.object) != nullptr;
    return false;
}

std::size_t Tween::count(SceneObject* object) {
    if (!object) return 0;
    const HandleId h = object->handle();
    std::size_t n = 0;
    for (const TweenRec& r : state().tweens) n += (!r.dead && r.object == h) ? 1 : 0;
    return n;
}

std::size_t Tween::count() {
    std::size_t n = 0;
    for (const TweenRec& r : state().tweens) n += (!r.dead && resolveObject(r.object)) ? 1 : 0;
    return n;
}

void Tween::update(float dt) {
    State& s = state();
    // Tweens created by completions during this pass start with the next frame.
    const std::size_t n = s.tweens.size();
    // First every due tween starts (taking over channels), then the survivors move: a tween replaced
    // in this frame does not move its channel once more before the newer one reads its start value.
    for (std::size_t i = 0; i < n; ++i) {
        TweenRec& r = s.tweens[i];
        if (r.dead) continue;
        SceneObject* obj = resolveObject(r.object);
        if (!obj) {
            r.dead = true; // the object is gone: ends silently
            continue;
        }
        if (!obj->activeInHierarchy()) continue;
        r.clock += dt;
        if (!r.started && r.clock + kTimeTolerance >= r.delay) start(i, *obj);
    }
    for (std::size_t i = 0; i < n; ++i) {
        TweenRec& r = s.tweens[i];
        if (r.dead || !r.started) continue;
        SceneObject* obj = resolveObject(r.object);
        if (!obj) {
            r.dead = true;
            continue;
        }
        if (!obj->activeInHierarchy()) continue;
        double elapsed = r.clock - r.delay;
        if (r.loop == LoopType::None && elapsed + kTimeTolerance >= r.duration) elapsed = r.duration;
        const LoopPhase phase = loopPhase(r.loop, elapsed, r.duration);
        apply(r, *obj, ease(r.ease, phase.t));
        if (!phase.finished) continue;
        r.dead = true;
        if (r.onComplete.empty()) continue;
        SceneObject* target = r.completeTarget.isNull() ? obj : resolveObject(r.completeTarget);
        if (!target) continue;
        const std::string method = r.onComplete; // the call may create tweens and move the list
        guarded(nullptr, "tween completion", [&] { target->sendMessage(method, {}, false); });
    }
    std::erase_if(s.tweens, [](const TweenRec& r) { return r.dead; });
}

void Tween::dropGone() {
    std::erase_if(state().tweens, [](const TweenRec& r) { return r.dead || !resolveObject(r.object); });
}

void Tween::clear() { state().tweens.clear(); }

} // namespace engine
