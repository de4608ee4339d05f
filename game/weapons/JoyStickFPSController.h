#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class FieldVisitor;
struct RaycastHit;
class Template;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class EnemyManager;
class GrenadeLauncher;
class Gun;
class GunsManager;
class HudCameraScript;
class JoyStick;
class TrainController;
class simpleFireGatling;

/// The player: the gun position riding on the train. Aims from the stick within fixed limits, casts
/// the shot ray, holds the health with its one extra-health offer, switches and fires the guns, and
/// ends the level ("LevelComplete", "TimeUp" or "Crash" under the stored "GameOver", then "Game Over").
/// Layout: this object's parent carries the firing (recoil) animation, the parent's parent is the
/// mount that switchWeapon moves, and this object's first child carries the guns manager.
class JoyStickFPSController : public engine::Component {
public:
    engine::Ref<JoyStick> joyStick;
    engine::Ref<engine::SceneObject> joyStickObject;
    /// The shot ray and the crosshair ray start at its world position.
    engine::Ref<engine::SceneObject> crossHair;
    engine::Ref<GunsManager> gunManager;
    /// Aiming rate, degrees per second per unit of stick deflection.
    float movementSpeed = 20.0f;
    bool testingEnable = true;
    /// Shot ray length = the gun's power × this.
    float gunPowerController = 2.0f;
    int playerHealth = 200;
    /// Health at set-up: the full scale of the health bar.
    int maxHealth = 0;
    /// Damage of one main-gun hit; an anti-aircraft missile carries 20 times this.
    int hitPower = 100;
    engine::Ref<EnemyManager> enemyManager;
    engine::Ref<TrainController> trainController;
    engine::Ref<HudCameraScript> hudCameraScript;
    /// The anti-aircraft sight, shown only while the anti-aircraft gun is selected.
    engine::Ref<engine::SceneObject> scope;
    /// The main gun's visible model.
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::Template> playerMissile;
    /// The anti-aircraft gun's launcher effect; the scene's published launcher when not given.
    engine::Ref<GrenadeLauncher> grenadeLauncher;
    engine::Ref<simpleFireGatling> fireGatling;
    bool isAntiAircraftActive = false;
    engine::Ref<engine::SceneObject> OfferHealthPanel;
    /// The extra-health video was offered in this attempt.
    bool chanvegiven = false;
    /// Cleared once health or the shot allowance has ended the game, so they do it only once.
    bool justOneTime = true;

    static engine::Ref<JoyStickFPSController> Instance;

    /// Health restored by the extra-health video.
    static constexpr int rewardHealth = 200;
    /// At or below this health the extra-health video is offered.
    static constexpr int lowHealth = 10;
    /// Time scale of the win's slow motion, and the game seconds until the result screen.
    static constexpr float winTimeScale = 0.2f;
    static constexpr double winDelay = 1.0;
    /// Game seconds from a crash to the result screen.
    static constexpr double crashDelay = 1.0;
    /// Ad placement of the extra-health rewarded video.
    static constexpr int healthVideoPlacement = 5;
    /// Field-of-view change per second while Z or X is held, in degrees.
    static constexpr float keyboardZoomRate = 30.0f;

    /// True for the seven tags the shot ray treats as enemies.
    static bool isEnemyTag(const std::string& tag);

    void crossHairMovement();
    void rayCastDetection();
    void shoot();
    engine::Ref<Gun> getGun();
    void enableScope();
    void updatePlayerHealth(int health);
    void HealthReward();
    void gameOver();
    void LoadCustomScene();
    void levelCompleted();
    void timesUp();
    void switchWeapon(bool antiAirCraftActive);
    void startFire();
    void stopFire();
    void StopFirstGun();
    void toggleTrainStart();
    /// Turns the gun position so that its shot ray (from the crosshair, along this object's forward
    /// axis) passes through the middle of the named object's collider (else its origin), within the
    /// aiming limits. False, leaving the aim as it was, when there is no such active object; false too
    /// when the limits cut the turn short (the aim then stops at the limit). For scripts and self-play.
    bool aimAt(std::string path);

    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<JoyStickFPSController>& t);

private:
    /// Decides a win found by the watch or a shot: slow motion, then levelCompleted once.
    void winFound();
    /// An outcome was refused because another one stands: never leave the game frozen.
    void keepRunning();
    void setWeaponFlags(bool gatling, bool grenade);
    void playParentAnimation(bool play);

    // Calls into the other gameplay components; each is skipped with one log line while its
    // reference is missing.
    bool enemyLevelComplete();
    void enemyHit(const engine::RaycastHit& hit);
    void aimMissile(engine::SceneObject& missile, const engine::RaycastHit& hit);
    void hudHealthBar(int current, int total);
    void hudHealthReward();
    bool healthVideoReady();
    void offerHealthVideo();
    void movementSound(bool moving);
    void fireGrenade();
    void toggleTrain();

    bool winScheduled_ = false;
    glm::vec3 keyboardAim();
    void keyboardZoom();
};

} // namespace game
