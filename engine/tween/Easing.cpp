/*
 * Turns normalised time into eased progress, elapsed seconds into a loop phase, and loosely typed
 * named arguments into a TweenArgs. On each update the tween runner passes a clock value through
 * loopPhase, then feeds the resulting t to ease, which pins the ends and leaves the inside of the
 * curve to evaluate. Parsing happens once, when a tween is created, and matches argument, ease and
 * loop names without regard to case. One name table serves both directions of ease naming and the
 * list of all eases. There is no mutable shared state, so calls do not depend on their order.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Overshoot of the back curves: about 10 % past the target.
constexpr double kBackOvershoot = 1.70158;
// Elastic oscillation period as a fraction of the duration; the in-out curve stretches it by 1.5.
constexpr double kElasticPeriod = 0.3;

// Four arcs of one parabola, each shifted so that neighbours meet at height 1. Because n equals d
// squared, the first arc reaches exactly 1 at t = 1/d; the added constants are the low points of
// the later arcs. For t = 0.5 the second arc applies: t becomes about -0.04545, and 7.5625 * t * t
// + 0.75 gives 0.765625. Changing n, d or one offset alone breaks the joins.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// A sine under an envelope that grows from 2^-10 at t = 0 to 1 at t = 1. The quarter-period shift
// s puts the sine at -1 when t = 1, so the leading minus makes the result 1 there. At t = 0 a
// small remainder can be left, which is why the callers handle the end points themselves.
double elasticIn(double t, double period) {
    double s = period / 4.0;
    return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * kPi / period);
}

// The raw formulas, in double. ease() calls this only with t strictly between 0 and 1; outside
// that range some curves would give NaN, such as the square roots of the circ curves or the
// fractional power in Spring.
double evaluate(EaseType type, double t) {
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::Spring:
        // The sine speeds up with the cube of t while the power of 1 - t damps it, and the last
        // factor shrinks to 1, so the curve settles on 1. It passes the target on the way: t = 0.5
        // already gives about 1.05.
        return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1.0 - t, 2.2) + t) * (1.0 + 1.2 * (1.0 - t));
    case EaseType::EaseInQuad: return t * t;
    case EaseType::EaseOutQuad: return t * (2.0 - t);
    case EaseType::EaseInOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    case EaseType::EaseInCubic: return t * t * t;
    case EaseType::EaseOutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
    // As in the other in-out curves, the two halves must meet at 0.5: 4 * 0.125 is 0.5, and so is
    // 1 - 1/2 from the right. At t = 0.75 the second half gives 1 - 0.125 / 2 = 0.9375.
    case EaseType::EaseInOutCubic: return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(2.0 - 2.0 * t, 3.0) / 2.0;
    case EaseType::EaseInQuart: return std::pow(t, 4.0);
    case EaseType::EaseOutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
    case EaseType::EaseInOutQuart: return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(2.0 - 2.0 * t, 4.0) / 2.0;
    case EaseType::EaseInQuint: return std::pow(t, 5.0);
    case EaseType::EaseOutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
    case EaseType::EaseInOutQuint:
        return t < 0.5 ? 16.0 * std::pow(t, 5.0) : 1.0 - std::pow(2.0 - 2.0 * t, 5.0) / 2.0;
    case EaseType::EaseInSine: return 1.0 - std::cos(t * kPi / 2.0);
    case EaseType::EaseOutSine: return std::sin(t * kPi / 2.0);
    case EaseType::EaseInOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    // The power alone would give 2^-10, about 0.001, at the start instead of 0.
    case EaseType::EaseInExpo: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case EaseType::EaseOutExpo: return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case EaseType::EaseInOutExpo:
        if (t <= 0.0) return 0.0;
        if (t >= 1.0) return 1.0;
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case EaseType::EaseInCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case EaseType::EaseOutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case EaseType::EaseInOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (std::sqrt(1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t)) + 1.0) / 2.0;
    // The in curve is the out curve turned round in both time and value; the in-out curve below
    // squeezes one of each into half the range.
    case EaseType::EaseInBounce: return 1.0 - outBounce(1.0 - t);
    case EaseType::EaseOutBounce: return outBounce(t);
    case EaseType::EaseInOutBounce:
        return t < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + outBounce(2.0 * t - 1.0)) / 2.0;
    // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. Callers
    // must accept progress outside 0 to 1.
    case EaseType::EaseInBack: return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
    case EaseType::EaseOutBack: {
        double u = t - 1.0;
        return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
    }
    case EaseType::EaseInOutBack: {
        // Each half is scaled down by two, which would also halve the overshoot; the larger s
        // brings it back to about 10 %.
        double s = kBackOvershoot * 1.525;
        double u = 2.0 * t;
        if (u < 1.0) return u * u * ((s + 1.0) * u - s) / 2.0;
        u -= 2.0;
        return (u * u * ((s + 1.0) * u + s) + 2.0) / 2.0;
    }
    case EaseType::EaseInElastic:
        if (t <= 0.0) return 0.0;
        if (t >= 1.0) return 1.0;
        return elasticIn(t, kElasticPeriod);
    case EaseType::EaseOutElastic:
        if (t <= 0.0) return 0.0;
        if (t >= 1.0) return 1.0;
        return 1.0 - elasticIn(1.0 - t, kElasticPeriod);
    case EaseType::EaseInOutElastic: {
        if (t <= 0.0) return 0.0;
        if (t >= 1.0) return 1.0;
        double period = kElasticPeriod * 1.5;
        // elasticIn(1) is 1, so both halves give 0.5 at the middle. The second half is the first
        // one mirrored.
        return t < 0.5 ? elasticIn(2.0 * t, period) / 2.0 : 1.0 - elasticIn(2.0 - 2.0 * t, period) / 2.0;
    }
    case EaseType::Punch:
        // Punch returns to its start, so both ends are 0. The formula alone would leave about
        // 0.0008 at t = 1.
        if (t <= 0.0 || t >= 1.0) return 0.0;
        return std::pow(2.0, -10.0 * t) * std::sin(t * 2.0 * kPi / kElasticPeriod);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

// Keep this in the order of the enum, since allEaseTypes() promises declaration order, and keep
// the size in step with it: a missing row would compile and become an extra Linear entry with an
// empty name.
constexpr std::array<std::pair<EaseType, std::string_view>, 33> kEaseNames{{
    {EaseType::Linear, "linear"},
    {EaseType::Spring, "spring"},
    {EaseType::EaseInQuad, "easeInQuad"},
    {EaseType::EaseOutQuad, "easeOutQuad"},
    {EaseType::EaseInOutQuad, "easeInOutQuad"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutCubic, "easeOutCubic"},
    {EaseType::EaseInOutCubic, "easeInOutCubic"},
    {EaseType::EaseInQuart, "easeInQuart"},
    {EaseType::EaseOutQuart, "easeOutQuart"},
    {EaseType::EaseInOutQuart, "easeInOutQuart"},
    {EaseType::EaseInQuint, "easeInQuint"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseInOutQuint, "easeInOutQuint"},
    {EaseType::EaseInSine, "easeInSine"},
    {EaseType::EaseOutSine, "easeOutSine"},
    {EaseType::EaseInOutSine, "easeInOutSine"},
    {EaseType::EaseInExpo, "easeInExpo"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInOutExpo, "easeInOutExpo"},
    {EaseType::EaseInCirc, "easeInCirc"},
    {EaseType::EaseOutCirc, "easeOutCirc"},
    {EaseType::EaseInOutCirc, "easeInOutCirc"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseInOutBounce, "easeInOutBounce"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
    {EaseType::EaseInOutBack, "easeInOutBack"},
    {EaseType::EaseInElastic, "easeInElastic"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInOutElastic, "easeInOutElastic"},
    {EaseType::Punch, "punch"},
}};

// Built from the name table at compile time, so the two lists cannot drift apart.
constexpr std::array<EaseType, kEaseNames.size()> kAllEases = [] {
    std::array<EaseType, kEaseNames.size()> out{};
    for (std::size_t i = 0; i < kEaseNames.size(); ++i) out[i] = kEaseNames[i].first;
    return out;
}();

// Compares byte by byte. The casts to unsigned char matter because std::tolower is undefined for
// negative values other than EOF, which a plain char can hold.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// The negated test also sends NaN to 0. Between the ends the result may leave 0 to 1 for the back,
// elastic, spring and punch curves.
float ease(EaseType type, float t) {
    // The end points are pinned rather than computed: rounding would leave, say, 2e-16 at the start of
    // easeOutBack, and a tween must land exactly on its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return type == EaseType::Punch ? 0.0f : 1.0f;
    return static_cast<float>(evaluate(type, static_cast<double>(t)));
}

// With EaseOutQuad from 10 to 20, t = 0.5 gives 10 + 10 * 0.75 = 17.5. Under Punch the value comes
// back to start.
float ease(EaseType type, float start, float end, float t) { return start + (end - start) * ease(type, t); }

std::string_view easeTypeName(EaseType type) {
    for (const auto& [value, name] : kEaseNames)
        if (value == type) return name;
    return "linear";
}

std::optional<EaseType> parseEaseType(std::string_view name) {
    for (const auto& [value, known] : kEaseNames)
        if (equalsNoCase(known, name)) return value;
    return std::nullopt;
}

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const EaseType> allEaseTypes() { return kAllEases; }

std::string_view loopTypeName(LoopType type) {
    switch (type) {
    case LoopType::None: return "none";
    case LoopType::Loop: return "loop";
    case LoopType::PingPong: return "pingPong";
    }
    return "none";
}

// Compares against loopTypeName, so the spellings live in one place; a new loop type must also
// join this list to be parsed.
std::optional<LoopType> parseLoopType(std::string_view name) {
    for (LoopType type : {LoopType::None, LoopType::Loop, LoopType::PingPong})
        if (equalsNoCase(loopTypeName(type), name)) return type;
    return std::nullopt;
}

LoopPhase loopPhase(LoopType type, double elapsed, double duration) {
    // Written as a negation so that a NaN duration finishes at once too, like a zero or negative
    // one, and the division below is never by zero.
    if (!(duration > 0.0)) return {1.0f, true};
    double cycles = std::max(0.0, elapsed) / duration;
    switch (type) {
    case LoopType::None:
        if (cycles >= 1.0) return {1.0f, true};
        return {static_cast<float>(cycles), false};
    // Keeps the fraction of the current pass: 5 s of a 2 s tween is 2.5 cycles, so t = 0.5. A
    // whole number of cycles gives 0.
    case LoopType::Loop: return {static_cast<float>(cycles - std::floor(cycles)), false};
    case LoopType::PingPong: {
        // One period is two passes, out and back. After 3 s of a 2 s tween p is 1.5, so t is 0.5
        // on the way back.
        double p = std::fmod(cycles, 2.0);
        return {static_cast<float>(p <= 1.0 ? p : 2.0 - p), false};
    }
    }
    return {1.0f, true};
}

namespace {

// The indices follow the order of TweenValue::Storage; reordering that variant would silently
// mislabel the error messages.
const char* kindName(const TweenValue& v) {
    switch (v.value.index()) {
    case 0: return "a number";
    case 1: return "a flag";
    case 2: return "text";
    case 3: return "a vector";
    case 4: return "an ease type";
    case 5: return "a loop type";
    default: return "an object";
    }
}

// Helpers that return false and put one line in the caller's error string on failure, and leave
// their output untouched in that case.
struct ArgParser {
    std::string& error;

    // Its result is constantly false, so a caller can return it or assign it to ok directly.
    bool wrongKind(const std::string& name, const char* wanted, const TweenValue& v) {
        error = str("tween argument '", Log::oneLine(name), "' needs ", wanted, ", got ", kindName(v));
        return false;
    }

    bool number(const std::string& name, const TweenValue& v, float& out, bool nonNegative) {
        const double* d = std::get_if<double>(&v.value);
        if (!d) return wrongKind(name, "a number", v);
        // Comes before the sign test because NaN < 0 is false and would slip past it.
        if (!std::isfinite(*d)) {
            error = str("tween argument '", Log::oneLine(name), "' is not a finite number");
            return false;
        }
        if (nonNegative && *d < 0.0) {
            error = str("tween argument '", Log::oneLine(name), "' must not be negative (got ", *d, ")");
            return false;
        }
        out = static_cast<float>(*d);
        return true;
    }

    bool vec(const std::string& name, const TweenValue& v, std::optional<glm::vec3>& out, bool numberIsUniform) {
        if (const glm::vec3* p = std::get_if<glm::vec3>(&v.value)) {
            out = *p;
            return true;
        }
        if (numberIsUniform && std::holds_alternative<double>(v.value)) {
            float f = 0.0f;
            // Goes through number() so that a uniform value gets the same finite check.
            if (!number(name, v, f, false)) return false;
            out = glm::vec3(f);
            return true;
        }
        return wrongKind(name, numberIsUniform ? "a vector or a number" : "a vector", v);
    }
};

} // namespace

// Reads the arguments in order and stops at the first bad one; the partly filled result is then
// dropped. error is written only on failure, so check the return value, not the string.
std::optional<TweenArgs> parseTweenArgs(std::span<const TweenArg> args, std::string& error) {
    TweenArgs out;
    ArgParser p{error};
    std::vector<std::string> seen;
    for (const auto& [name, value] : args) {
        std::string key = lower(name);
        // Compares folded names, so "time" and "Time" count as a repeat.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            error = str("tween argument '", Log::oneLine(name), "' is given twice");
            return std::nullopt;
        }
        seen.push_back(key);
        bool ok = true;
        float f = 0.0f;
        if (key == "x" || key == "y" || key == "z") {
            // Single axes may accompany a whole vector: create() in Tween.cpp lays them over it.
            ok = p.number(name, value, f, false);
            (key == "x" ? out.x : key == "y" ? out.y : out.z) = f;
        } else if (key == "position") {
            ok = p.vec(name, value, out.position, false);
        } else if (key == "scale") {
            ok = p.vec(name, value, out.scale, true);
        } else if (key == "rotation") {
            ok = p.vec(name, value, out.rotation, false);
        } else if (key == "amount") {
            ok = p.vec(name, value, out.amount, false);
        } else if (key == "time") {
            ok = p.number(name, value, out.time, true);
        } else if (key == "delay") {
            ok = p.number(name, value, out.delay, true);
        } else if (key == "speed") {
            // Read through f because out.speed is optional. Zero is accepted, and the runner turns
            // it into a zero duration.
            ok = p.number(name, value, f, true);
            out.speed = f;
        } else if (key == "easetype") {
            // Accepts the enum value or its name. An unknown name returns here with its own
            // message, apart from the wrong-kind case below.
            if (const EaseType* e = std::get_if<EaseType>(&value.value)) {
                out.easeType = *e;
            } else if (const std::string* s = std::get_if<std::string>(&value.value)) {
                auto parsed = parseEaseType(*s);
                if (!parsed) {
                    error = str("tween argument '", Log::oneLine(name), "': unknown ease type '", Log::oneLine(*s), "'");
                    return std::nullopt;
                }
                out.easeType = *parsed;
            } else {
                ok = p.wrongKind(name, "an ease type or its name", value);
            }
        } else if (key == "looptype") {
            if (const LoopType* l = std::get_if<LoopType>(&value.value)) {
                out.loopType = *l;
            } else if (const std::string* s = std::get_if<std::string>(&value.value)) {
                auto parsed = parseLoopType(*s);
                if (!parsed) {
                    error = str("tween argument '", Log::oneLine(name), "': unknown loop type '", Log::oneLine(*s),
                                "' (none, loop, pingPong)");
                    return std::nullopt;
                }
                out.loopType = *parsed;
            } else {
                ok = p.wrongKind(name, "a loop type or its name", value);
            }
        } else if (key == "oncomplete") {
            if (const std::string* s = std::get_if<std::string>(&value.value)) out.onComplete = *s;
            else ok = p.wrongKind(name, "a method name", value);
        } else if (key == "oncompletetarget") {
            // The handle is stored unread; create() in Tween.cpp splits it into index and
            // generation.
            if (const TweenTargetHandle* h = std::get_if<TweenTargetHandle>(&value.value)) out.onCompleteTarget = *h;
            else ok = p.wrongKind(name, "an object", value);
        } else if (key == "islocal") {
            if (const bool* b = std::get_if<bool>(&value.value)) out.isLocal = *b;
            else ok = p.wrongKind(name, "a flag", value);
        } else {
            // Refusing unknown names makes a misspelt argument fail the whole call instead of
            // being ignored.
            error = str("unknown tween argument '", Log::oneLine(name), "'");
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    return out;
}

} // namespace engine
