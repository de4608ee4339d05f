#pragma once
// A state machine for AnimationController, loaded by Resources (kind "controller") from
// assets/animations/<path>.controller.json:
//   {
//     "parameters": [ {"name": "Firing", "type": "bool", "default": false}, {"name": "Fire", "type": "trigger"} ],
//     "states": [ {"name": "Idle", "clip": "Turret/Idle"}, {"name": "Shoot", "clip": "Turret/Shoot", "speed": 1.5} ],
//     "defaultState": "Idle",                        optional; default: the first state
//     "transitions": [
//       {"from": "Idle", "to": "Shoot", "conditions": [ {"param": "Fire"} ], "duration": 0.1},
//       {"from": "any", "to": "Idle", "conditions": [ {"param": "Firing", "equals": false} ]},
//       {"from": "Shoot", "to": "Idle", "exitTime": 1.0}
//     ]
//   }
// A transition fires when all its conditions hold (a trigger condition holds while the trigger is set; a
// bool condition when the bool equals "equals", default true) and, with "exitTime", once the from-state
// has played that many lengths of its clip. "from": "any" leaves any state except the target itself.
// Transitions are tried in file order, at most one per frame; a transition consumes the triggers of its
// conditions. "duration" is a cross-fade in seconds (default 0). A transition needs a condition or an
// exit time. "clip" is a clip resource path (see AnimationClipAsset); a state without one holds the pose.
#include "engine/anim/AnimationClipAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeDesc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AnimationControllerAsset : public Asset {
public:
    enum class ParamType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        bool defaultValue = false;
    };
    struct StateDef {
        std::string name;
        Ref<AnimationClipAsset> clip;
        float speed = 1.0f;
    };
    struct Condition {
        int param = -1;     // index into parameters
        bool equals = true; // for bools
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime; // lengths of the from-state's clip
        float duration = 0.0f;         // cross-fade seconds
    };

    std::vector<Parameter> parameters;
    std::vector<StateDef> states;
    int defaultState = 0;
    std::vector<Transition> transitions;

    int findParameter(const std::string& name) const;
    int findState(const std::string& name) const;

    /// Parses the JSON form above, loading the clips through Resources; throws JsonError.
    static std::unique_ptr<AnimationControllerAsset> parse(const std::string& text, const std::string& label);
    /// Resources loader; logs one "file:line: message" line and returns null when missing or wrong.
    static std::unique_ptr<AnimationControllerAsset> load(const std::string& path);
};

} // namespace engine
