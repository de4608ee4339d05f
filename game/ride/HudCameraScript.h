#pragma once
// The HUD controller of the gameplay scene, on the HUD camera's object. It runs the level from the
// player's side: the level banner, the lives and the 1000 s level clock with the earning it gives, the
// health bar and blood flash, pause and resume with their ads, scene changes behind the loading overlay,
// and the input of the on-screen controls (touch and pointer rays through the HUD camera onto the
// sprite controls, and the interface buttons that call the operations below directly).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/Physics.h"
#include "game/ride/Timer.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class AudioClipAsset;
class AudioListener;
class AudioSource;
class Camera;
class FieldVisitor;
class SceneObject;
class Sprite;
struct Ray;
struct Touch;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class JoyStickFPSController;
class SoundManager;
class TrainController;

/// A ray as the HUD keeps it for scripts and the state hash.
struct HudRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    HudRay& operator=(const engine::Ray& ray);
    void fields(engine::FieldVisitor& v);
};

/// A touch as the HUD keeps it for scripts and the state hash.
struct HudTouch {
    int fingerId = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    /// Pixels, origin at the bottom left.
    glm::vec2 position{0.0f};
    HudTouch& operator=(const engine::Touch& touch);
    void fields(engine::FieldVisitor& v);
};

class HudCameraScript : public engine::Component {
public:
    /// Touch and pointer rays are cast through it.
    engine::Ref<engine::Camera> HudCamera;
    engine::Ref<JoyStickFPSController> jSFpsController;
    /// Disabled while the game is paused.
    engine::Ref<engine::AudioListener> audioListener;
    engine::Ref<engine::SceneObject> pauseButton;
    /// The fire button.
    engine::Ref<engine::SceneObject> raceButton;
    /// The brake button: a sprite drawer for the touch path, an interface image for RunTrain.
    engine::Ref<engine::SceneObject> breakButton;
    /// The weapon-switch button: an interface image and button.
    engine::Ref<engine::SceneObject> switchButton;
    /// The brake button's state. The sprite button reads true as "the train stands", RunTrain as
    /// "the train runs".
    bool isTrainStopped = true;
    /// Local x scale is the health fraction.
    engine::Ref<engine::SceneObject> healthBar;
    /// Local x scale is the fraction of the level time left.
    engine::Ref<engine::SceneObject> timeBar;
    /// Carries the AnimationEventsScript of the route progress animation.
    engine::Ref<engine::SceneObject> progressBar;
    /// Pulsed when a life is used.
    engine::Ref<engine::SceneObject> lifesNumber;
    engine::Ref<engine::SceneObject> objectiveDialog;
    /// Not used.
    engine::Ref<engine::SceneObject> objectiveText;
    /// The level banner (a sprite drawer) that slides in and out at the start.
    engine::Ref<engine::SceneObject> levelStrip;
    engine::Ref<engine::SceneObject> insideView;
    engine::Ref<engine::SceneObject> outsideView;
    engine::Ref<engine::SceneObject> pauseMenu;
    /// Root of the on-screen controls; hidden while paused.
    engine::Ref<engine::SceneObject> hudObj;
    engine::Ref<engine::SceneObject> checkListDialog;
    glm::vec3 checkListDialogOldPosition{0.0f};
    engine::Ref<engine::SceneObject> objectiveCheck;
    bool isPause = false;
    /// Set once the level clock has run out.
    bool gameOver = false;
    bool insideCamera = true;
    // Route flags set by the progress bar.
    bool startPosition = false;
    bool endPosition = false;
    bool gasStation = false;
    bool repairShop = false;
    bool sleepStation = false;
    /// Not used.
    int isListOn = 0;
    /// Level time left, seconds of game time.
    float mytime = 0.0f;
    /// Fraction of the level time left (runs one frame ahead of mytime).
    float timeBarValue = 0.0f;
    /// Level time at the start, seconds.
    float totalTime = 0.0f;
    int lifes = 0;
    /// Earning from the time left, by bands.
    int earning = 0;
    /// Not used.
    float direction = 1.0f;
    engine::Ref<engine::AudioClipAsset> hornClip;
    engine::Ref<engine::AudioClipAsset> breakClip;
    /// Not used.
    engine::Ref<engine::AudioClipAsset> busStartClip;
    /// Not used.
    engine::Ref<engine::AudioClipAsset> busSoundClip;
    engine::Ref<engine::AudioClipAsset> crashSoundClip;
    engine::Ref<engine::AudioClipAsset> lightSoundClip;
    /// Not used.
    engine::Ref<engine::AudioClipAsset> bumpClip;
    engine::Ref<engine::AudioClipAsset> ringCollectionClip;
    engine::Ref<engine::SceneObject> helpButton;
    engine::Ref<engine::SceneObject> helpScreen;
    bool isHelpShown = false;
    /// Red flash shown on a hit.
    engine::Ref<engine::SceneObject> blood;
    /// Not used.
    engine::Ref<engine::AudioSource> mAudioSource;
    /// Not used.
    engine::Ref<engine::AudioSource> mAudioSource1;
    /// Plays the one-shot effects; one is added at set-up when the scene assigns none.
    engine::Ref<engine::AudioSource> mAudioSource2;
    bool checkListDialogeShown = false;
    Timer startTimer;
    Timer endTimer;
    Timer hornTimer;
    /// The brake sound has played.
    bool isBrakeApplied = false;
    /// Not used (a checkpoint list of the practice mode).
    engine::Ref<engine::Component> tObjectives;
    engine::Ref<SoundManager> soundManager;
    /// Cleared on every touch end; not read.
    bool raceIsOn = false;
    /// The weapon-switch state: the anti-aircraft gun is selected.
    bool isAntiAirCraftGunActive = false;
    // The input of the current frame.
    engine::RaycastHit hit;
    HudRay myRay;
    HudRay ray;
    HudTouch touch;
    /// The object named "life and time", found at set-up; the clock runs only while it is active.
    engine::Ref<engine::SceneObject> lifeAndTimeBar;
    /// A life may be used.
    bool consumeLifeFlag = false;
    /// Not used.
    float timebarOffsetx = 0.0f;
    /// Request to record the level end at the next clock step (cleared before every clock step).
    bool loadNextLevelAfterDelay = false;
    /// Not used.
    double delayTimer = 0.0;
    /// Not used.
    bool isswitch = false;
    /// The loading overlay shown during a scene change.
    engine::Ref<engine::SceneObject> loading;
    bool isBloodShown = false;
    /// Not used.
    bool outSideCamera = false;
    /// The object whose progress bar is running.
    engine::Ref<engine::SceneObject> hitObject;

    static engine::Ref<HudCameraScript> Instance;

    /// Level time of every level, seconds.
    static constexpr float levelSeconds = 1000.0f;
    /// Game seconds a blood flash stays.
    static constexpr double bloodSeconds = 0.02;
    /// Real seconds the loading overlay shows before the scene changes.
    static constexpr double loadingSeconds = 4.0;
    /// Game seconds after StopFiring until the switch button works again.
    static constexpr double switchDelay = 1.0;
    /// Ad placements: paused, and the gameplay banner.
    static constexpr int pausePlacement = 2;
    static constexpr int gameplayPlacement = 0;

    void onCreate() override;
    void onReady() override;
    void onFrame() override;

    // ---- level, clock and health ----
    void setLevelValues();
    void gameCalculation();
    void setPrefrences();
    void checkLevelCompleteFlags();
    void updateHealthBar(int currentValue, int totalValue);
    void showBlood();
    void hideBlood();
    void HealthReward();
    void consumeLife();
    void setConsumeLifeFlag();
    // ---- pause and scene changes ----
    void pauseFunction();
    void resumeFunction();
    void Restart();
    void Home();
    void loadNextLevel();
    engine::Routine LoadingDelay(std::string SceneName);
    // ---- route ends and sounds ----
    void hideWeaponSwitchButton(bool hide);
    void truckStartAnimation();
    void enableStartObjects(bool enable);
    void animateTruckForEnd();
    void animateTruck();
    void animate2Truck();
    void playHorn();
    void stopHorn();
    void playCrashSound();
    void playLightSound();
    void playRingCollectionSound();
    void playBreakSound();
    void playBusStart();
    void playBusSound();
    void stopBusSound();
    void startFunction();
    // ---- route notices, checklist and progress bar (the work is in HudDialogs) ----
    void showLoadingDialog();
    void showStartDialog1();
    void showUnloadingDialog();
    void show1UnloadingDialog();
    void show2UnloadingDialog();
    void showGasStationDialog();
    void showSleepingDialog();
    void showRepairDialog();
    void showObjectiveComplete();
    void hideObjectiveBar();
    void hideNextObjective();
    void resetObjective();
    void showCheckListDialog();
    void hideCheckListDialog();
    void hideDetectedObject();
    void showProgressBar(engine::Ref<engine::SceneObject> hit);
    void progressbarFinished(engine::Ref<engine::SceneObject> sender);
    void hideProgressBar();
    // ---- touch and buttons ----
    // `mhit` is the object of the collider a ray hit; only that part of a hit decides anything, and an
    // object can be named in scripts where a whole hit cannot.
    void touchBegainFunctions(engine::Ref<engine::SceneObject> mhit);
    void touchEndFunctions(engine::Ref<engine::SceneObject> mhit);
    void BtnFunctions(engine::Ref<engine::SceneObject> mhit);
    void StartFiring();
    void StopFiring();
    void OnSwitch();
    void StopFstGun();
    void SwitchWeapon();
    void RunTrain();
    void startTrainOnStart();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<HudCameraScript>& t);

private:
    /// Touch and pointer dispatch of the frame.
    void inputStep();
    /// Casts from HudCamera through a screen point (pixels, origin bottom left) into `out`.
    bool castThroughHud(glm::vec2 screenPoint, HudRay& rayOut, engine::RaycastHit& out);
    /// False when a scene change is under way already (one per HUD).
    bool beginSceneChange(const std::string& scene);
    void playOneShot(const engine::Ref<engine::AudioClipAsset>& clip);
    /// The train: the player controller's, else the scene's published one.
    TrainController& train();
    /// Inverts the train's brake.
    void toggleTrain();
    void setSprite(const engine::Ref<engine::SceneObject>& target, const char* path);
    void setImage(const engine::Ref<engine::SceneObject>& target, const char* path);

    /// The scene this HUD is changing to, empty while none.
    std::string changingTo_;
};

} // namespace game
