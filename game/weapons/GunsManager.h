#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioClipAsset;
class Camera;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class Gun;
class JoyStickFPSController;
class SoundManager;

/// The gun mount: its children are the guns (0 main gun, 1 anti-aircraft gun). Keeps the selection in
/// GameConstants.gunIndex, switches guns, toggles the scope view and refreshes the shot counter.
class GunsManager : public engine::Component {
public:
    /// The mount's children in child order, built at creation.
    std::vector<engine::Ref<engine::SceneObject>> guns;
    /// The selected gun's Gun.
    engine::Ref<Gun> gun;
    /// The HUD's scope button, shown only when the gun selected at creation has a scope.
    engine::Ref<engine::SceneObject> scopeButton;
    engine::Ref<engine::SceneObject> gunParticles;
    engine::Ref<engine::SceneObject> crossHair;
    engine::Ref<engine::SceneObject> scope;
    /// The aiming camera; its field of view is the zoom.
    engine::Ref<engine::Camera> crossHairCamera;
    /// The scene's sound manager: shot sounds and the mount's movement sound.
    engine::Ref<SoundManager> sManager;
    /// The shot counter, an object with a Text3D.
    engine::Ref<engine::SceneObject> bulletShots;
    engine::Ref<engine::SceneObject> zoomLever;
    engine::Ref<JoyStickFPSController> joyStickFpsController;
    bool isScopeEnable = false;

    /// Field of view of the aiming camera without zoom, in degrees.
    static constexpr float unzoomedFieldOfView = 60.0f;

    engine::Ref<engine::SceneObject> getSelectedGun();
    void switchGun(bool antiairCraftGun);
    void enableScope();
    bool getScopeStatus() { return isScopeEnable; }
    float getCrossHairValue();
    float getScopePower();
    void shoot();
    bool isInShoot();
    void startFire();
    void stopFire();
    void shootRayCastToEnemy();

    /// Plays a gun's shot sound through the scene's sound manager.
    void playShootSound(engine::Ref<engine::AudioClipAsset> clip);
    /// "shots/allowed", e.g. "0/50".
    static std::string shotCounterText();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<GunsManager>& t);

private:
    void refreshShotCounter();
};

} // namespace game
