#pragma once
// Steps shared by the turret fire effects: the looping firing sound and its wind-down, the single
// shot, the "Firing" bool on a member's animation controllers, the idle turn, the pointer steer and
// the key "f". Not a component: each effect calls the steps its own way (which controllers, which
// flag, whether sound is gated), so the differences between the members stay in their own files.
#include "engine/core/Ref.h"

#include <initializer_list>

namespace engine {
class AnimationController;
class AudioClipAsset;
class AudioSource;
class ParticleEmitter;
class Transform;
} // namespace engine

namespace game::turret_fire {

using Controller = engine::Ref<engine::AnimationController>;

/// Animation-controller parameter names used by the family.
inline constexpr const char* kFiring = "Firing";
inline constexpr const char* kPatrol = "Patrol";
inline constexpr const char* kFire = "Fire";
inline constexpr const char* kDemoFire = "DemoFire";

/// Sets the bool "Firing" on each controller that is set; unset ones are skipped.
void setFiring(std::initializer_list<const Controller*> controllers, bool on);
/// Sets the bool `name` on a controller, if it is set.
void setBool(const Controller& controller, const char* name, bool on);
/// Sets the trigger `name` on a controller, if it is set.
void trigger(const Controller& controller, const char* name);

/// Start-firing sound: with `hasSound`, `clip` on `audio`, looping on, play. `owner` names the
/// component in the one log line a missing audio source gives.
void startLoop(const engine::Ref<engine::AudioSource>& audio, const engine::Ref<engine::AudioClipAsset>& clip,
               bool hasSound, const char* owner);
/// Stop-firing sound: with `hasSound`, stop, looping off, `windDown` on `audio`, play once.
void stopLoop(const engine::Ref<engine::AudioSource>& audio, const engine::Ref<engine::AudioClipAsset>& windDown,
              bool hasSound, const char* owner);
/// With `hasSound`, `clip` on `audio` and play, leaving its looping as it is.
void playClip(const engine::Ref<engine::AudioSource>& audio, const engine::Ref<engine::AudioClipAsset>& clip,
              bool hasSound, const char* owner);
/// Switches a flame emitter's emission on or off, if it is set.
void flames(const engine::Ref<engine::ParticleEmitter>& emitter, bool on);

/// Game degrees per second of the idle turn.
inline constexpr float idleTurnRate = 60.0f;
/// Idle turn for this frame: while `rotating`, the model turns about its own vertical axis at the idle
/// rate of game time; an unselected member stops turning for good (until something sets `rotating`).
void idleTurn(engine::Transform& model, bool& rotating, bool selected);
/// Pointer steer for this frame: while selected and the primary button is held, a ray from the main
/// camera through the pointer that hits anything turns the model with the pointer's horizontal motion.
void mouseSteer(engine::Transform& model, bool selected);

/// The key "f" this frame.
enum class FireKey { None, Pressed, Released };
FireKey fireKey();

} // namespace game::turret_fire
