/*
 * Keeps a time and a weight per named state and mixes the playing states into one result on an
 * object and its children. play(), crossFade() and stop() change just these records; update()
 * advances fades and times, fires the events passed and calls apply() to write transforms, active
 * flags and component fields. Times keep growing across loops and are folded into the clip when
 * sampled. The run counter changes when a state starts or stops, which lets event code notice that
 * a callback interfered with it.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// More passes than this in one frame (a tiny looping clip after a long stall) are skipped without
/// their events, so one frame's work stays bounded.
constexpr double kMaxPassesPerFrame = 1000.0;

/// Where in the clip a state's running time falls, by wrap mode.
float wrapped(WrapMode mode, double time, float length) {
    // Written as a negation so NaN is caught too; it also keeps fmod away from a zero divisor.
    if (!(length > 0.0f)) return 0.0f;
    switch (mode) {
    case WrapMode::Once:
    case WrapMode::Clamp: return static_cast<float>(std::min<double>(time, length));
    case WrapMode::Loop: {
        // At 5 s a 2 s clip is sampled at 1 s. An exact multiple gives 0, the first pose.
        const double t = std::fmod(time, static_cast<double>(length));
        return static_cast<float>(t);
    }
    case WrapMode::PingPong: {
        // A round trip lasts two lengths: for a 2 s clip, time 3 is past the turn and gives 4 - 3
        // = 1.
        const double p = std::fmod(time, 2.0 * length);
        return static_cast<float>(p <= length ? p : 2.0 * length - p);
    }
    }
    return 0.0f;
}

// Weighted sums for one object. The weight is kept per axis because a clip may key a single one;
// an axis left at weight 0 is not written.
struct PoseEdit {
    SceneObject* object;
    glm::vec3 pos{0}, rot{0}, scale{0};
    float posW[3] = {0, 0, 0}, rotW[3] = {0, 0, 0}, scaleW[3] = {0, 0, 0};
    float active = 0, activeW = 0;
};

// Points at a curve inside a clip asset, so it must not be kept beyond the apply() call that made
// it.
struct FieldEdit {
    SceneObject* object;
    const AnimCurve* curve;
    float value = 0, weight = 0;
};

/// Finds a registered field by name on a component.
struct FieldFinder : FieldVisitor {
    // Held by reference, so the name must outlive the finder.
    const std::string& wanted;
    void* address = nullptr;
    const TypeDesc* type = nullptr;
    explicit FieldFinder(const std::string& w) : wanted(w) {}
    void visit(const char* name, void* value, const TypeDesc& t) override {
        if (!address && wanted == name) {
            address = value;
            type = &t;
        }
    }
};

} // namespace

// An existing name gets the new clip but keeps its time, weight and speed. The returned reference
// is good until the next state is added, as the vector may move.
ClipPlayer::State& ClipPlayer::addState(const std::string& name, Ref<AnimationClipAsset> clip) {
    if (State* s = find(name)) {
        s->clip = clip;
        return *s;
    }
    State s;
    s.name = name;
    s.clip = clip;
    states_.push_back(std::move(s));
    return states_.back();
}

ClipPlayer::State* ClipPlayer::find(const std::string& name) {
    for (State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const ClipPlayer::State* ClipPlayer::find(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Cuts to one state: others that are playing stop and rewind, and the target gets full weight with
// any fade cancelled.
bool ClipPlayer::play(const std::string& name) {
    State* target = find(name);
    if (!target) return false;
    for (State& s : states_)
        if (&s != target && s.playing) {
            s.playing = false;
            s.time = 0;
            s.weight = 0;
            ++s.run;
        }
    if (!target->playing) {
        target->playing = true;
        target->time = 0;
        // Makes the first update include events placed exactly at the start time, which the normal
        // range test leaves out.
        target->fresh = true;
        ++target->run;
    }
    target->weight = target->fadeTarget = 1.0f;
    target->fadeRate = 0.0f;
    return true;
}

bool ClipPlayer::crossFade(const std::string& name, float seconds) {
    // Zero, negative and NaN lengths all become a hard cut, which also avoids dividing by zero.
    if (!(seconds > 0.0f)) return play(name);
    State* target = find(name);
    if (!target) return false;
    // Weight change per second: a 0.1 s fade gives 10, so a 0.02 s update moves the weight by 0.2.
    const float rate = 1.0f / seconds;
    for (State& s : states_) {
        if (&s == target || !s.playing) continue;
        // The others keep playing while they fade; update() stops them when their weight reaches
        // 0.
        s.fadeTarget = 0.0f;
        s.fadeRate = rate;
    }
    // A target that is still fading out keeps its time and weight, and the fade simply turns round
    // from there.
    if (!target->playing) {
        target->playing = true;
        target->time = 0;
        target->fresh = true;
        target->weight = 0.0f;
        ++target->run;
    }
    target->fadeTarget = 1.0f;
    target->fadeRate = rate;
    return true;
}

// Rewinds as well as stops. The run counter goes up even if the state was idle.
void ClipPlayer::stop(const std::string& name) {
    if (State* s = find(name)) {
        s->playing = false;
        s->time = 0;
        s->weight = 0;
        s->fadeRate = 0;
        ++s->run;
    }
}

void ClipPlayer::stopAll() {
    for (State& s : states_) stop(s.name);
}

bool ClipPlayer::isPlaying(const std::string& name) const {
    const State* s = find(name);
    return s && s->playing;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

// Counts whole lengths without wrapping: 5 s into a 2 s loop gives 2.5. Without a usable length a
// playing state reads as 1, so exit times up to 1 pass immediately.
double ClipPlayer::normalizedTime(const std::string& name) const {
    const State* s = find(name);
    if (!s) return 0.0;
    const AnimationClipAsset* clip = s->clip.get();
    if (!clip || !(clip->length > 0.0f)) return s->playing ? 1.0 : 0.0;
    return s->time / clip->length;
}

// Fires events later than `from` and up to and including `to`, so one on a frame boundary is not
// fired again by the next frame. A fresh state includes `from` itself. Takes an index because a
// callback may add states and move the vector.
void ClipPlayer::fireEvents(std::size_t index, double from, double to, SceneObject& target, Component& owner) {
    const AnimationClipAsset* clip = states_[index].clip.get();
    if (!clip || clip->events.empty()) return;
    const bool fresh = states_[index].fresh;
    const std::uint32_t run = states_[index].run;
    const double length = clip->length;
    const WrapMode mode = clip->wrapMode;
    const bool wraps = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0.0;
    double firstPass = 0, lastPass = 0;
    if (wraps) {
        // A pass is one run through the clip. For a 2 s loop going from 3.5 to 4.5 the passes are
        // 1 and 2; an event at 0.2 maps to 2.2, already behind, and to 4.2, which fires.
        firstPass = std::floor(from / length);
        lastPass = std::floor(to / length);
        if (lastPass - firstPass > kMaxPassesPerFrame) firstPass = lastPass - kMaxPassesPerFrame;
    }
    // Copy: an event may reload or change the clip list.
    const std::vector<AnimEvent> events = clip->events;
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        // Odd ping-pong passes run from end to start: in a 2 s clip an event at 0.5 comes up again
        // at 2 + 2 - 0.5 = 3.5. Walking the list in reverse keeps a time-sorted list in firing
        // order.
        const bool backwards = mode == WrapMode::PingPong && std::fmod(pass, 2.0) == 1.0;
        for (std::size_t k = 0; k < events.size(); ++k) {
            const AnimEvent& e = events[backwards ? events.size() - 1 - k : k];
            const double at = wraps ? pass * length + (backwards ? length - e.time : e.time) : e.time;
            const bool after = fresh ? at >= from : at > from;
            if (!after || at > to) continue;
            CallbackList call;
            CallbackList::Entry entry;
            entry.target = &target;
            entry.method = e.method;
            entry.arg = e.arg;
            entry.hasArg = e.hasArg;
            call.entries.push_back(std::move(entry));
            guarded(&owner, "animation event", [&] { call.invoke(); });
            // The event may have destroyed the object or restarted, stopped or removed this state.
            if (owner.isDestroyed() || target.isDestroyed()) return;
            // The run number catches a callback that stopped and replayed the state, where the
            // playing flag alone would look unchanged.
            if (index >= states_.size() || states_[index].run != run || !states_[index].playing) return;
        }
    }
}

void ClipPlayer::update(float dt, SceneObject& target, Component& owner) {
    // Copied up front because an event may destroy the owner, after which the reference cannot be
    // used to ask for it.
    const HandleId self = owner.handle();
    // The size is read again each round, and states are reached by index, because events may
    // change the vector.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        State& s = states_[i];
        if (!s.playing) continue;
        if (s.fadeRate > 0.0f) {
            const float step = s.fadeRate * dt;
            // Clamping lands exactly on the target, so the equality test below works: 0.95 plus a
            // step of 0.2 becomes 1.
            s.weight = s.weight < s.fadeTarget ? std::min(s.fadeTarget, s.weight + step)
                                               : std::max(s.fadeTarget, s.weight - step);
            if (s.weight == s.fadeTarget) s.fadeRate = 0.0f;
            // Fully faded out: the state is rewound and fires no events for this frame.
            if (s.weight <= 0.0f && s.fadeTarget <= 0.0f) {
                stop(s.name);
                continue;
            }
        }
        const AnimationClipAsset* clip = s.clip.get();
        const double from = s.time;
        // A negative state speed counts as 0, so time never runs backwards here.
        double to = from + static_cast<double>(std::max(0.0f, s.speed)) * dt;
        bool ends = false;
        // Without a clip there is no time to advance; the state stays playing until something else
        // stops it.
        if (!clip) to = from;
        else if (clip->wrapMode == WrapMode::Once || clip->wrapMode == WrapMode::Clamp ||
                 !(clip->length > 0.0f)) {
            if (to >= clip->length) {
                to = clip->length;
                // Once ends here, while Clamp keeps playing and holds its last pose. A clip
                // without length ends in any wrap mode.
                ends = clip->wrapMode == WrapMode::Once || !(clip->length > 0.0f);
            }
        }
        // Stored before the events run, so callbacks see the new time and a restart made by one is
        // not overwritten.
        s.time = to;
        // A fresh state fires even when no time has passed, which covers a zero frame time and
        // clips without length.
        if (from != to || s.fresh) fireEvents(i, from, to, target, owner);
        // The handle test has to come first: it tells whether the owner still exists before the
        // reference is used.
        if (!detail::resolveHandle(self.index, self.generation) || owner.isDestroyed() || target.isDestroyed())
            return;
        if (i < states_.size()) states_[i].fresh = false;
        // A state that an event restarted is back at time 0, below `to`, so its new run is not
        // ended here.
        if (ends && i < states_.size() && states_[i].playing && states_[i].time >= to) {
            // Sample the last pose before stopping so the object ends exactly on it.
            apply(target);
            // Ended, not stopped: the time stays at the end so "has it played through" reads true.
            State& done = states_[i];
            done.playing = false;
            done.weight = 0;
            done.fadeRate = 0;
            ++done.run;
        }
    }
    apply(target);
}

// Gathers weighted sums over the playing states before writing anything, so two clips that key the
// same property blend instead of the last one winning.
void ClipPlayer::apply(SceneObject& target) {
    std::vector<PoseEdit> poses;
    std::vector<FieldEdit> fields;
    for (const State& s : states_) {
        if (!s.playing || s.weight <= 0.0f) continue;
        const AnimationClipAsset* clip = s.clip.get();
        if (!clip) continue;
        const float t = wrapped(clip->wrapMode, s.time, clip->length);
        for (const AnimCurve& c : clip->curves) {
            // An empty path means the object itself. A curve whose child is not found is skipped,
            // and the rest of the clip still applies.
            SceneObject* obj = c.path.empty() ? &target : target.findChild(c.path);
            if (!obj) continue;
            const float v = c.sample(t);
            const float w = s.weight;
            if (c.property == AnimProperty::Field) {
                // Matched by object, component and field name, since two clips hold different
                // curves for the same field.
                auto it = std::find_if(fields.begin(), fields.end(),
                                       [&](const FieldEdit& f) { return f.object == obj && f.curve->component == c.component && f.curve->field == c.field; });
                if (it == fields.end()) fields.push_back(FieldEdit{obj, &c, v * w, w});
                else {
                    it->value += v * w;
                    it->weight += w;
                }
                continue;
            }
            auto it = std::find_if(poses.begin(), poses.end(), [&](const PoseEdit& p) { return p.object == obj; });
            if (it == poses.end()) {
                poses.push_back(PoseEdit{obj});
                it = poses.end() - 1;
            }
            // The enum's order is used as an index: position axes are 0 to 2, rotation 3 to 5,
            // scale 6 to 8, and what follows is the active flag. Reordering AnimProperty would
            // break these offsets.
            const int p = static_cast<int>(c.property);
            if (p <= static_cast<int>(AnimProperty::PosZ)) {
                it->pos[p] += v * w;
                it->posW[p] += w;
            } else if (p <= static_cast<int>(AnimProperty::RotZ)) {
                it->rot[p - 3] += v * w;
                it->rotW[p - 3] += w;
            } else if (p <= static_cast<int>(AnimProperty::ScaleZ)) {
                it->scale[p - 6] += v * w;
                it->scaleW[p - 6] += w;
            } else {
                it->active += v * w;
                it->activeW += w;
            }
        }
    }
    // Where the weights do not add up to 1 (during a fade-in), the rest of the weight keeps the value the
    // property already has.
    auto blend = [](float current, float sum, float weight) {
        // With a current value of 10 and a clip value of 20 at weight 0.25, the result is 10 *
        // 0.75 + 5 = 12.5. Weights above 1 are averaged out instead. The current value already
        // includes what the previous frame wrote.
        return weight >= 1.0f ? sum / weight : current * (1.0f - weight) + sum;
    };
    for (const PoseEdit& e : poses) {
        Transform& t = e.object->transform();
        // Skips the read and write when no axis is keyed, leaving a position set by other code
        // alone.
        if (e.posW[0] > 0 || e.posW[1] > 0 || e.posW[2] > 0) {
            glm::vec3 p = t.localPosition();
            for (int i = 0; i < 3; ++i)
                if (e.posW[i] > 0) p[i] = blend(p[i], e.pos[i], e.posW[i]);
            t.setLocalPosition(p);
        }
        if (e.rotW[0] > 0 || e.rotW[1] > 0 || e.rotW[2] > 0) {
            glm::vec3 r = t.localEulerAngles();
            for (int i = 0; i < 3; ++i)
                if (e.rotW[i] > 0) r[i] = e.rotW[i] >= 1.0f ? e.rot[i] / e.rotW[i] : blend(r[i], e.rot[i], e.rotW[i]);
            t.setLocalEulerAngles(r);
        }
        if (e.scaleW[0] > 0 || e.scaleW[1] > 0 || e.scaleW[2] > 0) {
            glm::vec3 sc = t.localScale();
            for (int i = 0; i < 3; ++i)
                if (e.scaleW[i] > 0) sc[i] = blend(sc[i], e.scale[i], e.scaleW[i]);
            t.setLocalScale(sc);
        }
        if (e.activeW > 0) {
            // A flag cannot be partly on, so the weighted average decides, and exactly 0.5 counts
            // as off. The present state of the object has no say.
            const bool on = e.active / e.activeW > 0.5f;
            // Calls setActive() on a real change, not on every frame.
            if (e.object->activeSelf() != on) e.object->setActive(on);
        }
    }
    for (const FieldEdit& f : fields) {
        Component* c = f.object->getComponent(f.curve->component);
        // An object without the named component is skipped, as is a component without the named
        // field below.
        if (!c) continue;
        FieldFinder finder(f.curve->field);
        c->visitFields(finder);
        if (!finder.address) continue;
        double current = 0;
        // A field whose current value does not read as a number has nothing to blend from, so it
        // takes the weighted average. The divisor is above 0 because states at weight 0 were left
        // out while gathering.
        const float value = readField(finder.address, *finder.type).asNumber(current)
                                ? blend(static_cast<float>(current), f.value, f.weight)
                                : f.value / f.weight;
        switch (finder.type->kind) {
        case FieldKind::Bool: writeField(finder.address, *finder.type, Value(value > 0.5f)); break;
        // Rounds to the nearest integer, with halves away from zero, so 2.5 becomes 3. During a
        // fade the next frame blends from this rounded value.
        case FieldKind::Int: writeField(finder.address, *finder.type, Value(static_cast<int>(std::lround(value)))); break;
        case FieldKind::Float:
        case FieldKind::Double: writeField(finder.address, *finder.type, Value(value)); break;
        default: break; // other kinds cannot be keyed by a number
        }
    }
}

} // namespace engine
