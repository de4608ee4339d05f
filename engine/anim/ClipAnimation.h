#pragma once
// The legacy animation component: named clips played on its object. Each clip is a state named after the
// clip (its "name", or the last part of its path) with its own time and speed. `clip` is the default clip
// (played by play() with no name, and at the first frame when `playAutomatically` is set); `clips` lists
// the other states. Runs in the animation step of the frame on game time; events call methods of the
// components of this object (see AnimationClipAsset for the clip format).
#include "engine/anim/AnimationClipAsset.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

template <class T> class MethodTable;

class ClipAnimation : public Component {
public:
    Ref<AnimationClipAsset> clip;               // the default clip
    std::vector<Ref<AnimationClipAsset>> clips; // every clip of the component (the default may be in it)
    bool playAutomatically = true;

    /// Plays the named state (empty: the default clip), stopping the others. A state already playing
    /// keeps its time. False (and one log line per name) when there is no such state.
    bool play(const std::string& name = {});
    /// Fades the named state in and the others out over `fadeLength` seconds (0: at once).
    bool crossFade(const std::string& name, float fadeLength = 0.3f);
    /// Stops (and rewinds) the named state, or every state when the name is empty.
    void stop(const std::string& name = {});
    /// Whether the named state plays (empty: whether any does).
    bool isPlaying(const std::string& name = {});
    void setSpeed(const std::string& name, float speed);
    float getSpeed(const std::string& name);
    /// Adds a clip made in code as a state (under its own name when `name` is empty).
    void addClip(Ref<AnimationClipAsset> clipAsset, const std::string& name = {});
    /// Name of the default clip's state ("" without one).
    std::string defaultClipName();

    ClipPlayer& player();

    void onEnabled() override;
    void onReady() override;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<ClipAnimation>& t);

    /// Advances every live clip animation (engine side, animation step).
    static void updateAll(float dt);
    static void clearAll();

private:
    void syncStates();
    ClipPlayer player_;
    std::vector<HandleId> known_; // clip assets already turned into states
    std::vector<std::string> unknownLogged_;
    bool listed_ = false;
};

/// The state name of a clip asset: its "name", else the last part of its path.
std::string clipStateName(const AnimationClipAsset& clip);

} // namespace engine
