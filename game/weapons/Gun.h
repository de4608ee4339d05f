#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class AnimationClipAsset;
class AudioClipAsset;
class FieldVisitor;
class Template;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class GunsManager;

/// One gun of the mount: its authored values, its looping firing animation ("GunAnimation", whose
/// events call shoot once per shot) and, per shot, the sound, two ejected cartridge cases, the muzzle
/// flash and the player controller's shot ray.
class Gun : public engine::Component {
public:
    /// Range factor: the shot ray reaches power × the player's gunPowerController.
    float power = 0.0f;
    float accuracy = 0.0f;       // descriptive only
    int magazineCapacity = 10;   // descriptive only
    float fireRate = 0.0f;       // descriptive only; the animation's events set the rate
    engine::Ref<engine::AudioClipAsset> aClip; // the shot sound
    engine::Ref<engine::AudioClipAsset> reloadClip;
    /// Narrowest field of view the scope zooms to, in degrees.
    float scopePower = 0.0f;
    int bulletShots = 0;
    /// Where an anti-aircraft missile starts.
    engine::Ref<engine::SceneObject> muzzlePosition;
    engine::Ref<GunsManager> gManager;
    bool isScoped = false;
    /// The firing animation is running.
    bool isShooting = false;
    /// One ejected cartridge case.
    engine::Ref<engine::Template> catridge;
    /// Markers whose local pose places the two cases.
    engine::Ref<engine::SceneObject> cartridgePosition;
    engine::Ref<engine::SceneObject> cartridgePosition2;
    engine::Ref<engine::AnimationClipAsset> gunAnimation;
    bool isBulletShot = false;
    /// The muzzle flash source: kept hidden; every shot shows a copy of it for 0.05 s.
    engine::Ref<engine::SceneObject> fireParticles;

    /// Game seconds an ejected cartridge case stays before it is removed.
    static constexpr double cartridgeLifetime = 3.0;
    /// Game seconds a muzzle flash copy is shown.
    static constexpr double flashSeconds = 0.05;
    /// Playback speed of the firing animation.
    static constexpr float firingSpeed = 1.5f;

    void fire();
    void stopFire();
    void shoot();
    engine::Routine gunCoolDown(float time);
    engine::Routine removeParticle(engine::Ref<engine::SceneObject> obj);
    engine::Ref<engine::AudioClipAsset> getAudioClip() { return aClip; }

    void onCreate() override;
    void onReady() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Gun>& t);

private:
    void ejectCartridge(engine::SceneObject* marker);
    void flashMuzzle();
};

} // namespace game
