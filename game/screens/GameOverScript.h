#pragma once
// The level result screen ("Game Over"): reads the stored outcome, shows the victory or failure panels
// with their sound and message, unlocks the next level and counts the win on a victory (offering the
// rate-us dialog on the 3rd, 5th, ... win), requests the screen's ads, and leads on to the next scene
// through a 4-second loading delay.
#include "engine/core/Component.h"
#include "engine/physics/CameraMath.h"
#include "engine/physics/Physics.h"

#include <string>

namespace engine {
class AudioClipAsset;
class AudioSource;
class SceneObject;
class Text3D;
class TypeRegistry;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class GameOverScript : public engine::Component {
public:
    /// Failure panels for "Crash" and "TimeUp".
    engine::Ref<engine::SceneObject> crash;
    engine::Ref<engine::SceneObject> timeUp;
    /// Victory group; at level 10 its child at index 2 is hidden.
    engine::Ref<engine::SceneObject> levelComplete;
    engine::Ref<engine::SceneObject> restartButton;
    engine::Ref<engine::SceneObject> mainMenuButton;
    /// Hidden on both failures and at level 10.
    engine::Ref<engine::SceneObject> nextButton;
    /// Loading overlay, shown while a scene change waits.
    engine::Ref<engine::SceneObject> loading;
    /// Its 3D text receives the result message.
    engine::Ref<engine::SceneObject> earningTxt;
    /// Rate-us dialog, resting below the view and slid in and out vertically.
    engine::Ref<engine::SceneObject> dialog;
    engine::Ref<engine::SceneObject> dialogYesButton;
    engine::Ref<engine::SceneObject> dialogNoButton;
    engine::Ref<engine::AudioClipAsset> levelCompleteClip;
    engine::Ref<engine::AudioClipAsset> gameOverClip;
    /// Played on every tap released over a tap target.
    engine::Ref<engine::AudioClipAsset> click;
    /// Added to the screen object at set-up for the failure and the victory clip.
    engine::Ref<engine::AudioSource> mAudioSource1;
    engine::Ref<engine::AudioSource> mAudioSource2;
    /// Plays `click` and playSoundEffect clips as one-shots.
    engine::Ref<engine::AudioSource> effectAudioSource;
    /// This frame's tap hit and ray.
    engine::RaycastHit hit;
    engine::Ray myRay;
    /// Victory visual, shown on a victory and hidden on a failure.
    engine::Ref<engine::SceneObject> LevelCompleteObject;
    /// The icon-ad and native-ad views.
    engine::Ref<engine::SceneObject> icon;
    engine::Ref<engine::SceneObject> Native;
    /// True while the rewarded-video panel is open (written by the rewarded-video handler).
    static bool IsRewardVideoPanel;

    /// Seconds of game time between a way-on tap and the scene load.
    static constexpr double loadingDelaySeconds = 4.0;
    /// Seconds of game time between two steps of the typed message.
    static constexpr double typeStepSeconds = 0.1;

    void onReady() override;
    void onFrame() override;

    void Restart();
    void Next();
    void MainMenu();
    void RateUsYes();
    void RateUsNo();
    void playSoundEffect(engine::Ref<engine::AudioClipAsset> clip);
    void ShowIntrestial(int index);
    void rewardVideoChecker();
    /// The tap handler: plays `click` once, whatever was hit.
    void buttonFunctions(engine::Ref<engine::SceneObject> hitObject);
    /// Reveals `text` one more character every 0.1 s of game time, from `currentIndex` characters.
    engine::Routine typeText(engine::Ref<engine::Text3D> textMesh, std::string text, int currentIndex);
    /// Shows `loading`, waits 4 s of game time, then loads `SceneName`.
    engine::Routine LoadingDelay(std::string SceneName);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<GameOverScript>& t);
    static void registerStatics(engine::TypeRegistry& registry);

private:
    void showCanvasButtons(bool show);
    void leaveAdverts();
    /// A way on was chosen on this visit: later taps of Restart, Next and Main Menu are ignored.
    bool leaving_ = false;
};

} // namespace game
