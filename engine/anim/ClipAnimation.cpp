/*
 * Turns the assigned clips into named ClipPlayer states and passes play, fade, stop and speed
 * requests on to that player. The clip fields can change at any time, so syncStates() runs before
 * the player is used by name and before it advances. updateAll() advances the components that
 * onEnabled() put in a static list.
 */
#include "engine/anim/ClipAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Ref<ClipAnimation>>& live() {
    static std::vector<Ref<ClipAnimation>> list;
    return list;
}
} // namespace

// "Turret/Idle" without a name of its own becomes "Idle". Two clips that end up with the same name
// share one state, and the one added later supplies the clip.
std::string clipStateName(const AnimationClipAsset& c) {
    if (!c.name.empty()) return c.name;
    const std::size_t slash = c.path.rfind('/');
    return slash == std::string::npos ? c.path : c.path.substr(slash + 1);
}

// Remembers handles already added, so repeated calls leave the times and speeds of existing states
// alone. A clip taken out of the fields keeps its state.
void ClipAnimation::syncStates() {
    auto addOne = [this](const Ref<AnimationClipAsset>& r) {
        const AnimationClipAsset* a = r.get();
        if (!a || std::find(known_.begin(), known_.end(), r.handle()) != known_.end()) return;
        known_.push_back(r.handle());
        player_.addState(clipStateName(*a), r);
    };
    addOne(clip);
    for (const auto& r : clips) addOne(r);
}

ClipPlayer& ClipAnimation::player() {
    syncStates();
    return player_;
}

std::string ClipAnimation::defaultClipName() {
    const AnimationClipAsset* a = clip.get();
    return a ? clipStateName(*a) : std::string();
}

bool ClipAnimation::play(const std::string& name) {
    syncStates();
    const std::string state = name.empty() ? defaultClipName() : name;
    if (player_.play(state)) return true;
    if (std::find(unknownLogged_.begin(), unknownLogged_.end(), state) == unknownLogged_.end()) {
        unknownLogged_.push_back(state);
        Log::warn(str("ClipAnimation on ", sceneObject().path(), " has no clip \"", state, "\""));
    }
    return false;
}

bool ClipAnimation::crossFade(const std::string& name, float fadeLength) {
    syncStates();
    if (player_.crossFade(name, fadeLength)) return true;
    // play() reads an empty name as the default clip, so that case starts at once without a fade.
    return play(name); // logs the unknown name
}

void ClipAnimation::stop(const std::string& name) {
    syncStates();
    if (name.empty()) player_.stopAll();
    else player_.stop(name);
}

// No sync is needed, since a clip that is not yet a state cannot be playing.
bool ClipAnimation::isPlaying(const std::string& name) {
    return name.empty() ? player_.isPlaying() : player_.isPlaying(name);
}

void ClipAnimation::setSpeed(const std::string& name, float speed) {
    syncStates();
    if (ClipPlayer::State* s = player_.find(name)) s->speed = speed;
    else Log::warn(str("ClipAnimation on ", sceneObject().path(), " has no clip \"", name, "\" to set the speed of"));
}

// An unknown name gives 0 and logs nothing.
float ClipAnimation::getSpeed(const std::string& name) {
    syncStates();
    const ClipPlayer::State* s = player_.find(name);
    return s ? s->speed : 0.0f;
}

void ClipAnimation::addClip(Ref<AnimationClipAsset> clipAsset, const std::string& name) {
    const AnimationClipAsset* a = clipAsset.get();
    if (!a) return;
    if (std::find(clips.begin(), clips.end(), clipAsset) == clips.end()) clips.push_back(clipAsset);
    if (!name.empty()) {
        // Marking the handle as known first keeps syncStates() from adding a second state under
        // the clip's own name. If the clip was added earlier, both names remain usable.
        known_.push_back(clipAsset.handle());
        player_.addState(name, clipAsset);
    }
    syncStates();
}

void ClipAnimation::onEnabled() {
    // A second entry would advance the clips twice per frame.
    if (!listed_) {
        live().push_back(Ref<ClipAnimation>(this));
        listed_ = true;
    }
}

void ClipAnimation::onReady() {
    syncStates();
    // Without a default clip this does nothing, which avoids a warning on components that are
    // played purely from code.
    if (playAutomatically && clip.exists()) play();
}

void ClipAnimation::fields(FieldVisitor& v) {
    FIELD(v, clip);
    FIELD(v, clips);
    FIELD(v, playAutomatically);
}

void ClipAnimation::methods(MethodTable<ClipAnimation>& t) {
    METHOD(t, play);
    METHOD(t, crossFade);
    METHOD(t, stop);
    METHOD(t, isPlaying);
    METHOD(t, setSpeed);
    METHOD(t, getSpeed);
}

void ClipAnimation::updateAll(float dt) {
    auto& list = live();
    std::erase_if(list, [](const Ref<ClipAnimation>& r) { return !r.exists(); });
    // Copy: events may add animations; those start with the next frame.
    const std::vector<Ref<ClipAnimation>> now = list;
    for (const auto& r : now) {
        ClipAnimation* a = r.get();
        // Tested at each entry's turn, because events of an earlier one may have destroyed or
        // disabled it.
        if (!a || !a->isLive() || !a->isReady()) continue;
        // Picks up clips assigned since the last frame.
        a->syncStates();
        a->player_.update(dt, a->sceneObject(), *a);
    }
}

void ClipAnimation::clearAll() { live().clear(); }

} // namespace engine
