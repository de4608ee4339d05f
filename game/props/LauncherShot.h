#pragma once
// Steps shared by the launchers' flash-and-smoke shot and by the mounts turned with the pointer. Not a
// component: each launcher runs the steps from its own routine, so overlapping shots each keep theirs.
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class AudioSource;
class ParticleEmitter;
class SceneObject;
class Transform;
} // namespace engine

namespace game::launcher_shot {

/// Game seconds the flash shows, then game seconds the smoke runs.
inline constexpr double flashSeconds = 0.2;
inline constexpr double smokeSeconds = 1.0;
/// Degrees a mount turns per unit of the pointer's horizontal axis ("Mouse X"), and the turntable's
/// rate in degrees per second.
inline constexpr float pointerTurn = -10.0f;
inline constexpr float turntableRate = 60.0f;

/// Trigger "Fire", flash on, the source's own clip when `hasSound`.
void begin(const engine::Ref<engine::AnimationController>& anim, const engine::Ref<engine::SceneObject>& flash,
           const engine::Ref<engine::AudioSource>& audio, bool hasSound, const char* owner);
/// Flash off, smoke emission on.
void flashEnds(const engine::Ref<engine::SceneObject>& flash, const engine::Ref<engine::ParticleEmitter>& smoke);
/// Smoke emission off.
void smokeEnds(const engine::Ref<engine::ParticleEmitter>& smoke);

/// While the pointer is held and a ray from the main camera through it hits a collider, turns the
/// mount about its own up axis with the pointer's horizontal motion.
void turnWithPointer(engine::Transform& mount);
/// Turns the mount about its own up axis at the turntable rate for this frame.
void turnTable(engine::Transform& mount);
/// The key "f" went down this frame.
bool fireKeyDown();

} // namespace game::launcher_shot
