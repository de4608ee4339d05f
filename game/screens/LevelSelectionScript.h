#pragma once
// The level selection screen ("Level Selection"): a strip of ten level cards, locked beyond the
// unlocked count. Tapping a card chooses its level and shows its objective and preview; the play
// button starts the chosen level, or slides in the lock dialog when it is locked. The skip button
// (shown when a rewarded video is ready) asks for a video that unlocks one more level.
#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/CameraMath.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace engine {
class AudioClipAsset;
class AudioSource;
class SceneObject;
class Text3D;
class TypeRegistry;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class LevelSelectionScript : public engine::Component {
public:
    /// The strip carrying the cards; its world x is held between stripMinX and stripMaxX.
    engine::Ref<engine::SceneObject> imagesObj;
    /// The cards in level order (index 0 = level 1); each has a sprite drawer, a UiButton whose
    /// interactable flag is set here, and its lock icon as child 0.
    std::vector<engine::Ref<engine::SceneObject>> LevelImages;
    /// Arrow buttons: tapping one hides it and shows the other.
    engine::Ref<engine::SceneObject> leftBtn;
    engine::Ref<engine::SceneObject> rightBtn;
    /// The play button.
    engine::Ref<engine::SceneObject> driveBtn;
    /// Tells that the level is locked; rests off-screen and slides in and out vertically.
    engine::Ref<engine::SceneObject> lockDialog;
    engine::Ref<engine::SceneObject> lockDialogOkButton;
    /// Shown just before the gameplay scene loads.
    engine::Ref<engine::SceneObject> loadingImage;
    engine::Ref<engine::AudioClipAsset> clickSound;
    /// Added to the screen object at set-up; plays clickSound.
    engine::Ref<engine::AudioSource> clickSource;
    /// Shows the chosen level's objective.
    engine::Ref<engine::Text3D> text;
    /// The ten objective texts, filled at set-up.
    std::vector<std::string> texts;
    /// Area in which a swipe moves the strip; GUI pixels, origin top-left, y downwards.
    engine::Rect touchRect;
    /// The chosen level, 1-based.
    int levelNum = 1;
    /// Copy of the stored "UnlockedLevel".
    int unlockLevelNum = 0;
    /// This frame's tap hit and ray.
    engine::RaycastHit hit;
    engine::Ray myRay;
    /// The live screen; the rewarded-video handler calls LevelReward through it.
    static engine::Ref<LevelSelectionScript> Instance;
    engine::Ref<engine::SceneObject> SkipButton;

    /// World x limits of the strip and where it eases back to when it passes them.
    static constexpr float stripMaxX = 8.0f;
    static constexpr float stripMinX = -84.0f;
    static constexpr float stripBackFromMax = 0.0f;
    static constexpr float stripBackFromMin = -76.0f;
    /// The rewarded-video placement of the level skip.
    static constexpr int skipPlacement = 5;
    /// Number of career levels.
    static constexpr int levelCount = 10;

    void onCreate() override;
    void onReady() override;
    void onFrame() override;

    void myBtnUpFunctions(engine::Ref<engine::SceneObject> hitObject);
    void levelSelect(int level);
    void Select();
    void Back();
    void SkipLevel();
    void LevelReward();
    void unlockLevels(int num);
    void setBulletCounts(int level);
    void onScreenTouchObjectTranslateFunction(engine::Ref<engine::SceneObject> targetObj);
    bool isInBounds(float x, float y);

    /// The objective text of each card, exactly as shown.
    static const std::vector<std::string>& objectiveTexts();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<LevelSelectionScript>& t);
    static void registerStatics(engine::TypeRegistry& registry);

private:
    void refreshUnlocked();
    void playClick();
    void startLevel();
    int cardIndexOf(const engine::SceneObject* object) const;
};

} // namespace game
