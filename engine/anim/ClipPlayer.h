#pragma once
// Plays animation clips on an object: named states (each a clip with its own time and speed), play,
// stop, cross-fade with weights, events fired exactly once per pass of a clip even when one frame spans
// several passes. Shared by ClipAnimation and AnimationController; not a component itself.
#include "engine/anim/AnimationClipAsset.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class ClipPlayer {
public:
    struct State {
        std::string name;
        Ref<AnimationClipAsset> clip;
        double time = 0.0;  // seconds of clip time since the state started (not wrapped)
        float speed = 1.0f; // clip seconds per second of game time; negative counts as 0
        float weight = 0.0f;
        float fadeTarget = 0.0f;
        float fadeRate = 0.0f; // weight per second; 0: no fade running
        bool playing = false;
        bool fresh = false;    // no frame has advanced it since it started (events at time 0 are due)
        std::uint32_t run = 0; // changes on every play and stop, so an event can tell it was restarted
    };

    /// Adds (or replaces the clip of) a state.
    State& addState(const std::string& name, Ref<AnimationClipAsset> clip);
    State* find(const std::string& name);
    const State* find(const std::string& name) const;
    const std::vector<State>& states() const { return states_; }

    /// Starts `name` at full weight and stops every other state. A state already playing keeps its time.
    bool play(const std::string& name);
    /// Fades `name` in and every other playing state out over `seconds`.
    bool crossFade(const std::string& name, float seconds);
    /// Stops one state (rewinding it), or every state.
    void stop(const std::string& name);
    void stopAll();
    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;
    /// Clip time over clip length of a state (may exceed 1 for looping clips); 0 when unknown.
    double normalizedTime(const std::string& name) const;

    /// Advances by `dt` seconds of game time, fires due events on `target` (guarded as `owner`) and
    /// applies the blended pose. Stops early if an event destroys the owner.
    void update(float dt, SceneObject& target, Component& owner);

private:
    void fireEvents(std::size_t index, double from, double to, SceneObject& target, Component& owner);
    void apply(SceneObject& target);
    std::vector<State> states_;
};

} // namespace engine
