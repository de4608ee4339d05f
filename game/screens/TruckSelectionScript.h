#pragma once
// The gun selection screen ("Truck Selection"): browse the guns one at a time, see each gun's detail
// bars, lock and price, unlock a gun with the cash balance, get advised toward a stronger gun for the
// level, and start the game with the shown gun. Taps on the screen's 3D buttons are ray-cast from
// HudCamera; the three dialogs' buttons are dialog buttons whose click events the screen subscribes to.
#include "engine/core/Component.h"
#include "engine/physics/CameraMath.h"
#include "engine/physics/Physics.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class AudioClipAsset;
class AudioSource;
class Camera;
class FieldVisitor;
class Text3D;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class TruckSelectionScript : public engine::Component {
public:
    /// The camera taps are cast through.
    engine::Ref<engine::Camera> HudCamera;
    engine::Ref<engine::SceneObject> leftButton;
    engine::Ref<engine::SceneObject> rightButton;
    engine::Ref<engine::SceneObject> backButton;
    engine::Ref<engine::SceneObject> selectButton;
    /// Shows the cash balance; an object with a Text3D.
    engine::Ref<engine::SceneObject> totalEarningTxt;
    /// Lock overlay, shown while the shown gun is locked.
    engine::Ref<engine::SceneObject> lockedImage;
    /// Not-enough-cash dialog and its close button.
    engine::Ref<engine::SceneObject> cashDialog;
    engine::Ref<engine::SceneObject> cashDialogButton;
    /// Unlock confirmation dialog and its buttons.
    engine::Ref<engine::SceneObject> unlockDialog;
    engine::Ref<engine::SceneObject> unlockDialogYesButton;
    engine::Ref<engine::SceneObject> unlockDialogNoButton;
    /// Whether the shown gun is locked; recomputed every frame.
    bool isLocked = true;
    /// "Gun " followed by the gun number.
    engine::Ref<engine::Text3D> gunName;
    /// Its children, in order, are the gun display models.
    engine::Ref<engine::SceneObject> gunParent;
    /// The children of gunParent, collected at set-up.
    std::vector<engine::Ref<engine::SceneObject>> guns;
    /// Elements 0..2: the detail bars (their local x scale is written); element 3 carries the price text.
    std::vector<engine::Ref<engine::SceneObject>> details;
    /// The price button (a tap target).
    engine::Ref<engine::SceneObject> gunPrice;
    /// Index of the shown gun; the gun number is selectedGun + 1.
    int selectedGun = 0;
    /// selectedGun + 1, computed wide: a scene or script may set selectedGun to any int.
    long long gunNumber() const { return static_cast<long long>(selectedGun) + 1; }
    engine::Ref<engine::AudioClipAsset> clickSound;
    /// Added to the screen object at set-up.
    engine::Ref<engine::AudioSource> clickSource;
    /// This frame's tap ray and what it hit.
    engine::RaycastHit hit;
    engine::Ray myRay;
    /// Recommended minimum gun number per level index (GameConstants.levelNo).
    std::vector<int> gunsForLevel;
    engine::Ref<engine::SceneObject> recommendationDialog;
    engine::Ref<engine::SceneObject> recommendationDialogYesButton;
    engine::Ref<engine::SceneObject> recommendationDialogNoButton;
    /// Shows the recommended gun number.
    engine::Ref<engine::Text3D> recommendationDialogText;

    /// Recommended minimum gun number by level index, the initial gunsForLevel.
    static constexpr std::array<int, 12> recommendedGuns{1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6};
    /// World y of an open dialog, and how far a closing dialog moves down (world units).
    static constexpr float dialogOpenY = -1.0f;
    static constexpr float dialogCloseBy = -5.0f;
    /// Seconds of the dialog tweens.
    static constexpr float dialogTweenSeconds = 1.0f;

    void onReady() override;
    void onFrame() override;
    void onAppQuit() override;

    void buttonFunctions(engine::Ref<engine::SceneObject> hitObject);
    void enableLeftRightButton();
    void setLocks();
    void setGunDetails();
    void priceButtonClicked();
    void showDialogs();
    void unlockFunction();
    void UnlockButtonClicked(engine::Ref<engine::SceneObject> sender);
    void CashDialogButtonClicked(engine::Ref<engine::SceneObject> sender);
    void showRecommendGunDialog();
    void recommendationDialogButtonClicked(engine::Ref<engine::SceneObject> sender);
    /// Kept for the scene's bindings; does nothing.
    void hit2Functions(engine::Ref<engine::SceneObject> hitObject);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<TruckSelectionScript>& t);

private:
    void playClick();
    void showCash();
    void showGun(int index);
    void startGame();
    void subscribe(const engine::Ref<engine::SceneObject>& button,
                   void (TruckSelectionScript::*handler)(engine::Ref<engine::SceneObject>));
    static void openDialog(engine::SceneObject& dialog);
    static void closeDialog(engine::SceneObject& dialog);
};

} // namespace game
