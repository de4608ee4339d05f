#pragma once
// A legacy animation clip: keyframed properties of the animated object and of its children, a wrap mode,
// a length and events at times. Loaded by Resources (kind "anim") from assets/animations/<path>.json:
//   {
//     "name": "GunAnimation",            optional; default: the last part of the path
//     "length": 0.5,                     seconds; optional, default: the time of the last key or event
//     "wrapMode": "loop",                "once" (default), "loop", "pingPong", "clamp"
//     "curves": [ {"path": "Barrel", "property": "position.z", "keys": [[0, 0], [0.25, -0.1], [0.5, 0]]} ],
//     "events": [ {"time": 0.1, "method": "shoot"}, {"time": 0.3, "method": "setLevel", "arg": 2} ]
//   }
// "path" names a child below the animated object ("" or absent: the object itself). Properties: local
// "position.x|y|z", local Euler "rotation.x|y|z" (degrees), local "scale.x|y|z", "active" (a value above
// 0.5 is active, keys hold until the next one), and "Type.field" for a bool, int, float or double field of
// a component of that type. Keys are [time in seconds, value], interpolated linearly.
// Wrap modes: once plays to the end, leaves the last pose and stops; clamp holds the last pose and stays
// playing; loop starts over; pingPong runs back and forth.
#include "engine/core/TypeDesc.h"
#include "engine/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class WrapMode { Once, Loop, PingPong, Clamp };

enum class AnimProperty { PosX, PosY, PosZ, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ, Active, Field };

struct AnimKey {
    float time = 0.0f; // seconds from the clip's start
    float value = 0.0f;
};

struct AnimCurve {
    std::string path; // child path below the animated object; empty: the object itself
    AnimProperty property = AnimProperty::PosX;
    std::string component, field; // for AnimProperty::Field
    std::vector<AnimKey> keys;     // sorted by time
    /// Linear between keys, constant before the first and after the last; "active" steps.
    float sample(float time) const;
};

struct AnimEvent {
    float time = 0.0f; // seconds from the clip's start
    std::string method;
    Value arg;
    bool hasArg = false;
};

class AnimationClipAsset : public Asset {
public:
    std::string name;
    float length = 0.0f; // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events; // sorted by time

    /// Parses the JSON form above; throws JsonError "label:line: message".
    static std::unique_ptr<AnimationClipAsset> parse(const std::string& text, const std::string& label,
                                                     const std::string& defaultName);
    /// Resources loader: assets/animations/<path>.json; logs one "file:line: message" line and returns
    /// null when the file is missing or wrong.
    static std::unique_ptr<AnimationClipAsset> load(const std::string& path);
    /// Sorts keys and events and fills a missing length; call after building a clip in code.
    void finish(bool lengthGiven = false);
};

std::optional<WrapMode> parseWrapMode(const std::string& name);

} // namespace engine
