#pragma once
// Drives clips on its object from a state machine (see AnimationControllerAsset for the file form):
// bool and trigger parameters set by code, transitions tried once per frame in the animation step before
// the clips advance. `speed` scales the playback of every state. A parameter name the controller does
// not have is logged once per name and otherwise ignored.
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

template <class T> class MethodTable;

class AnimationController : public Component {
public:
    Ref<AnimationControllerAsset> controller;
    float speed = 1.0f; // playback speed factor of every state

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    /// Name of the current state ("" without a controller).
    std::string currentState();
    bool isInState(const std::string& name);
    /// Jumps to a state at once (no transition).
    void play(const std::string& state);

    const ClipPlayer& player() const { return player_; }

    void onEnabled() override;
    void onReady() override;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<AnimationController>& t);

    /// Evaluates transitions and advances every live controller (engine side, animation step).
    static void updateAll(float dt);
    static void clearAll();

private:
    bool ensure();
    int param(const std::string& name, AnimationControllerAsset::ParamType type);
    void enter(int state, float fade);
    void step(float dt);

    HandleId loaded_; // the asset the run-time state was built from
    const AnimationControllerAsset* asset_ = nullptr;
    std::vector<int> values_; // per parameter: bool value or trigger set
    int current_ = -1;
    ClipPlayer player_;
    std::vector<std::string> unknownLogged_;
    bool listed_ = false;
};

} // namespace engine
