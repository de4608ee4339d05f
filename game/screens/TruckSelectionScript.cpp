/*
 * Runs the gun selection: browsing guns, buying them and starting the game. onReady() collects the
 * guns from the children of gunParent and hooks up the dialog buttons; after that onFrame()
 * handles a tap and then rebuilds the arrows, locks and details from selectedGun and the stored
 * values. Select leads to a purchase dialog, a recommendation dialog or startGame(), depending on
 * isLocked and the level's recommended gun. Balance and ownership live in StoredSettings, so the
 * display is derived from there, while the price table is indexed by selectedGun.
 */
#include "game/screens/TruckSelectionScript.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/ui/DialogButton.h"

#include <algorithm>
#include <limits>

namespace game {

using engine::SceneObject;
using engine::StoredSettings;

namespace {

/// One row of the gun table, by gun index.
struct GunRow {
    // Display text only; payment uses the number below, so the two must be changed together, as in
    // "50,000" and 50000.
    const char* priceText;
    /// The balance must be more than this to unlock, and this much is paid; -1: not for sale.
    int price;
    /// Local x scales of the three detail bars.
    float bars[3];
};

/// Rows for gun indexes 0..9; guns past the table keep their bars as they are and show "0".
const std::array<GunRow, 10>& gunTable() {
    // The position in this list is the gun index, so the order must match the order of the
    // children under gunParent.
    static const std::array<GunRow, 10> rows{{
        {"0", -1, {0.1f, 0.2f, 0.15f}},
        {"1500", 1500, {0.3f, 0.4f, 0.45f}},
        {"2000", 2000, {0.45f, 0.55f, 0.4f}},
        {"4000", 4000, {0.5f, 0.65f, 0.7f}},
        {"6000", 6000, {0.8f, 0.75f, 0.85f}},
        {"50,000", 50000, {0.9f, 0.92f, 0.89f}},
        {"", -1, {0.1f, 0.2f, 0.15f}},
        {"0", -1, {0.1f, 0.2f, 0.15f}},
        {"0", -1, {0.1f, 0.2f, 0.15f}},
        {"0", -1, {0.1f, 0.2f, 0.15f}},
    }};
    return rows;
}

/// Whether the gun at `index` can be unlocked with `balance`: strictly more than its price.
bool canUnlock(int index, int balance) {
    // Gun 1 is free and the guns past gun 6 are not for sale.
    if (index < 1 || index > 5) return false;
    // The range check above has to come first: rows that are not for sale hold -1, which a balance
    // of 0 would exceed. For index 1 a balance of 1500 is refused and 1501 is enough.
    return balance > gunTable()[static_cast<std::size_t>(index)].price;
}

} // namespace

// ---- set-up ----

void TruckSelectionScript::onReady() {
    // Indexed later by GameConstants::levelNo to find the gun number recommended for the level.
    gunsForLevel.assign(recommendedGuns.begin(), recommendedGuns.end());
    // Starts out locked until setLocks() works out the real state in the first frame.
    isLocked = true;
    showCash();
    // Gun 1 has no purchase path, so its ownership is written on each visit, before setLocks()
    // first reads it.
    StoredSettings::setInt(keys::unlockGun(1), 1);

    // Yes and No share one handler, which tells them apart by the sender.
    subscribe(unlockDialogYesButton, &TruckSelectionScript::UnlockButtonClicked);
    subscribe(unlockDialogNoButton, &TruckSelectionScript::UnlockButtonClicked);
    subscribe(cashDialogButton, &TruckSelectionScript::CashDialogButtonClicked);
    subscribe(recommendationDialogYesButton, &TruckSelectionScript::recommendationDialogButtonClicked);
    subscribe(recommendationDialogNoButton, &TruckSelectionScript::recommendationDialogButtonClicked);

    // The recommended number draws just above its dialog's picture.
    if (engine::Text3D* text = recommendationDialogText.get()) {
        if (SceneObject* dialog = recommendationDialog.get())
            if (auto* picture = dialog->getComponent<engine::SpriteDrawer>()) {
                text->sortingLayer = picture->sortingLayer + 1;
                text->sortingOrder = picture->sortingOrder + 1;
            }
    }

    clickSource = engine::Ref<engine::AudioSource>(sceneObject().addComponent<engine::AudioSource>());
    // The source exists for playOneShot() clicks and must not start on its own.
    if (engine::AudioSource* s = clickSource.get()) s->playOnAwake = false;

    // Rebuilt from the scene, replacing whatever the list held. Each child is hidden here so that
    // showGun() leaves a single gun visible.
    guns.clear();
    if (SceneObject* parent = gunParent.get()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            SceneObject* child = parent->child(i);
            guns.emplace_back(child);
            child->setActive(false);
        }
    } else {
        engine::Log::warn("gun selection: no gun parent, no guns to show");
    }
    // Must follow the loop above, because showGun() indexes the list it fills.
    showGun(selectedGun);

    leftButton->setActive(false);
    rightButton->setActive(true);

    showCash();
    gunName->setText("Gun " + std::to_string(gunNumber()));
}

void TruckSelectionScript::subscribe(const engine::Ref<SceneObject>& button,
                                     void (TruckSelectionScript::*handler)(engine::Ref<SceneObject>)) {
    SceneObject* object = button.get();
    DialogButton* dialogButton = object ? object->getComponent<DialogButton>() : nullptr;
    // A badly set up button costs only its own clicks: the warning is logged and the remaining
    // subscriptions still go ahead.
    if (!dialogButton) {
        engine::Log::warn("gun selection: a dialog button is missing or has no DialogButton");
        return;
    }
    dialogButton->TouchDown_Click_Event.subscribe(
        this, [this, handler](engine::Ref<SceneObject> sender) { (this->*handler)(sender); });
}

// ---- each frame ----

void TruckSelectionScript::onFrame() {
    if (engine::Camera* camera = HudCamera.get()) {
        myRay = camera->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
        // The raycast stands first in the condition, so hit is refreshed in frames without a
        // release too.
        if (engine::Physics::raycast(myRay, hit, camera->farClip) && engine::Input::getMouseButtonUp(0))
            buttonFunctions(hit.object);
    }
    // These three run after the tap, so a gun change made by an arrow shows its arrows, lock and
    // bars in the same frame.
    enableLeftRightButton();
    setLocks();
    setGunDetails();
    if (engine::Input::getKey(engine::Key::Escape)) engine::SceneManager::load("Level Selection");
}

void TruckSelectionScript::enableLeftRightButton() {
    // Both arrows are switched on first and then taken away at the ends. With a single gun both
    // tests hold and neither arrow stays.
    leftButton->setActive(true);
    rightButton->setActive(true);
    if (selectedGun == 0) leftButton->setActive(false);
    if (selectedGun == static_cast<int>(guns.size()) - 1) rightButton->setActive(false);
}

void TruckSelectionScript::setLocks() {
    lockedImage->setActive(false);
    gunPrice->setActive(false);
    // Entries 0 to 2 of details are the bars; entry 3 is the price text, shown only for a locked
    // gun.
    engine::at(details, 3)->setActive(false);
    isLocked = false;
    const std::string key = keys::unlockGun(gunNumber());
    engine::Log::debug(key);
    // Ownership is read back from storage, where unlockFunction() writes 1; any value other than 0
    // counts as unlocked.
    if (StoredSettings::getInt(key) == 0) {
        lockedImage->setActive(true);
        gunPrice->setActive(true);
        engine::at(details, 3)->setActive(true);
        isLocked = true;
    }
}

void TruckSelectionScript::setGunDetails() {
    const auto& table = gunTable();
    const bool inTable = selectedGun >= 0 && selectedGun < static_cast<int>(table.size());
    if (inTable) {
        const GunRow& row = table[static_cast<std::size_t>(selectedGun)];
        for (int i = 0; i < 3; ++i) {
            engine::Transform& bar = engine::at(details, i)->transform();
            // The whole scale is read and written back so that y and z keep their values. Index 3,
            // for example, gives x scales of 0.5, 0.65 and 0.7.
            glm::vec3 s = bar.localScale();
            s.x = row.bars[i];
            bar.setLocalScale(s);
        }
    }
    if (auto* price = engine::at(details, 3)->getComponent<engine::Text3D>())
        price->setText(inTable ? table[static_cast<std::size_t>(selectedGun)].priceText : "0");
}

// ---- taps ----

void TruckSelectionScript::buttonFunctions(engine::Ref<SceneObject> hitObject) {
    SceneObject* target = hitObject.get();
    if (!target) return;
    if (target == backButton.get()) {
        playClick();
        engine::SceneManager::load("Level Selection");
    } else if (target == selectButton.get()) {
        playClick();
        // A locked gun goes to the purchase path first. If gun 4 is recommended, an owned gun 3
        // brings up the recommendation, while gun 4 or a higher one starts at once.
        if (isLocked) showDialogs();
        else if (gunNumber() < engine::at(gunsForLevel, GameConstants::levelNo)) showRecommendGunDialog();
        else startGame();
    } else if (target == gunPrice.get()) {
        priceButtonClicked();
    } else if (target == leftButton.get()) {
        playClick();
        // The arrow is hidden on the first gun; a call by name there changes nothing.
        if (selectedGun > 0) showGun(selectedGun - 1);
    } else if (target == rightButton.get()) {
        playClick();
        // Mirrors the left arrow's guard: on the last gun the click sounds but the selection
        // stays.
        if (gunNumber() < static_cast<long long>(guns.size())) showGun(selectedGun + 1);
    }
}

void TruckSelectionScript::startGame() {
    // gunNumber() can be wider than int, so it is capped before the cast. Truck receives the gun's
    // number, whereas gunIndex below receives its index.
    StoredSettings::setInt(keys::Truck, static_cast<int>(std::min<long long>(gunNumber(), std::numeric_limits<int>::max())));
    const int level = StoredSettings::getInt(keys::Level);
    // Any level other than 0 opens the same scene, "Level_1", and is told apart by levelNo: stored
    // level 3 gives levelNo 2, and stored level 12 leaves levelNo as it was.
    if (level != 0) {
        GameConstants::gunIndex = selectedGun;
        // The gameplay scene reads its level from levelNo; keep it in step with the stored level.
        if (level >= 1 && level <= 10) GameConstants::levelNo = level - 1;
        engine::SceneManager::load("Level_1");
    } else {
        // The level is 0 in this branch, so the name comes out as "Level_0".
        engine::SceneManager::load("Level_" + std::to_string(level));
    }
}

void TruckSelectionScript::priceButtonClicked() {
    playClick();
    // No lock test is needed for a tap, since setLocks() hides the price of an unlocked gun.
    showDialogs();
}

// ---- dialogs ----

void TruckSelectionScript::openDialog(SceneObject& dialog) {
    // The target is an absolute height, so opening a dialog that is already open leaves it in
    // place.
    engine::Tween::moveTo(&dialog, {{"y", dialogOpenY},
                                    {"easeType", engine::EaseType::EaseOutBack},
                                    {"loopType", engine::LoopType::None},
                                    {"time", dialogTweenSeconds}});
}

void TruckSelectionScript::closeDialog(SceneObject& dialog) {
    // This move is relative, unlike the one in openDialog(): where the dialog ends depends on
    // where it stands when the call comes. From fully open it ends at dialogOpenY plus
    // dialogCloseBy.
    engine::Tween::moveBy(&dialog, {{"y", dialogCloseBy},
                                    {"easeType", engine::EaseType::EaseInBack},
                                    {"loopType", engine::LoopType::None},
                                    {"time", dialogTweenSeconds}});
}

void TruckSelectionScript::showDialogs() {
    // A locked gun that is not for sale also fails this test and gets the cash dialog, whatever
    // the balance.
    if (canUnlock(selectedGun, StoredSettings::getInt(keys::TotalEarning))) openDialog(*unlockDialog);
    else openDialog(*cashDialog);
}

void TruckSelectionScript::unlockFunction() {
    const int balance = StoredSettings::getInt(keys::TotalEarning);
    const std::string key = keys::unlockGun(gunNumber());
    // A second "yes" on a dialog still closing would pay again for a gun already owned.
    const bool owned = StoredSettings::getInt(key) == 1;
    // The balance is tested again here because this method can be called by name, without the
    // dialog's earlier check.
    if (!owned && canUnlock(selectedGun, balance)) {
        // With 5000 in hand and index 3 the price of 4000 leaves 1000. Since the balance must
        // exceed the price, at least 1 remains.
        StoredSettings::setInt(keys::TotalEarning, balance - gunTable()[static_cast<std::size_t>(selectedGun)].price);
        StoredSettings::setInt(key, 1);
        // Cleared at once so that a select handled before the next setLocks() already sees the gun
        // as unlocked.
        isLocked = false;
    }
    showCash();
    engine::at(details, 3)->setActive(false);
}

void TruckSelectionScript::UnlockButtonClicked(engine::Ref<SceneObject> sender) {
    SceneObject* s = sender.get();
    if (!s) return;
    if (s == unlockDialogYesButton.get()) {
        // Has to run before the text is set, so that the total read from storage includes the
        // payment.
        unlockFunction();
        totalEarningTxt->getComponent<engine::Text3D>()->setText(
            " " + std::to_string(StoredSettings::getInt(keys::TotalEarning)) + " $");
        closeDialog(*unlockDialog);
    } else if (s == unlockDialogNoButton.get()) {
        closeDialog(*unlockDialog);
    }
}

void TruckSelectionScript::CashDialogButtonClicked(engine::Ref<SceneObject> sender) {
    // The first test rejects an empty sender, which would otherwise equal an empty button
    // reference.
    if (sender.get() && sender.get() == cashDialogButton.get()) closeDialog(*cashDialog);
}

void TruckSelectionScript::showRecommendGunDialog() {
    // Uses the same list and index as the comparison in buttonFunctions(), so the number shown is
    // the one the choice was measured against.
    recommendationDialogText->setText(std::to_string(engine::at(gunsForLevel, GameConstants::levelNo)));
    openDialog(*recommendationDialog);
}

void TruckSelectionScript::recommendationDialogButtonClicked(engine::Ref<SceneObject> sender) {
    SceneObject* s = sender.get();
    if (!s) return;
    // Playing anyway starts the game exactly as a direct select does, free mode included.
    if (s == recommendationDialogYesButton.get()) startGame();
    else if (s == recommendationDialogNoButton.get()) closeDialog(*recommendationDialog);
}

void TruckSelectionScript::hit2Functions(engine::Ref<SceneObject> /*hitObject*/) {}

void TruckSelectionScript::onAppQuit() { engine::Log::debug("gun selection: application quit"); }

// ---- helpers ----

void TruckSelectionScript::playClick() {
    // Clicks are optional: without a source the caller's action goes ahead in silence.
    if (engine::AudioSource* s = clickSource.get()) s->playOneShot(clickSound);
}

void TruckSelectionScript::showCash() {
    totalEarningTxt->getComponent<engine::Text3D>()->setText(
        std::to_string(StoredSettings::getInt(keys::TotalEarning)) + "$");
}

void TruckSelectionScript::showGun(int index) {
    // The old gun is hidden before selectedGun changes, as its index is lost afterwards. When
    // index equals the current selection, as in onReady(), the gun is hidden and shown again. The
    // caller must pass an index within guns.
    if (SceneObject* shown = engine::at(guns, selectedGun).get()) shown->setActive(false);
    selectedGun = index;
    engine::at(guns, selectedGun)->setActive(true);
    gunName->setText("Gun " + std::to_string(gunNumber()));
}

// ---- registration ----

void TruckSelectionScript::fields(engine::FieldVisitor& v) {
    FIELD(v, HudCamera);
    FIELD(v, leftButton);
    FIELD(v, rightButton);
    FIELD(v, backButton);
    FIELD(v, selectButton);
    FIELD(v, totalEarningTxt);
    FIELD(v, lockedImage);
    FIELD(v, cashDialog);
    FIELD(v, cashDialogButton);
    FIELD(v, unlockDialog);
    FIELD(v, unlockDialogYesButton);
    FIELD(v, unlockDialogNoButton);
    FIELD(v, isLocked);
    FIELD(v, gunName);
    FIELD(v, gunParent);
    FIELD(v, guns);
    FIELD(v, details);
    FIELD(v, gunPrice);
    FIELD(v, selectedGun);
    FIELD(v, clickSound);
    FIELD(v, clickSource);
    FIELD(v, hit);
    FIELD(v, myRay);
    FIELD(v, gunsForLevel);
    FIELD(v, recommendationDialog);
    FIELD(v, recommendationDialogYesButton);
    FIELD(v, recommendationDialogNoButton);
    FIELD(v, recommendationDialogText);
}

void TruckSelectionScript::methods(engine::MethodTable<TruckSelectionScript>& t) {
    // Operations listed here can be called by name as well as from onFrame(), which is why the
    // handlers check their own arguments.
    METHOD(t, buttonFunctions);
    METHOD(t, enableLeftRightButton);
    METHOD(t, setLocks);
    METHOD(t, setGunDetails);
    METHOD(t, priceButtonClicked);
    METHOD(t, showDialogs);
    METHOD(t, unlockFunction);
    METHOD(t, UnlockButtonClicked);
    METHOD(t, CashDialogButtonClicked);
    METHOD(t, showRecommendGunDialog);
    METHOD(t, recommendationDialogButtonClicked);
    METHOD(t, hit2Functions);
}

} // namespace game
