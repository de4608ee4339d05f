#pragma once
// Easing curves, loop types and the named-argument parser for tweens. The runner that moves objects
// lives over this; everything here is pure functions of its inputs.
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class EaseType {
    Linear,
    Spring,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    Punch,
};

/// The easing used when a tween names none: fast start, gentle settle.
inline constexpr EaseType kDefaultEase = EaseType::EaseOutExpo;

/// Progress along the curve for normalised time t in [0, 1] (t is clamped). Every curve gives exactly 0
/// at t = 0 and 1 at t = 1, except Punch: a decaying wobble that is 0 at both ends (an offset scale, used
/// to shake a value and come back).
float ease(EaseType type, float t);
/// start + (end - start) * ease(type, t).
float ease(EaseType type, float start, float end, float t);

/// Canonical name ("easeOutBack", "linear", "spring", "punch").
std::string_view easeTypeName(EaseType type);
/// Matches names without regard to case ("EASEOUTBACK" == "easeOutBack").
std::optional<EaseType> parseEaseType(std::string_view name);
/// Every ease type, in declaration order.
std::span<const EaseType> allEaseTypes();

enum class LoopType { None, Loop, PingPong };

std::string_view loopTypeName(LoopType type);
std::optional<LoopType> parseLoopType(std::string_view name);

/// Where a tween is after `elapsed` seconds of its `duration` (both seconds, after its delay).
struct LoopPhase {
    float t = 0.0f;       // normalised time to feed ease(): None clamps at 1, Loop wraps to 0,
                          // PingPong runs 0→1→0
    bool finished = false; // only None finishes; a zero duration finishes at once whatever the loop
};
LoopPhase loopPhase(LoopType type, double elapsed, double duration);

/// An opaque handle to a scene object, given and read by the component layer.
struct TweenTargetHandle {
    std::uint64_t value = 0;
    friend bool operator==(TweenTargetHandle, TweenTargetHandle) = default;
};

/// One argument value. Converts implicitly from what call sites naturally write, so arguments read
/// like {"time", 1}, {"easeType", "easeOutBack"}, {"islocal", true}; integers and floats become numbers.
struct TweenValue {
    using Storage = std::variant<double, bool, std::string, glm::vec3, EaseType, LoopType, TweenTargetHandle>;
    Storage value;

    TweenValue(double v) : value(v) {}
    TweenValue(float v) : value(static_cast<double>(v)) {}
    TweenValue(int v) : value(static_cast<double>(v)) {}
    TweenValue(bool v) : value(v) {}
    TweenValue(const char* v) : value(std::string(v)) {}
    TweenValue(std::string v) : value(std::move(v)) {}
    TweenValue(std::string_view v) : value(std::string(v)) {}
    TweenValue(glm::vec3 v) : value(v) {}
    TweenValue(EaseType v) : value(v) {}
    TweenValue(LoopType v) : value(v) {}
    TweenValue(TweenTargetHandle v) : value(v) {}
};
using TweenArg = std::pair<std::string, TweenValue>;

/// A tween's arguments after parsing. Absent optionals mean "not given".
struct TweenArgs {
    std::optional<float> x, y, z;     // single-axis targets
    std::optional<glm::vec3> position; // full position target
    std::optional<glm::vec3> scale;    // a number is a uniform scale
    std::optional<glm::vec3> rotation; // Euler angles in degrees
    std::optional<glm::vec3> amount;   // offset for move-by and punch
    float time = 1.0f;                 // duration in seconds
    std::optional<float> speed;        // units per second; when given it sets the duration instead of time
    float delay = 0.0f;                // seconds of game time before the tween starts
    EaseType easeType = kDefaultEase;
    LoopType loopType = LoopType::None;
    std::string onComplete;                        // method name called when a finite tween ends
    std::optional<TweenTargetHandle> onCompleteTarget; // default: the tweened object
    bool isLocal = false;                          // position in the parent's space rather than world
};

/// Parses (name, value) pairs; names match without regard to case. Returns nothing and sets `error`
/// to one line for an unknown or repeated name, a value of the wrong kind, a negative or non-finite
/// time, delay or speed, or an unknown ease or loop name.
std::optional<TweenArgs> parseTweenArgs(std::span<const TweenArg> args, std::string& error);

} // namespace engine
