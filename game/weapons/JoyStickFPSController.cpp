/*
 * Turns player input into aim, shots and the end of the level. Each frame the stick and keys
 * rotate this object within limits; each shot casts a ray from the crosshair and either reports a
 * hit to the enemy manager or gives a missile its target. An ending must claim the outcome through
 * LevelOutcome::decide before it may store a result and load the result scene, so competing
 * endings cannot both go through. gunManager supplies the selected gun, and isAntiAircraftActive
 * chooses between the two ways of firing.
 */
#include "game/weapons/JoyStickFPSController.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene_io/Instantiate.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/ads/LiveAds.h"
#include "game/ads/Video_Handler.h"
#include "game/core/StoredKeys.h"
#include "game/enemies/EnemyManager.h"
#include "game/practice/TargetManager.h"
#include "game/props/GrenadeLauncher.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/TrainController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStick.h"
#include "game/weapons/MissileScript.h"
#include "game/weapons/SoundManager.h"
#include "game/core/LogOnce.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/simpleFireGatling.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <limits>

namespace game {

engine::Ref<JoyStickFPSController> JoyStickFPSController::Instance;

namespace {
/// Scene loaded when a level ends.
constexpr const char* kResultScene = "Game Over";
/// Mount position for the anti-aircraft gun (local units): up and back, where its sight looks from.
constexpr glm::vec3 kAntiAircraftMount{0.0f, 20.0f, -35.0f};
/// Where the stick's aim stops, as local angles read back in [0, 360): right and left, down and up.
constexpr float kYawRight = 89.9f;
// As a signed angle this is -89.9, the mirror of the right limit.
constexpr float kYawLeft = 270.1f;
constexpr float kPitchDown = 15.9f;
// As a signed angle this is -19.9, so the aim can rise a little further than the 15.9 degrees it
// can drop.
constexpr float kPitchUp = 340.1f;
/// Local rotation of a new missile, in degrees.
constexpr glm::vec3 kMissileEuler{0.0f, 0.0f, 1.0f};
/// Multiplier of hitPower carried by an anti-aircraft missile.
constexpr int kMissilePowerFactor = 20;
} // namespace

// The comparison is exact and case-sensitive. An object whose tag is not listed stops the ray but
// takes no damage and attracts no missile.
bool JoyStickFPSController::isEnemyTag(const std::string& tag) {
    static const std::array<const char*, 7> tags = {"EnemyTroop", "EnemyCar",  "EnemyParatroop", "EnemyParachute",
                                                    "EnemyTank",  "EnemyHeli", "EnemyPlane"};
    for (const char* t : tags)
        if (tag == t) return true;
    return false;
}

void JoyStickFPSController::onCreate() {
    engine::publishInstance(this);
    // A gameplay scene starts a new attempt.
    LevelOutcome::reset();
    chanvegiven = false;
    movementSpeed = 20.0f;
    // The health present at creation becomes the full length of the health bar, so it must be
    // copied before the first hit.
    maxHealth = playerHealth;
    if (auto* stickObject = joyStickObject.get()) joyStick = stickObject->getComponent<JoyStick>();
    // The guns manager is expected on the first child; reordering the children would leave
    // gunManager without this assignment.
    if (engine::SceneObject* first = sceneObject().child(0)) gunManager = first->getComponent<GunsManager>();
}

void JoyStickFPSController::onFrame() { crossHairMovement(); }

void JoyStickFPSController::onPhysicsStep() {
    // Completion is polled at every physics step, so a level also ends when its last objective
    // falls without a shot from the player. winFound ignores the repeats.
    if (enemyLevelComplete()) {
        engine::Log::debug("JoyStickFPSController: every objective met");
        winFound();
    }
}

glm::vec3 JoyStickFPSController::keyboardAim() {
    // WASD or the arrows deflect the aim as a fully pushed stick would (one unit per axis).
    using engine::Input;
    using engine::Key;
    glm::vec3 aim(0.0f);
    if (Input::getKey(Key::A) || Input::getKey(Key::Left)) aim.x -= 1.0f;
    if (Input::getKey(Key::D) || Input::getKey(Key::Right)) aim.x += 1.0f;
    if (Input::getKey(Key::W) || Input::getKey(Key::Up)) aim.y += 1.0f;
    if (Input::getKey(Key::S) || Input::getKey(Key::Down)) aim.y -= 1.0f;
    return aim;
}

void JoyStickFPSController::keyboardZoom() {
    // Z zooms the scoped gun in (opening its scope first), X zooms out and closes the scope when wide.
    using engine::Input;
    using engine::Key;
    GunsManager* guns = gunManager.get();
    if (!guns || !guns->gun.exists() || !guns->crossHairCamera.exists()) return;
    const bool in = Input::getKey(Key::Z), out = Input::getKey(Key::X);
    if (!in && !out) return;
    if (in && !guns->isScopeEnable && guns->gun->isScoped) guns->enableScope();
    if (!guns->isScopeEnable) return;
    engine::Camera& view = *guns->crossHairCamera;
    // scopePower is subtracted from the unzoomed view, so it is the depth of the zoom: a value of
    // 40 lets the view run from 60 down to 20 degrees. It must not be negative, or the clamp below
    // would get its bounds in the wrong order.
    const float widest = GunsManager::unzoomedFieldOfView, narrowest = widest - guns->gun->scopePower;
    const float step = keyboardZoomRate * engine::Time::frameTime();
    view.fieldOfView = std::clamp(view.fieldOfView + (in ? -step : step), narrowest, widest);
    // enableScope is a toggle and the scope is known to be open here, so this call closes it and
    // also resets the lever.
    if (out && view.fieldOfView >= widest) guns->enableScope();
}

void JoyStickFPSController::crossHairMovement() {
    // Set again each frame, so this value scales the aim, whatever the scene or onCreate put
    // there.
    movementSpeed = 15.0f;
    // The two inputs add up: a stick pushed fully along one axis reads 1.5, so with a key held as
    // well that axis reaches 2.5.
    const glm::vec3 stick = joyStick->GetPosition() + keyboardAim();
    keyboardZoom();
    const float dt = engine::Time::frameTime();
    engine::Transform& t = transform();
    // Pushing up must give a negative x angle, because positive pitch turns the forward axis down.
    // Scaling by the frame time keeps the turning rate independent of the frame rate: an input of
    // 1 over 0.02 seconds turns by 15 × 0.02 = 0.3.
    t.rotate(glm::vec3(-movementSpeed * stick.y * dt, movementSpeed * stick.x * dt, 0.0f));
    movementSound(stick.x != 0.0f || stick.y != 0.0f);

    const glm::vec3 e = t.localEulerAngles();
    // Without roll the limits are skipped, as the aim has always behaved.
    if (e.z == 0.0f) return;
    // Angles read back in [0, 360), so each limit is a band just past the allowed range: a yaw of
    // 92 returns to 89.9 and one of 265 to 270.1. Yaws from 120 to 220 pass unchanged, so the
    // limit relies on a frame's turn being smaller than the band.
    float y = e.y;
    if (y > 220.0f && y < 270.0f) y = kYawLeft;
    else if (y > 90.0f && y < 120.0f) y = kYawRight;
    // The same scheme for pitch: 20 returns to 15.9 and 335 to 340.1.
    float x = e.x;
    if (x > 240.0f && x < 340.0f) x = kPitchUp;
    else if (x > 16.0f && x < 139.0f) x = kPitchDown;
    // Writing zero roll removes the tilt that builds up when pitch and yaw are turned together, so
    // the sight stays level.
    t.setLocalEulerAngles({x, y, 0.0f});
}

void JoyStickFPSController::rayCastDetection() {
    Gun& selected = *getGun();
    // The ray starts at the crosshair but runs along this object's forward axis; aimAt corrects
    // for the distance between the two.
    const glm::vec3 origin = crossHair->transform().position();
    const glm::vec3 direction = transform().forward();
    const float length = selected.power * gunPowerController;

    // The missile is created before the ray is cast, so the anti-aircraft gun launches one even
    // when the ray meets nothing; that missile simply gets no target from here.
    engine::SceneObject* missile = nullptr;
    if (isAntiAircraftActive) {
        // A missing missile template is a scene fault: the shot still goes out, without a missile.
        if (playerMissile.exists()) missile = engine::instantiate(playerMissile, &sceneObject());
        else logOnce("JoyStickFPSController on " + sceneObject().path() + ": no playerMissile template");
        if (missile) {
            missile->transform().setPosition(selected.muzzlePosition->transform().position());
            missile->transform().setLocalEulerAngles(kMissileEuler);
        }
    }

    engine::RaycastHit hit;
    // A miss also skips the completion check at the end, which onPhysicsStep makes anyway.
    if (!engine::Physics::raycast(origin, direction, length, hit)) return;
    engine::SceneObject* target = hit.object.get();
    if (target && isEnemyTag(target->tag)) {
        // With the anti-aircraft gun the ray only picks the target and the missile carries the hit
        // power; the main gun's hit is reported at once.
        if (isAntiAircraftActive) {
            if (missile) aimMissile(*missile, hit);
        } else {
            enemyHit(hit);
        }
    }
    if (enemyLevelComplete()) winFound();
}

// The order matters. The shot is counted first so that the counter redrawn by gunManager includes
// it, and the ray is cast before the limit is tested so that the last allowed shot can still
// complete the level. With a limit of 50, the 50th shot is fired in full and only then may end the
// game.
void JoyStickFPSController::shoot() {
    if (getGun()->isBulletShot) return;
    GameConstants::bulletShot += 1;
    gunManager->shoot();
    rayCastDetection();
    if (GameConstants::bulletShot >= GameConstants::bulletCountForLevel && !TargetManager::isObjectiveCompleted &&
        justOneTime)
        gameOver();
}

engine::Ref<Gun> JoyStickFPSController::getGun() { return gunManager->gun; }

void JoyStickFPSController::enableScope() { gunManager->enableScope(); }

// The argument is the amount to take away, not the new health: 100 with an argument of 30 leaves
// 70.
void JoyStickFPSController::updatePlayerHealth(int health) {
    // Hit powers come from scene files and scripts: the health saturates instead of overflowing.
    const long long left = static_cast<long long>(playerHealth) - health;
    playerHealth = static_cast<int>(std::clamp<long long>(left, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    hudHealthBar(playerHealth, maxHealth);
    // From here on the health is low. The single offer of extra health comes before the test for
    // zero and returns, so a hit that takes the last health leads to the offer, if one can be
    // made, instead of ending the game.
    if (playerHealth > lowHealth) return;
    // No offer once an outcome stands: the game must not freeze over a decided level.
    if (!chanvegiven && !LevelOutcome::isDecided() && healthVideoReady()) {
        // Marked before the freeze, so further hits cannot bring up a second offer.
        chanvegiven = true;
        engine::Time::setTimeScale(0.0f);
        offerHealthVideo();
        return;
    }
    if (playerHealth <= 0 && justOneTime) gameOver();
}

// Sets the health to a fixed amount instead of adding to what is left, so even a negative value
// recovers, and lifts the freeze that came with the offer.
void JoyStickFPSController::HealthReward() {
    playerHealth = rewardHealth;
    engine::Time::setTimeScale(1.0f);
    hudHealthReward();
}

void JoyStickFPSController::winFound() {
    // Physics steps keep calling this while the level counts as complete; without the flag each
    // call would schedule another levelCompleted.
    if (winScheduled_) return;
    // The outcome is claimed at once, before the slow motion, so that a crash or timeout during
    // the delay finds the level already decided.
    if (!LevelOutcome::decide(keys::LevelComplete)) return;
    winScheduled_ = true;
    engine::Time::setTimeScale(winTimeScale);
    callLater("levelCompleted", winDelay);
}

// Used when an ending loses to an outcome that already stands. It acts only on a fully stopped
// game, so that a freeze is not left behind, and leaves any other time scale as it is.
void JoyStickFPSController::keepRunning() {
    if (engine::Time::timeScale() != 0.0f) return;
    // A pending win keeps its slow motion; otherwise normal time.
    engine::Time::setTimeScale(winScheduled_ ? winTimeScale : 1.0f);
}

void JoyStickFPSController::gameOver() {
    // Cleared even if the claim below fails, so that later shots and hits stop asking for a game
    // over.
    justOneTime = false;
    if (!LevelOutcome::decide(keys::Crash)) {
        keepRunning();
        return;
    }
    engine::Log::debug("JoyStickFPSController: game over, previous outcome \"" +
                       engine::StoredSettings::getString(keys::GameOver) + "\"");
    engine::Time::setTimeScale(1.0f);
    // Stored before the load is scheduled, so the result is in place when the next scene starts.
    engine::StoredSettings::setString(keys::GameOver, keys::Crash);
    callLater("LoadCustomScene", crashDelay);
}

void JoyStickFPSController::LoadCustomScene() { engine::SceneManager::load(kResultScene); }

void JoyStickFPSController::levelCompleted() {
    // On the delayed path winFound has already claimed this same outcome, so reaching the load
    // depends on decide accepting a repeated claim of it.
    if (!LevelOutcome::decide(keys::LevelComplete)) {
        keepRunning();
        return;
    }
    engine::Time::setTimeScale(1.0f);
    engine::StoredSettings::setString(keys::GameOver, keys::LevelComplete);
    engine::SceneManager::load(kResultScene);
}

// Follows the same steps as levelCompleted: claim the outcome, restore normal time, store the
// result and load at once. Unlike a win or a crash, a timeout is not preceded by a delay.
void JoyStickFPSController::timesUp() {
    if (!LevelOutcome::decide(keys::TimeUp)) {
        keepRunning();
        return;
    }
    engine::Time::setTimeScale(1.0f);
    engine::StoredSettings::setString(keys::GameOver, keys::TimeUp);
    engine::SceneManager::load(kResultScene);
}

void JoyStickFPSController::switchWeapon(bool antiAirCraftActive) {
    engine::SceneObject* parent = sceneObject().parent();
    // The mount is two levels above this object. It is checked before anything changes, so a
    // missing mount leaves the current weapon fully in place.
    engine::SceneObject* mount = parent ? parent->parent() : nullptr;
    if (!mount) {
        logOnce("JoyStickFPSController: no mount above the gun position");
        return;
    }
    mount->transform().setLocalPosition(antiAirCraftActive ? kAntiAircraftMount : glm::vec3(0.0f));
    isAntiAircraftActive = antiAirCraftActive;
    scope->setActive(antiAirCraftActive);
    gun->setActive(!antiAirCraftActive);
    // Hiding the crosshair does not disturb the shot ray, which still takes its origin from the
    // crosshair's transform.
    crossHair->setActive(!antiAirCraftActive);
    mount->transform().setLocalEulerAngles(glm::vec3(0.0f));
    // From this call on getGun returns the other gun, so a gun that is firing has to be stopped
    // before the switch; stopFire reaches only the selected one.
    gunManager->switchGun(antiAirCraftActive);
}

// The callers here pass exactly one true value, so the two flags name the weapon in use, and
// stopping a weapon leaves its flag set.
void JoyStickFPSController::setWeaponFlags(bool gatling, bool grenade) {
    auto* flags = gunManager->sceneObject().getComponent<WeaponsController>();
    if (!flags) {
        logOnce("JoyStickFPSController: no WeaponsController on the guns manager's object");
        return;
    }
    flags->atGatling = gatling;
    flags->atGrenade = grenade;
}

void JoyStickFPSController::playParentAnimation(bool play) {
    engine::SceneObject* parent = sceneObject().parent();
    auto* anim = parent ? parent->getComponent<engine::ClipAnimation>() : nullptr;
    if (!anim) {
        logOnce("JoyStickFPSController: no firing animation on the parent");
        return;
    }
    if (play) anim->play();
    else anim->stop();
}

// The selected gun's own animation starts in both cases. The main gun adds the gatling effect and
// the animation on the parent, the anti-aircraft gun a single grenade launcher effect.
void JoyStickFPSController::startFire() {
    getGun()->fire();
    if (!isAntiAircraftActive) {
        setWeaponFlags(true, false);
        fireGatling->fireGuardian();
        playParentAnimation(true);
    } else {
        setWeaponFlags(false, true);
        fireGrenade();
    }
}

void JoyStickFPSController::stopFire() {
    getGun()->stopFire();
    // Stopped for either gun although only the main gun starts it, so a switch between start and
    // stop does not leave it running.
    playParentAnimation(false);
    if (!isAntiAircraftActive) {
        setWeaponFlags(true, false);
        fireGatling->stopFiringGuardian();
    } else {
        setWeaponFlags(false, true);
    }
}

// Silences the main gun's effect without looking at isAntiAircraftActive, so it also works after a
// switch. The gun's own animation and the one on the parent are left to stopFire.
void JoyStickFPSController::StopFirstGun() {
    setWeaponFlags(true, false);
    fireGatling->stopFiringGuardian();
}

void JoyStickFPSController::toggleTrainStart() { toggleTrain(); }

// Turns this object so that the shot ray points at the named object. The result is true only if
// the full turn was possible; if a limit cuts it short, the aim still moves to the nearest allowed
// angle. An object that is not found or is too close changes nothing.
bool JoyStickFPSController::aimAt(std::string path) {
    engine::SceneObject* target = engine::SceneObject::find(path);
    if (!target) {
        engine::Log::warn("JoyStickFPSController: no active object \"" + path + "\" to aim at");
        return false;
    }
    engine::Transform& t = transform();
    // The middle of what the shot must meet: the target's collider, else its origin.
    const engine::Collider* body = target->getComponent<engine::Collider>();
    const glm::vec3 world = target->transform().transformPoint(body ? body->localCenter() : glm::vec3(0.0f));
    // Work in the frame the local angles are given in: the parent's, from this object's own origin.
    glm::vec3 p = t.parent() ? t.parent()->inverseTransformPoint(world) : world;
    p -= t.localPosition();
    // The ray starts at the crosshair, which rides this far above the gun's forward axis.
    const float lift = crossHair.exists() ? t.inverseTransformPoint(crossHair->transform().position()).y : 0.0f;
    // level is the horizontal distance and reach the straight one. With p at (0, 0, 10) and a lift
    // of 1, reach is 10 and the pitch becomes asin(0.1), about 5.7 degrees down, so the ray that
    // starts 1 above the axis drops onto the target.
    const float level = std::sqrt(p.x * p.x + p.z * p.z);
    const float reach = std::sqrt(level * level + p.y * p.y);
    // Nearer than the lift, no pitch can bring the raised ray onto the target, and the arcsine
    // below would get a value outside its range.
    if (reach <= std::fabs(lift)) return false;
    constexpr float kDegrees = 57.29577951308232f;
    // Zero yaw looks along +z and grows towards +x: p of (10, 0, 10) gives 45 degrees.
    const float yaw = std::atan2(p.x, p.z) * kDegrees;
    // Positive pitch turns the forward axis down; the lifted ray meets the target when the axis
    // passes below it by the lift's angle at that distance.
    const float pitch = (std::asin(lift / reach) - std::atan2(p.y, level)) * kDegrees;
    // Stop at the limits of the stick's aim.
    const float y = std::clamp(yaw, kYawLeft - 360.0f, kYawRight), x = std::clamp(pitch, kPitchUp - 360.0f, kPitchDown);
    // Negative angles are moved into [0, 360), the form crossHairMovement compares against: -10
    // becomes 350.
    t.setLocalEulerAngles({x < 0.0f ? x + 360.0f : x, y < 0.0f ? y + 360.0f : y, 0.0f});
    // The exact comparison is sound because clamp returns its input unchanged when it lies inside
    // the limits.
    return x == pitch && y == yaw;
}

// ---- calls into the other gameplay components ----

bool JoyStickFPSController::enemyLevelComplete() {
    // Without a manager the level counts as not complete, so a scene lacking one cannot be won by
    // accident.
    if (EnemyManager* m = enemyManager.get()) return m->checkIfLevelComplete();
    logOnce("JoyStickFPSController: no enemy manager, level completion not checked");
    return false;
}

void JoyStickFPSController::enemyHit(const engine::RaycastHit& hit) {
    if (EnemyManager* m = enemyManager.get()) m->updateEnemyHealth(hitPower, hit.object);
    else logOnce("JoyStickFPSController: no enemy manager, hit on " + hit.object->path() + " not reported");
}

void JoyStickFPSController::aimMissile(engine::SceneObject& missile, const engine::RaycastHit& hit) {
    // The missile is turned before its script is looked up, so a copy without a MissileScript
    // still points at what was hit.
    missile.transform().lookAt(hit.object->transform());
    auto* homing = missile.getComponent<MissileScript>();
    if (!homing) {
        logOnce("JoyStickFPSController: the missile copy has no MissileScript, it gets no target");
        return;
    }
    // A hitPower of 5 gives the missile 100.
    homing->hitPower = kMissilePowerFactor * hitPower;
    homing->shotByEnemy = false;
    // The enemy manager's player reference; this controller when the manager holds none.
    EnemyManager* m = enemyManager.get();
    homing->joyStickFpsController =
        m && m->joyStickFpsController.exists() ? m->joyStickFpsController : engine::Ref<JoyStickFPSController>(this);
    homing->target = hit.object;
}

void JoyStickFPSController::hudHealthBar(int current, int total) {
    if (HudCameraScript* hud = hudCameraScript.get()) hud->updateHealthBar(current, total);
    else logOnce("JoyStickFPSController: no HUD, health bar not updated");
}

void JoyStickFPSController::hudHealthReward() {
    if (HudCameraScript* hud = hudCameraScript.get()) hud->HealthReward();
    else logOnce("JoyStickFPSController: no HUD, health bar not refilled");
}

// Both the handler and a loaded video are required, because updatePlayerHealth stops time on a
// true result and then depends on the offer to lead out of the freeze.
bool JoyStickFPSController::healthVideoReady() {
    if (!Video_Handler::Instance.exists()) {
        logOnce("JoyStickFPSController: no rewarded-video handler, no extra-health offer");
        return false;
    }
    engine::AdMediation* ads = liveAds();
    return ads && ads->rewardedAvailable(healthVideoPlacement);
}

void JoyStickFPSController::offerHealthVideo() {
    Video_Handler* handler = Video_Handler::Instance.get();
    if (!handler) return;
    // The kind of reward is set before the check starts, so the handler already holds it when it
    // runs.
    handler->Rwd_Value = Video_Handler::HealthRewardKind;
    handler->Check_Rewarded(Video_Handler::HealthPrompt);
}

// Called every frame with the current state and not just on a change, so starting a sound that
// plays and stopping a silent one both have to be harmless in SoundManager.
void JoyStickFPSController::movementSound(bool moving) {
    SoundManager* sounds = gunManager.get() ? gunManager.get()->sManager.get() : nullptr;
    if (!sounds) {
        logOnce("JoyStickFPSController: no sound manager with the guns, movement sound skipped");
        return;
    }
    if (moving) sounds->playMovementSound();
    else sounds->stopMovementSound();
}

void JoyStickFPSController::fireGrenade() {
    GrenadeLauncher* launcher = grenadeLauncher.get();
    // The launcher assigned to this controller is preferred; the shared instance is only a
    // fallback.
    if (!launcher) launcher = GrenadeLauncher::instance.get();
    if (launcher) launcher->FireGrenade();
    else logOnce("JoyStickFPSController: no grenade launcher effect");
}

void JoyStickFPSController::toggleTrain() {
    if (TrainController* train = trainController.get()) train->isStoped = !train->isStoped;
    else logOnce("JoyStickFPSController: no train controller to start or stop");
}

void JoyStickFPSController::fields(engine::FieldVisitor& v) {
    FIELD(v, joyStick);
    FIELD(v, joyStickObject);
    FIELD(v, crossHair);
    FIELD(v, gunManager);
    FIELD(v, movementSpeed);
    FIELD(v, testingEnable);
    FIELD(v, gunPowerController);
    FIELD(v, playerHealth);
    FIELD(v, maxHealth);
    FIELD(v, hitPower);
    FIELD(v, enemyManager);
    FIELD(v, trainController);
    FIELD(v, hudCameraScript);
    FIELD(v, scope);
    FIELD(v, gun);
    FIELD(v, playerMissile);
    FIELD(v, grenadeLauncher);
    FIELD(v, fireGatling);
    FIELD(v, isAntiAircraftActive);
    FIELD(v, OfferHealthPanel);
    FIELD(v, chanvegiven);
    FIELD(v, justOneTime);
}

// levelCompleted and LoadCustomScene are also given to callLater as strings, so renaming either
// one means changing its registration here and that string together.
void JoyStickFPSController::methods(engine::MethodTable<JoyStickFPSController>& t) {
    METHOD(t, crossHairMovement);
    METHOD(t, rayCastDetection);
    METHOD(t, shoot);
    METHOD(t, getGun);
    METHOD(t, enableScope);
    METHOD(t, updatePlayerHealth);
    METHOD(t, HealthReward);
    METHOD(t, gameOver);
    METHOD(t, LoadCustomScene);
    METHOD(t, levelCompleted);
    METHOD(t, timesUp);
    METHOD(t, switchWeapon);
    METHOD(t, startFire);
    METHOD(t, stopFire);
    METHOD(t, StopFirstGun);
    METHOD(t, toggleTrainStart);
    METHOD(t, aimAt);
}

} // namespace game
