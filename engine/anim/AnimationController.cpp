/*
 * Runs a state machine on top of a ClipPlayer: named parameters decide which transition fires, and
 * the state it leads to becomes the clip that plays. Calls that need the asset go through ensure()
 * first, which builds the parameter values, the player's states and the current index, so the
 * indices used afterwards fit that asset. enter() moves the current index and the player together.
 * updateAll() steps the controllers in a static list that onEnabled() fills and clearAll()
 * empties.
 */
#include "engine/anim/AnimationController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Ref<AnimationController>>& live() {
    static std::vector<Ref<AnimationController>> list;
    return list;
}
} // namespace

// Compares both the handle and the resolved pointer, so a different object behind the same handle
// also triggers a rebuild. A rebuild puts parameters back to their defaults, replaces the player
// and enters the default state. Without an asset it returns false and leaves the old run-time
// state untouched.
bool AnimationController::ensure() {
    const AnimationControllerAsset* a = controller.get();
    if (!a) return false;
    if (loaded_ == controller.handle() && asset_ == a) return true;
    loaded_ = controller.handle();
    asset_ = a;
    values_.assign(a->parameters.size(), 0);
    for (std::size_t i = 0; i < a->parameters.size(); ++i) values_[i] = a->parameters[i].defaultValue ? 1 : 0;
    player_ = ClipPlayer();
    for (const auto& s : a->states) player_.addState(s.name, s.clip).speed = s.speed;
    // The old index belonged to the previous asset; -1 keeps enter() from taking the default state
    // for a restart.
    current_ = -1;
    enter(a->defaultState, 0.0f);
    return true;
}

// Returns the parameter's index, or -1 when the name is unknown or has the other type, so
// setBool() cannot write a trigger.
int AnimationController::param(const std::string& name, AnimationControllerAsset::ParamType type) {
    if (!ensure()) return -1;
    const int i = asset_->findParameter(name);
    if (i >= 0 && asset_->parameters[i].type == type) return i;
    if (std::find(unknownLogged_.begin(), unknownLogged_.end(), name) == unknownLogged_.end()) {
        unknownLogged_.push_back(name);
        Log::warn(str("AnimationController on ", sceneObject().path(), " has no ",
                      type == AnimationControllerAsset::ParamType::Bool ? "bool" : "trigger", " parameter \"", name,
                      "\""));
    }
    return -1;
}

void AnimationController::setBool(const std::string& name, bool value) {
    const int i = param(name, AnimationControllerAsset::ParamType::Bool);
    if (i >= 0) values_[i] = value ? 1 : 0;
}

bool AnimationController::getBool(const std::string& name) {
    const int i = param(name, AnimationControllerAsset::ParamType::Bool);
    return i >= 0 && values_[i] != 0;
}

// The trigger stays set until a transition that lists it fires, resetTrigger() clears it or
// ensure() rebuilds.
void AnimationController::setTrigger(const std::string& name) {
    const int i = param(name, AnimationControllerAsset::ParamType::Trigger);
    if (i >= 0) values_[i] = 1;
}

void AnimationController::resetTrigger(const std::string& name) {
    const int i = param(name, AnimationControllerAsset::ParamType::Trigger);
    if (i >= 0) values_[i] = 0;
}

std::string AnimationController::currentState() {
    if (!ensure() || current_ < 0) return {};
    return asset_->states[current_].name;
}

bool AnimationController::isInState(const std::string& name) { return currentState() == name; }

// Skips the transition conditions and leaves set triggers as they are.
void AnimationController::play(const std::string& state) {
    if (!ensure()) return;
    const int i = asset_->findState(state);
    if (i < 0) {
        Log::warn(str("AnimationController on ", sceneObject().path(), " has no state \"", state, "\""));
        return;
    }
    enter(i, 0.0f);
}

void AnimationController::enter(int state, float fade) {
    const std::string& name = asset_->states[state].name;
    // ClipPlayer keeps the time of a state that is already playing, so without the stop the clip
    // would simply carry on.
    if (state == current_) player_.stop(name); // re-entering a state starts it over
    current_ = state;
    if (fade > 0.0f) player_.crossFade(name, fade);
    else player_.play(name);
}

void AnimationController::step(float dt) {
    if (!ensure()) return;
    using PT = AnimationControllerAsset::ParamType;
    for (const auto& t : asset_->transitions) {
        if (t.from >= 0 && t.from != current_) continue;
        // Without this, a bool that stays true would restart the target on each step.
        if (t.from < 0 && t.to == current_) continue;
        bool ok = true;
        for (const auto& c : t.conditions) {
            const bool v = values_[c.param] != 0;
            ok = ok && (asset_->parameters[c.param].type == PT::Trigger ? v : v == c.equals);
        }
        // The time is not wrapped, so an exit time of 2.5 on a looping 2 s clip passes after 5 s.
        // The small margin absorbs rounding just below the mark.
        if (ok && t.exitTime) ok = player_.normalizedTime(asset_->states[current_].name) + 1e-6 >= *t.exitTime;
        if (!ok) continue;
        // Cleared only once the exit time has passed too, so a trigger set early waits for it.
        for (const auto& c : t.conditions)
            if (asset_->parameters[c.param].type == PT::Trigger) values_[c.param] = 0;
        enter(t.to, t.duration);
        break;
    }
    // A negative speed counts as 0 and holds the clips still. This comes last because events fired
    // inside may call back into this controller.
    player_.update(dt * std::max(0.0f, speed), sceneObject(), *this);
}

void AnimationController::onEnabled() {
    // Enabling again must not add a second entry, which would step the controller twice per frame.
    if (!listed_) {
        live().push_back(Ref<AnimationController>(this));
        listed_ = true;
    }
}

void AnimationController::onReady() { ensure(); }

void AnimationController::fields(FieldVisitor& v) {
    FIELD(v, controller);
    FIELD(v, speed);
}

void AnimationController::methods(MethodTable<AnimationController>& t) {
    METHOD(t, setBool);
    METHOD(t, getBool);
    METHOD(t, setTrigger);
    METHOD(t, resetTrigger);
    METHOD(t, currentState);
    METHOD(t, isInState);
    METHOD(t, play);
}

void AnimationController::updateAll(float dt) {
    auto& list = live();
    std::erase_if(list, [](const Ref<AnimationController>& r) { return !r.exists(); });
    // Iterates over a copy, since an event may enable another controller and grow the list.
    const std::vector<Ref<AnimationController>> now = list;
    for (const auto& r : now) {
        AnimationController* a = r.get();
        if (!a || !a->isLive() || !a->isReady()) continue;
        a->step(dt);
    }
}

void AnimationController::clearAll() { live().clear(); }

} // namespace engine
