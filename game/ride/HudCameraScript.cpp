/*
 * Runs the gameplay HUD: touches, mouse and keys become calls on the player, the train, the sounds
 * and the pause or help screens. Each frame handles input first, then advances the clock, then
 * writes timeBarValue to the bar's scale. The set-up has to fix the level's time before it takes
 * the bar's full scale, and it links the progress bar's completion event to the dialogs. Restart,
 * home and the result screen pass through one guard and then share a delayed scene load. The
 * dialog methods hand this object to hud_dialogs.
 */
#include "game/ride/HudCameraScript.h"

#include "engine/app/AppServices.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiImage.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/LiveAds.h"
#include "game/core/LevelOutcome.h"
#include "game/core/LogOnce.h"
#include "game/core/StoredKeys.h"
#include "game/ride/AnimationEventsScript.h"
#include "game/ride/HudDialogs.h"
#include "game/ride/TrainController.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/SoundManager.h"

#include <set>

namespace game {

engine::Ref<HudCameraScript> HudCameraScript::Instance;

namespace {
/// The free-mode level: no clock, and lives are never locked out.
constexpr const char* kFreeModeScene = "Level_0";
constexpr const char* kCareerScene = "Level_1";
constexpr const char* kMenuScene = "Main Menu";
constexpr const char* kResultScene = "Game Over";
/// Prefix of the level banner sprites; the stored "Level" follows in decimal.
constexpr const char* kBannerPrefix = "2D/LevelSelection/Levels Text/l";
/// World x of the banner while shown, and where it leaves to.
constexpr float kBannerShownX = 0.0f;
constexpr float kBannerGoneX = -8.0f;

/// Banners go through the persistent banner manager, which keeps one banner view per placement.
BannerAdManager* banners() {
    BannerAdManager* manager = BannerAdManager::Instance.get();
    // Callers have to test the result for null; the message goes through logOnce because banner
    // requests can recur during play.
    if (!manager) logOnce("HudCameraScript: no banner manager, banner requests skipped");
    return manager;
}

/// Hides every banner and shows the gameplay banner: after resume, restart and home.
void gameplayBanner() {
    if (!liveAds()) return;
    if (BannerAdManager* manager = banners()) {
        // Since a view is kept per placement, the pause banner would remain beside the gameplay
        // banner if it were not hidden first.
        manager->HideAllBanner();
        manager->ShowBanner(HudCameraScript::gameplayPlacement);
    }
}

} // namespace

// Copies the engine's ray into a type with its own field list, which lets ray and myRay be
// registered like the other fields of the HUD.
HudRay& HudRay::operator=(const engine::Ray& r) {
    origin = r.origin;
    direction = r.direction;
    return *this;
}

void HudRay::fields(engine::FieldVisitor& v) {
    FIELD(v, origin);
    FIELD(v, direction);
}

// Takes over the finger, phase and position of the engine's touch, the same three values that are
// registered below.
HudTouch& HudTouch::operator=(const engine::Touch& t) {
    fingerId = t.fingerId;
    phase = t.phase;
    position = t.position;
    return *this;
}

void HudTouch::fields(engine::FieldVisitor& v) {
    FIELD(v, fingerId);
    FIELD(v, phase);
    FIELD(v, position);
}

// ---- lifecycle ----

void HudCameraScript::onCreate() {
    engine::publishInstance(this);
    isTrainStopped = false;
    isAntiAirCraftGunActive = false;
}

void HudCameraScript::onReady() {
    // The stopwatches and the effects source come first, so the sound and route operations work even
    // when a later step of the set-up finds its object missing.
    startTimer = Timer{};
    endTimer = Timer{};
    hornTimer = Timer{};
    // The checklist slides relative to where the scene puts it.
    hud_dialogs::rememberCheckListPosition(*this);
    // A source assigned in the scene is kept. Otherwise one is added to this object with
    // playOnAwake off, so that it stays silent until a sound method uses it.
    if (!mAudioSource2.exists()) {
        auto* source = sceneObject().addComponent<engine::AudioSource>();
        if (source) source->playOnAwake = false;
        mAudioSource2 = source;
    }

    setLevelValues();
    // Full scale of the time bar. It has to follow setLevelValues, which writes mytime;
    // gameCalculation later divides by this value.
    totalTime = mytime;
    // Starts from the scale the scene gives the bar. In the free-mode level the clock never
    // overwrites it, because the bar's parent object is switched off below.
    timeBarValue = timeBar->transform().localScale().x;
    gameOver = false;
    consumeLifeFlag = true;
    engine::StoredSettings::setInt(keys::Earning, 0);

    // The level banner slides in after 1 s, stays, and slides out by the end of the third second.
    engine::SceneObject& strip = *levelStrip;
    const int level = engine::StoredSettings::getInt(keys::Level);
    // The stored level completes the path: level 7 loads "2D/LevelSelection/Levels Text/l7".
    strip.getComponent<engine::SpriteDrawer>()->sprite =
        engine::Resources::load<engine::Sprite>(kBannerPrefix + std::to_string(level));
    engine::Tween::moveTo(&strip, {{"x", kBannerShownX}, {"easeType", "easeOutBack"}, {"loopType", "none"},
                                   {"time", 1}, {"delay", 1}});
    engine::Tween::moveTo(&strip, {{"x", kBannerGoneX}, {"easeType", "easeInBack"}, {"loopType", "none"},
                                   {"time", 1}, {"delay", 2}});

    engine::Ref<AnimationEventsScript> events(progressBar->getComponent<AnimationEventsScript>());
    // Connects the end of the progress animation to the dialogs: AnimationEventsScript raises the
    // event with its own object, and progressbarFinished passes that object on to hud_dialogs.
    events->progressBarFinished_Event.subscribe(
        this, [this](engine::Ref<engine::SceneObject> sender) { progressbarFinished(sender); });

    // Looked up even while hidden: the briefing keeps the HUD hidden until its begin, and the clock
    // must still find its bar then.
    lifeAndTimeBar = engine::SceneObject::findIncludingInactive("life and time");
    if (engine::SceneManager::activeName() == kFreeModeScene) lifeAndTimeBar->setActive(false);
}

void HudCameraScript::onFrame() {
    // A missing control or camera ends only the input of this frame; the clock still runs.
    engine::guarded(this, "input", [this] { inputStep(); });
    loadNextLevelAfterDelay = false;
    gameCalculation();
    // Only x carries the remaining time. The scale is written on every frame, also during a pause,
    // when timeBarValue stands still.
    timeBar->transform().setLocalScale({timeBarValue, 1.0f, 1.0f});
}

// ---- level, clock and health ----

void HudCameraScript::setLevelValues() {
    // Lives shrink as the levels rise: level 7 gives 4 and level 14 gives 2. A stored level
    // outside 0 to 15 matches no branch and leaves lifes as it was, while the time is the same for
    // every level.
    const int level = engine::StoredSettings::getInt(keys::Level);
    if (level == 0) lifes = 1000;
    else if (level >= 1 && level <= 4) lifes = 5;
    else if (level >= 5 && level <= 8) lifes = 4;
    else if (level >= 9 && level <= 12) lifes = 3;
    else if (level >= 13 && level <= 15) lifes = 2;
    mytime = levelSeconds;
}

void HudCameraScript::gameCalculation() {
    if (loadNextLevelAfterDelay) setPrefrences();
    const float dt = engine::Time::frameTime();
    engine::SceneObject* bar = lifeAndTimeBar.get();
    // The clock stands still while the game is paused, and also when the bar object is absent or
    // switched off itself. The free-mode level has no countdown for that last reason, as onReady
    // switches the object off there.
    if (!isPause && bar && bar->activeSelf()) {
        // With totalTime 120, mytime 60 and frames of 0.02 s, mytime drops to 59.98 and the bar
        // shows 59.96 / 120, about 0.4997.
        mytime -= dt;
        // The bar reads the frame time a second time, so it runs one frame ahead of the clock.
        if (!gameOver) timeBarValue = (mytime - engine::Time::frameTime()) / totalTime;
    }
    // Once gameOver is set, the block above no longer changes timeBarValue. This branch therefore
    // runs again on each later frame, and timesUp is called each time.
    if (timeBarValue <= 0.0f) {
        gameOver = true;
        engine::StoredSettings::setInt(keys::Time, 0);
        jSFpsController->timesUp();
    }
    const float v = timeBarValue;
    // Bands tested in order, a later match overriding an earlier one; below 0 keeps the last earning.
    if (v >= 0.5f && v <= 0.8f) earning = 150;
    // Exactly 0.5 matches this band and the one before it and ends at 120; exactly 0.3 matches
    // here too but goes on to 90 in the next test.
    if (v >= 0.3f && v <= 0.5f) earning = 120;
    // The else belongs to this test alone. A value of 0.6 fails both halves, so the 150 set above
    // stands, while 0.9 matches no band and gets 200.
    if (v >= 0.0f && v <= 0.3f) earning = 90;
    else if (v > 0.8f) earning = 200;
}

void HudCameraScript::setPrefrences() {
    engine::StoredSettings::setInt(keys::Earning, earning);
    // The cast drops the fraction, so 42.9 seconds left are stored as 42.
    engine::StoredSettings::setInt(keys::Time, static_cast<int>(mytime));
    // An outcome decided already (a crash, the clock) stands.
    if (LevelOutcome::decide(keys::LevelComplete))
        engine::StoredSettings::setString(keys::GameOver, keys::LevelComplete);
}

void HudCameraScript::checkLevelCompleteFlags() {
    if (loadNextLevelAfterDelay) setPrefrences();
}

void HudCameraScript::updateHealthBar(int currentValue, int totalValue) {
    // Comes before the range check, so the blood flash also appears for a hit that takes health
    // below zero and leaves the bar unchanged.
    showBlood();
    // Negative health keeps the bar from turning inside out; without a positive full scale there is
    // no fraction to show.
    if (currentValue < 0 || totalValue <= 0) return;
    // Both values are cast before the division, since whole-number division would give 0 for any
    // partial health: 30 of 120 has to give 0.25.
    healthBar->transform().setLocalScale(
        {static_cast<float>(currentValue) / static_cast<float>(totalValue), 1.0f, 1.0f});
}

void HudCameraScript::showBlood() {
    // A hit during a running flash neither restarts nor lengthens it; hideBlood clears the flag,
    // and the next hit can flash again.
    if (isBloodShown) return;
    isBloodShown = true;
    blood->setActive(true);
    callLater("hideBlood", bloodSeconds);
}

void HudCameraScript::hideBlood() {
    isBloodShown = false;
    blood->setActive(false);
}

void HudCameraScript::HealthReward() { healthBar->transform().setLocalScale({1.0f, 1.0f, 1.0f}); }

void HudCameraScript::consumeLife() {
    // The flag is the lockout between two losses: further hits during the counter's animation cost
    // no life and play no crash sound.
    if (!consumeLifeFlag) return;
    playCrashSound();
    consumeLifeFlag = false;
    lifes -= 1;
    // Four pulses of 0.3 s; the last one lifts the lockout, 1.2 s of game time after the first.
    engine::SceneObject* counter = &*lifesNumber;
    const auto pulse = [counter](float size, float delay) {
        return engine::Tween::scaleTo(counter, {{"x", size}, {"y", size}, {"easeType", "easeInBack"},
                                                {"loopType", "none"}, {"time", 0.3}, {"delay", delay}});
    };
    pulse(0.2f, 0.0f);
    pulse(0.1f, 0.3f);
    pulse(0.2f, 0.6f);
    // Written out instead of using pulse because it carries the completion call. The target is
    // this HUD's object, not the counter being scaled, since setConsumeLifeFlag is a method of
    // this component.
    engine::Tween::scaleTo(counter, {{"x", 0.1}, {"y", 0.1}, {"easeType", "easeInBack"}, {"loopType", "none"},
                                     {"time", 0.3}, {"delay", 0.9}, {"oncomplete", "setConsumeLifeFlag"},
                                     {"oncompletetarget", engine::Tween::target(&sceneObject())}});
    // Takes back the lockout set at the top, so in the free-mode level the next hit counts at
    // once, even while the counter is still pulsing.
    if (engine::SceneManager::activeName() == kFreeModeScene) consumeLifeFlag = true;
}

// Reached by name from the last pulse in consumeLife, so the string there and the registered name
// have to stay the same.
void HudCameraScript::setConsumeLifeFlag() { consumeLifeFlag = true; }

// ---- pause and scene changes ----

void HudCameraScript::pauseFunction() {
    audioListener->setEnabled(false);
    // A scale of 0 stops everything that counts game time, including the pulses in consumeLife.
    // LoadingDelay waits in real time and still finishes.
    engine::Time::setTimeScale(0.0f);
    isPause = true;
    hudObj->setActive(false);
    pauseMenu->setActive(true);
    if (checkListDialogeShown) hideCheckListDialog();
    // The advertising part comes last, so the game is already frozen and the menu shown whether or
    // not the service is available.
    if (engine::AdMediation* ads = liveAds()) {
        ads->showInterstitial(pausePlacement);
        if (BannerAdManager* manager = banners()) manager->ShowBanner(pausePlacement);
    }
}

void HudCameraScript::resumeFunction() {
    engine::Time::setTimeScale(1.0f);
    audioListener->setEnabled(true);
    isPause = false;
    hudObj->setActive(true);
    pauseMenu->setActive(false);
    // Lifts a lockout that was running when the pause began, without waiting for the counter's
    // last pulse.
    consumeLifeFlag = true;
    gameplayBanner();
}

bool HudCameraScript::beginSceneChange(const std::string& scene) {
    // The first request wins. A second press on restart or home during the loading delay is logged
    // and refused, which keeps two loads from being started for one scene.
    if (!changingTo_.empty()) {
        engine::Log::debug(engine::str(describe(), ": already changing to \"", changingTo_, "\"; \"", scene,
                                       "\" ignored"));
        return false;
    }
    changingTo_ = scene;
    return true;
}

void HudCameraScript::Restart() {
    // The free-mode level restarts itself; every career level is played in the career scene.
    const std::string scene = engine::SceneManager::activeName() == kFreeModeScene ? kFreeModeScene : kCareerScene;
    if (!beginSceneChange(scene)) return;
    // Started only after beginSceneChange has accepted the request; the wait runs inside the
    // routine, so this call returns at once and the banner is requested during the loading screen.
    startRoutine(LoadingDelay(scene));
    gameplayBanner();
}

void HudCameraScript::Home() {
    if (!beginSceneChange(kMenuScene)) return;
    startRoutine(LoadingDelay(kMenuScene));
    gameplayBanner();
}

void HudCameraScript::loadNextLevel() {
    if (!beginSceneChange(kResultScene)) return;
    startRoutine(LoadingDelay(kResultScene));
}

// The name is taken by value because the routine outlives its caller: Restart's local string is
// gone by the time the wait ends, and a reference to it would dangle.
engine::Routine HudCameraScript::LoadingDelay(std::string SceneName) {
    loading->setActive(true);
    // Real time, so the change also happens while the game is paused.
    co_await engine::waitRealSeconds(loadingSeconds);
    // No scene may start frozen or slowed by the pause or the win's slow motion.
    engine::Time::setTimeScale(1.0f);
    engine::SceneManager::loadAsync(SceneName);
}

// ---- route ends and sounds ----

void HudCameraScript::hideWeaponSwitchButton(bool /*hide*/) {}

void HudCameraScript::truckStartAnimation() {
    // Starts the stopwatch for the opening sequence. Hiding the HUD also makes keyboardStep ignore
    // its keys until enableStartObjects or resumeFunction shows the HUD again.
    startTimer.StartTimer();
    hudObj->setActive(false);
}

void HudCameraScript::enableStartObjects(bool enable) { hudObj->setActive(enable); }

void HudCameraScript::animateTruckForEnd() {}

void HudCameraScript::animateTruck() {
    insideView->setActive(false);
    outsideView->setActive(false);
    insideCamera = false;
    // castThroughHud still builds its rays from this camera, so the object has to remain even
    // though it no longer draws.
    HudCamera->setEnabled(false);
    hudObj->setActive(false);
    // Stores the earning and the time left at the moment the route ends, and claims the outcome as
    // a completed level unless another was decided before.
    setPrefrences();
    endTimer.StartTimer();
}

void HudCameraScript::animate2Truck() { animateTruck(); }

// The horn, crash, light, ring and brake sounds all go through this one source, which onReady
// provides if the scene does not.
void HudCameraScript::playOneShot(const engine::Ref<engine::AudioClipAsset>& clip) { mAudioSource2->playOneShot(clip); }

void HudCameraScript::playHorn() { playOneShot(hornClip); }
// Acts on the shared effects source, not on a source of the horn's own.
void HudCameraScript::stopHorn() { mAudioSource2->stop(); }
void HudCameraScript::playCrashSound() { playOneShot(crashSoundClip); }
void HudCameraScript::playLightSound() { playOneShot(lightSoundClip); }
void HudCameraScript::playRingCollectionSound() { playOneShot(ringCollectionClip); }

void HudCameraScript::playBreakSound() {
    // The flag makes this a one-time sound: further calls do nothing until isBrakeApplied is
    // cleared, and hornTimer starts along with the sound.
    if (isBrakeApplied) return;
    isBrakeApplied = true;
    playOneShot(breakClip);
    hornTimer.StartTimer();
}

void HudCameraScript::playBusStart() {}
void HudCameraScript::playBusSound() {}
void HudCameraScript::stopBusSound() {}
void HudCameraScript::startFunction() {}

// ---- dialogs ----

void HudCameraScript::showLoadingDialog() { hud_dialogs::showLoadingDialog(*this); }
// The dialog methods in this group hold no logic of their own. As members they can be registered
// by name, while hud_dialogs does the work on the object passed in.
void HudCameraScript::showStartDialog1() { hud_dialogs::showStartDialog1(*this); }
void HudCameraScript::showUnloadingDialog() { hud_dialogs::showUnloadingDialog(*this); }
void HudCameraScript::show1UnloadingDialog() { hud_dialogs::show1UnloadingDialog(*this); }
void HudCameraScript::show2UnloadingDialog() { hud_dialogs::show2UnloadingDialog(*this); }
void HudCameraScript::showGasStationDialog() { hud_dialogs::showGasStationDialog(*this); }
void HudCameraScript::showSleepingDialog() { hud_dialogs::showSleepingDialog(*this); }
void HudCameraScript::showRepairDialog() { hud_dialogs::showRepairDialog(*this); }
void HudCameraScript::showObjectiveComplete() { hud_dialogs::showObjectiveComplete(*this); }
void HudCameraScript::hideObjectiveBar() { hud_dialogs::hideObjectiveBar(*this); }
void HudCameraScript::hideNextObjective() { hud_dialogs::hideNextObjective(*this); }
void HudCameraScript::resetObjective() { hud_dialogs::resetObjective(*this); }
void HudCameraScript::showCheckListDialog() { hud_dialogs::showCheckListDialog(*this); }
void HudCameraScript::hideCheckListDialog() { hud_dialogs::hideCheckListDialog(*this); }
void HudCameraScript::hideDetectedObject() { hud_dialogs::hideDetectedObject(*this); }
void HudCameraScript::showProgressBar(engine::Ref<engine::SceneObject> hit) { hud_dialogs::showProgressBar(*this, hit); }
void HudCameraScript::progressbarFinished(engine::Ref<engine::SceneObject> sender) {
    hud_dialogs::progressbarFinished(*this, sender);
}
void HudCameraScript::hideProgressBar() { hud_dialogs::hideProgressBar(*this); }

// ---- touch and buttons ----

bool HudCameraScript::castThroughHud(glm::vec2 screenPoint, HudRay& rayOut, engine::RaycastHit& out) {
    const engine::Ray r = HudCamera->screenPointToRay(glm::vec3(screenPoint, 0.0f));
    // The ray is recorded before the cast, so rayOut is updated on a miss as well; out is meant to
    // be read only when the result is true.
    rayOut = r;
    return engine::Physics::raycast(r, out);
}

void HudCameraScript::inputStep() {
    const std::vector<engine::Touch> touches = engine::Input::touches();
    for (const engine::Touch& t : touches) {
        touch = t;
        // A touch that meets no collider is skipped, and the loop goes on with the other fingers.
        // The members touch, ray and hit keep the values of the finger handled last.
        if (!castThroughHud(t.position, ray, hit)) continue;
        if (t.phase == engine::TouchPhase::Began) touchBegainFunctions(hit.object);
        if (t.phase == engine::TouchPhase::Ended) touchEndFunctions(hit.object);
    }
    // The cast stands first in the condition, so myRay follows the pointer on every frame, click
    // or not. The help screen does not set isPause, which is why its button still gets through
    // here to close it.
    if (castThroughHud(engine::Input::mousePosition(), myRay, hit) && engine::Input::getMouseButtonUp(0) && !isPause)
        BtnFunctions(hit.object);
    keyboardStep();
}

void HudCameraScript::keyboardStep() {
    // Keyboard stand-ins for the fire button (held) and the weapon switch, for play at a desk. They stand
    // in for the on-screen controls, so they rest while those are hidden: paused, or before the
    // briefing's begin has brought in the HUD and the guns.
    if (isPause) return;
    // Only a HUD object that exists and is hidden stops the keys; with no HUD object assigned they
    // keep working.
    if (engine::SceneObject* controls = hudObj.get(); controls && !controls->activeInHierarchy()) return;
    // Passing raceButton sends the key down the same path as a finger on the button, including the
    // change of its sprite.
    if (engine::Input::getKeyDown(engine::Key::Space)) touchBegainFunctions(raceButton);
    if (engine::Input::getKeyUp(engine::Key::Space)) touchEndFunctions(raceButton);
    if (engine::Input::getKeyDown(engine::Key::Tab)) SwitchWeapon();
}

void HudCameraScript::setSprite(const engine::Ref<engine::SceneObject>& target, const char* path) {
    // For objects drawn with a SpriteDrawer; setImage does the same for interface objects with a
    // UiImage. The target has to carry the matching component, as the result is used without a
    // check.
    target->getComponent<engine::SpriteDrawer>()->sprite = engine::Resources::load<engine::Sprite>(path);
}

void HudCameraScript::setImage(const engine::Ref<engine::SceneObject>& target, const char* path) {
    target->getComponent<engine::UiImage>()->sprite = engine::Resources::load<engine::Sprite>(path);
}

TrainController& HudCameraScript::train() {
    // The train held by the player's controller comes first. TrainController::Instance is the
    // fallback and is dereferenced directly, so one of the two has to exist before a train method
    // is called.
    if (JoyStickFPSController* player = jSFpsController.get())
        if (TrainController* t = player->trainController.get()) return *t;
    return *TrainController::Instance;
}

void HudCameraScript::toggleTrain() {
    TrainController& t = train();
    // Inverts the controller's own flag. The HUD's isTrainStopped is a separate value, and
    // changing one does not change the other.
    t.isStoped = !t.isStoped;
}

void HudCameraScript::touchBegainFunctions(engine::Ref<engine::SceneObject> mhit) {
    // The exists test comes first, so an empty hit is never compared with a button. Only the fire
    // button reacts to the start of a touch; the brake acts on release.
    if (!mhit.exists() || mhit != raceButton) return;
    jSFpsController->startFire();
    setSprite(raceButton, "2D/GamePlay/Race2");
}

void HudCameraScript::touchEndFunctions(engine::Ref<engine::SceneObject> mhit) {
    if (mhit.exists() && mhit == raceButton) {
        jSFpsController->stopFire();
        setSprite(raceButton, "2D/GamePlay/Race");
    }
    if (mhit.exists() && mhit == breakButton) {
        const bool was = isTrainStopped;
        isTrainStopped = !was;
        if (was) {
            soundManager->playeTrainSound();
            setSprite(breakButton, "2D/GamePlay/Break2");
        } else {
            soundManager->stopTrainSound();
            setSprite(breakButton, "2D/GamePlay/Break");
        }
        toggleTrain();
    }
    // Cleared on any release that gets here, whichever object was hit.
    raceIsOn = false;
}

void HudCameraScript::BtnFunctions(engine::Ref<engine::SceneObject> mhit) {
    // The buttons are compared one by one, and a hit on any other object falls through without
    // effect.
    if (!mhit.exists()) return;
    if (mhit == pauseButton) pauseFunction();
    if (mhit == helpButton) {
        const bool was = isHelpShown;
        isHelpShown = !was;
        // Showing help freezes the game until the same button closes it.
        engine::Time::setTimeScale(was ? 1.0f : 0.0f);
        helpScreen->setActive(isHelpShown);
        // The game's sounds are muted while the help screen is shown.
        soundManager->sceneObject().getComponent<engine::AudioSource>()->mute = isHelpShown;
    }
}

void HudCameraScript::StartFiring() { jSFpsController->startFire(); }

void HudCameraScript::StopFiring() {
    jSFpsController->stopFire();
    // The switch button becomes usable again only after switchDelay, when OnSwitch is called by
    // name.
    callLater("OnSwitch", switchDelay);
}

void HudCameraScript::OnSwitch() { switchButton->getComponent<engine::UiButton>()->interactable = true; }

void HudCameraScript::StopFstGun() { jSFpsController->StopFirstGun(); }

void HudCameraScript::SwitchWeapon() {
    const bool was = isAntiAirCraftGunActive;
    isAntiAirCraftGunActive = !was;
    // The player receives the new state, the same value just stored: the first switch after
    // onCreate passes true and shows the gatling picture.
    jSFpsController->switchWeapon(!was);
    // The button shows the weapon it will switch to.
    setImage(switchButton, isAntiAirCraftGunActive ? "2D/Update/gatling" : "2D/Update/antiair-craft");
}

void HudCameraScript::RunTrain() {
    TrainController& t = train();
    // Each branch writes a fixed value to the controller's isStoped, whereas the brake touch
    // inverts it through toggleTrain. The picture is set through setImage, so breakButton needs a
    // UiImage on this path.
    if (isTrainStopped) {
        isTrainStopped = false;
        t.isStoped = true;
        soundManager->stopTrainSound();
        setImage(breakButton, "2D/GamePlay/Break");
    } else {
        soundManager->playeTrainSound();
        t.isStoped = false;
        isTrainStopped = true;
        setImage(breakButton, "2D/GamePlay/Break2");
    }
}

void HudCameraScript::startTrainOnStart() {
    isTrainStopped = false;
    // A toggle and not a fixed start: the train is set going only if its isStoped is true at this
    // moment.
    toggleTrain();
    soundManager->playeTrainSound();
}

// ---- registration ----

void HudCameraScript::fields(engine::FieldVisitor& v) {
    // The pending scene name changingTo_ is not in this list, so a visitor does not see a scene
    // change in progress.
    FIELD(v, HudCamera);
    FIELD(v, jSFpsController);
    FIELD(v, audioListener);
    FIELD(v, pauseButton);
    FIELD(v, raceButton);
    FIELD(v, breakButton);
    FIELD(v, switchButton);
    FIELD(v, isTrainStopped);
    FIELD(v, healthBar);
    FIELD(v, timeBar);
    FIELD(v, progressBar);
    FIELD(v, lifesNumber);
    FIELD(v, objectiveDialog);
    FIELD(v, objectiveText);
    FIELD(v, levelStrip);
    FIELD(v, insideView);
    FIELD(v, outsideView);
    FIELD(v, pauseMenu);
    FIELD(v, hudObj);
    FIELD(v, checkListDialog);
    FIELD(v, checkListDialogOldPosition);
    FIELD(v, objectiveCheck);
    FIELD(v, isPause);
    FIELD(v, gameOver);
    FIELD(v, insideCamera);
    FIELD(v, startPosition);
    FIELD(v, endPosition);
    FIELD(v, gasStation);
    FIELD(v, repairShop);
    FIELD(v, sleepStation);
    FIELD(v, isListOn);
    FIELD(v, mytime);
    FIELD(v, timeBarValue);
    FIELD(v, totalTime);
    FIELD(v, lifes);
    FIELD(v, earning);
    FIELD(v, direction);
    FIELD(v, hornClip);
    FIELD(v, breakClip);
    FIELD(v, busStartClip);
    FIELD(v, busSoundClip);
    FIELD(v, crashSoundClip);
    FIELD(v, lightSoundClip);
    FIELD(v, bumpClip);
    FIELD(v, ringCollectionClip);
    FIELD(v, helpButton);
    FIELD(v, helpScreen);
    FIELD(v, isHelpShown);
    FIELD(v, blood);
    FIELD(v, mAudioSource);
    FIELD(v, mAudioSource1);
    FIELD(v, mAudioSource2);
    FIELD(v, checkListDialogeShown);
    FIELD(v, startTimer);
    FIELD(v, endTimer);
    FIELD(v, hornTimer);
    FIELD(v, isBrakeApplied);
    FIELD(v, tObjectives);
    FIELD(v, soundManager);
    FIELD(v, raceIsOn);
    FIELD(v, isAntiAirCraftGunActive);
    FIELD(v, hit);
    FIELD(v, myRay);
    FIELD(v, ray);
    FIELD(v, touch);
    FIELD(v, lifeAndTimeBar);
    FIELD(v, consumeLifeFlag);
    FIELD(v, timebarOffsetx);
    FIELD(v, loadNextLevelAfterDelay);
    FIELD(v, delayTimer);
    FIELD(v, isswitch);
    FIELD(v, loading);
    FIELD(v, isBloodShown);
    FIELD(v, outSideCamera);
    FIELD(v, hitObject);
}

void HudCameraScript::methods(engine::MethodTable<HudCameraScript>& t) {
    // The names hideBlood, OnSwitch and setConsumeLifeFlag are also passed as strings to callLater
    // and to the tween above, so renaming one of these methods means changing its string too.
    METHOD(t, setLevelValues);
    METHOD(t, gameCalculation);
    METHOD(t, setPrefrences);
    METHOD(t, checkLevelCompleteFlags);
    METHOD(t, updateHealthBar);
    METHOD(t, showBlood);
    METHOD(t, hideBlood);
    METHOD(t, HealthReward);
    METHOD(t, consumeLife);
    METHOD(t, setConsumeLifeFlag);
    METHOD(t, pauseFunction);
    METHOD(t, resumeFunction);
    METHOD(t, Restart);
    METHOD(t, Home);
    METHOD(t, loadNextLevel);
    // Registered with ROUTINE because LoadingDelay returns a routine that has to be run over
    // several frames, unlike the plain calls around it.
    ROUTINE(t, LoadingDelay);
    METHOD(t, hideWeaponSwitchButton);
    METHOD(t, truckStartAnimation);
    METHOD(t, enableStartObjects);
    METHOD(t, animateTruckForEnd);
    METHOD(t, animateTruck);
    METHOD(t, animate2Truck);
    METHOD(t, playHorn);
    METHOD(t, stopHorn);
    METHOD(t, playCrashSound);
    METHOD(t, playLightSound);
    METHOD(t, playRingCollectionSound);
    METHOD(t, playBreakSound);
    METHOD(t, playBusStart);
    METHOD(t, playBusSound);
    METHOD(t, stopBusSound);
    METHOD(t, startFunction);
    METHOD(t, showLoadingDialog);
    METHOD(t, showStartDialog1);
    METHOD(t, showUnloadingDialog);
    METHOD(t, show1UnloadingDialog);
    METHOD(t, show2UnloadingDialog);
    METHOD(t, showGasStationDialog);
    METHOD(t, showSleepingDialog);
    METHOD(t, showRepairDialog);
    METHOD(t, showObjectiveComplete);
    METHOD(t, hideObjectiveBar);
    METHOD(t, hideNextObjective);
    METHOD(t, resetObjective);
    METHOD(t, showCheckListDialog);
    METHOD(t, hideCheckListDialog);
    METHOD(t, hideDetectedObject);
    METHOD(t, showProgressBar);
    METHOD(t, progressbarFinished);
    METHOD(t, hideProgressBar);
    METHOD(t, touchBegainFunctions);
    METHOD(t, touchEndFunctions);
    METHOD(t, BtnFunctions);
    METHOD(t, StartFiring);
    METHOD(t, StopFiring);
    METHOD(t, OnSwitch);
    METHOD(t, StopFstGun);
    METHOD(t, SwitchWeapon);
    METHOD(t, RunTrain);
    METHOD(t, startTrainOnStart);
}

} // namespace game
