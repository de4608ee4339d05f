#pragma once
// The tween runner: moves, scales and rotates objects over game time with named arguments, e.g.
//   Tween::moveTo(banner, {{"x", 0}, {"time", 1}, {"delay", 1}, {"easeType", "easeOutBack"}});
//
// Channels. A tween writes channels of its object: position x/y/z (world or local space), rotation
// (all three angles as one channel) and scale x/y/z. When a tween starts (after its delay, not when it is
// created) it takes over the channels it writes from the older running tweens of the same object; an
// older tween left with no channel ends silently, without its completion. A starting tween reads its
// start value then and runs its full time, so a move-to restarted every frame converges smoothly and two
// move-tos on different axes both run.
//
// Time. Tweens advance in the animation step of the frame by the scaled frame time, so time scale 0
// holds delays and motion. A tween created before that step gets the current frame's time already.
// Tweens of an object inactive in the hierarchy hold (neither their delay nor their motion advances).
//
// Completion. "oncomplete" names a method called (as a named call: every component of the target that
// registers it, in component order) on "oncompletetarget" (default: the tweened object), once, when a
// finite tween ends. An unknown name is ignored silently. A destroyed object ends its tweens silently.
#include "engine/tween/Easing.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine {

class SceneObject;

/// Identifies one tween; 0 is "no tween" (invalid arguments).
using TweenId = std::uint32_t;

class Tween {
public:
    using Args = std::initializer_list<TweenArg>;

    /// To "position" or to the given "x"/"y"/"z" (other coordinates untouched); world space unless
    /// "islocal". "speed" (units per second) sets the duration from the distance.
    static TweenId moveTo(SceneObject* object, std::span<const TweenArg> args);
    /// By "amount" or "x"/"y"/"z", relative to where the object is when the tween starts; world axes
    /// unless "islocal" (then the parent's axes).
    static TweenId moveBy(SceneObject* object, std::span<const TweenArg> args);
    /// Local scale to "scale" (a number is uniform) or to the given "x"/"y"/"z".
    static TweenId scaleTo(SceneObject* object, std::span<const TweenArg> args);
    /// Euler angles (degrees) to "rotation" or the given "x"/"y"/"z", each angle along its shorter way;
    /// world rotation unless "islocal".
    static TweenId rotateTo(SceneObject* object, std::span<const TweenArg> args);

    static TweenId moveTo(SceneObject* object, Args args) { return moveTo(object, std::span(args.begin(), args.size())); }
    static TweenId moveBy(SceneObject* object, Args args) { return moveBy(object, std::span(args.begin(), args.size())); }
    static TweenId scaleTo(SceneObject* object, Args args) { return scaleTo(object, std::span(args.begin(), args.size())); }
    static TweenId rotateTo(SceneObject* object, Args args) { return rotateTo(object, std::span(args.begin(), args.size())); }

    /// The value to pass as "oncompletetarget".
    static TweenTargetHandle target(SceneObject* object);

    /// Ends one tween or every tween of an object, without completion.
    static void stop(TweenId id);
    static void stop(SceneObject* object);
    static bool isRunning(TweenId id);
    /// Tweens of the object (waiting or moving).
    static std::size_t count(SceneObject* object);
    static std::size_t count();

    // ---- engine side ----
    /// Advances every tween by `dt` seconds of game time and calls completions.
    static void update(float dt);
    /// Forgets the tweens of objects that are gone (after a scene load).
    static void dropGone();
    static void clear();
};

} // namespace engine
