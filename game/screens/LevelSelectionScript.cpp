/*
 * Lets the player choose a level and carries that choice into the gameplay scene. There are two
 * ways in: onFrame casts a ray for taps on scene objects and passes hits to myBtnUpFunctions,
 * while levelSelect and Select take the choice by direct call. Both set levelNum and the stored
 * level, and both start play through startLevel after comparing levelNum with unlockLevelNum. That
 * second number is only a copy of the stored count, renewed every frame, so changes to the
 * unlocked levels must go through the stored settings.
 */
#include "game/screens/LevelSelectionScript.h"

#include "game/core/LevelObjectives.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "game/ads/Video_Handler.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/screens/ScreenAds.h"

#include <algorithm>

namespace game {

using engine::StoredSettings;

engine::Ref<LevelSelectionScript> LevelSelectionScript::Instance;

void LevelSelectionScript::fields(engine::FieldVisitor& v) {
    FIELD(v, imagesObj);
    FIELD(v, LevelImages);
    FIELD(v, leftBtn);
    FIELD(v, rightBtn);
    FIELD(v, driveBtn);
    FIELD(v, lockDialog);
    FIELD(v, lockDialogOkButton);
    FIELD(v, loadingImage);
    FIELD(v, clickSound);
    FIELD(v, clickSource);
    FIELD(v, text);
    FIELD(v, texts);
    FIELD(v, touchRect);
    FIELD(v, levelNum);
    FIELD(v, unlockLevelNum);
    FIELD(v, hit);
    FIELD(v, myRay);
    FIELD(v, SkipButton);
}

void LevelSelectionScript::methods(engine::MethodTable<LevelSelectionScript>& t) {
    METHOD(t, myBtnUpFunctions);
    METHOD(t, levelSelect);
    METHOD(t, Select);
    METHOD(t, Back);
    METHOD(t, SkipLevel);
    METHOD(t, LevelReward);
    METHOD(t, unlockLevels);
    METHOD(t, setBulletCounts);
    METHOD(t, onScreenTouchObjectTranslateFunction);
    METHOD(t, isInBounds);
}

void LevelSelectionScript::registerStatics(engine::TypeRegistry& registry) {
    STATIC_FIELD(registry, LevelSelectionScript, Instance);
}

const std::vector<std::string>& LevelSelectionScript::objectiveTexts() { return levelObjectiveTexts(); }

void LevelSelectionScript::onCreate() { engine::publishInstance(this); }

// A stored 0 counts as not yet set and becomes 1, so the first level is always open. Because
// onFrame repeats this, a count raised by LevelReward reaches the play button on the next frame
// without further notice.
void LevelSelectionScript::refreshUnlocked() {
    if (StoredSettings::getInt(keys::UnlockedLevel) == 0) StoredSettings::setInt(keys::UnlockedLevel, 1);
    unlockLevelNum = StoredSettings::getInt(keys::UnlockedLevel);
}

void LevelSelectionScript::onReady() {
    // The skip button is for a ready rewarded video, and only when there is a level left to skip to.
    const bool skipUseful = StoredSettings::getInt(keys::Level) != levelCount &&
                            StoredSettings::getInt(keys::UnlockedLevel) != levelCount;
    const bool showSkip = ScreenAds::rewardedAvailable(skipPlacement) && skipUseful;
    if (engine::SceneObject* skip = SkipButton.get()) skip->setActive(showSkip);

    refreshUnlocked();
    // Replaces whatever source the field held before, so the click sound has a source of its own.
    clickSource = engine::Ref<engine::AudioSource>(sceneObject().addComponent<engine::AudioSource>());
    if (engine::AudioSource* s = clickSource.get()) s->playOnAwake = false;

    texts = objectiveTexts();
    // Entry 0 belongs to level 1, the default of levelNum, so the text fits the choice before any
    // card is tapped. The list must be filled first and must not be empty.
    if (engine::Text3D* t = text.get()) t->text = texts[0];
    else engine::Log::warn("level selection: no objective text");

    // Needs refreshUnlocked to have run; with the initial count of 0 it would open no card at all.
    unlockLevels(unlockLevelNum);
}

void LevelSelectionScript::onFrame() {
    // Comes before the tap handling, so that the lock test for the play button uses the current
    // count.
    refreshUnlocked();

    if (engine::Camera* camera = engine::Camera::main()) {
        myRay = camera->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
        hit = engine::RaycastHit{}; // a miss leaves nothing from an earlier frame
        if (engine::Physics::raycast(myRay, hit, camera->farClip) && engine::Input::getMouseButtonUp(0))
            myBtnUpFunctions(hit.object);
    }

    engine::SceneObject* strip = imagesObj.get();
    if (!strip) return;
    const float x = strip->transform().position().x;
    // A strip dragged to x 9 eases back to 0 and one at -90 eases to -76; from -84 to 8 it stays
    // where it is. The targets lie 8 units inside the limits, so the strip comes to rest within
    // them.
    if (x > stripMaxX || x < stripMinX)
        engine::Tween::moveTo(strip, {{"x", x > stripMaxX ? stripBackFromMax : stripBackFromMin},
                                      {"easeType", engine::EaseType::EaseOutBack},
                                      {"loopType", engine::LoopType::None},
                                      {"time", 1}});
}

// Gives the 0-based position, or -1 for an object that is not a card. The null test matters
// because an empty slot in LevelImages also yields null and would otherwise match.
int LevelSelectionScript::cardIndexOf(const engine::SceneObject* object) const {
    if (!object) return -1;
    for (std::size_t i = 0; i < LevelImages.size(); ++i)
        if (LevelImages[i].get() == object) return static_cast<int>(i);
    return -1;
}

void LevelSelectionScript::playClick() {
    if (engine::AudioSource* s = clickSource.get()) {
        s->clip = clickSound;
        s->play();
    }
}

namespace {
/// Puts the sprite at `path` on `object`'s drawer; a sprite that cannot be loaded keeps the old one
/// (the loader has logged it), so the card stays visible and tappable.
void showSprite(engine::SceneObject* object, const std::string& path) {
    if (!object) return;
    auto* drawer = object->getComponent<engine::SpriteDrawer>();
    if (!drawer) return;
    engine::Ref<engine::Sprite> sprite = engine::Resources::load<engine::Sprite>(path);
    if (sprite.exists()) drawer->sprite = sprite;
}
} // namespace

void LevelSelectionScript::myBtnUpFunctions(engine::Ref<engine::SceneObject> hitObject) {
    engine::SceneObject* target = hitObject.get();
    // Unset button references also yield null, so without this exit a null target would match them
    // below and their actions would run.
    if (!target) return;

    const int card = cardIndexOf(target);
    // Card index 3 chooses level 4: sprite "2D/LevelSelection/Levels/4", stored level 4, objective
    // text 3. A locked card can be chosen too; it only gets the locked preview, and the lock
    // itself is enforced at the play button.
    if (card >= 0) {
        playClick();
        levelNum = card + 1;
        showSprite(target, "2D/LevelSelection/Levels/" + std::to_string(levelNum));
        StoredSettings::setInt(keys::Level, levelNum);
        if (engine::Text3D* t = text.get()) t->text = engine::at(texts, card);
        showSprite(engine::SceneObject::find("LevelImage"),
                   levelNum <= unlockLevelNum ? "2D/LevelSelection/images/level-" + std::to_string(levelNum)
                                              : "2D/LevelSelection/images/level-imge-LOCKED");
    }
    // The arrows only swap their own visibility here and do not move the strip.
    if (target == leftBtn.get()) {
        leftBtn->setActive(false);
        rightBtn->setActive(true);
    }
    if (target == rightBtn.get()) {
        rightBtn->setActive(false);
        leftBtn->setActive(true);
    }
    if (target == driveBtn.get()) {
        playClick();
        // With 3 levels unlocked, choosing 5 brings in the lock dialog, while choosing 3 starts
        // the level.
        if (unlockLevelNum < levelNum)
            engine::Tween::moveTo(lockDialog.operator->(), {{"y", 0},
                                                           {"easeType", engine::EaseType::EaseInBack},
                                                           {"loopType", engine::LoopType::None},
                                                           {"time", 1}});
        else
            startLevel();
    }
    if (target == lockDialogOkButton.get())
        engine::Tween::moveTo(lockDialog.operator->(), {{"y", -5},
                                                       {"easeType", engine::EaseType::EaseOutBack},
                                                       {"loopType", engine::LoopType::None},
                                                       {"time", 1}});
}

// Makes no lock check of its own, so callers must have compared levelNum with unlockLevelNum.
// Everything is written before the load because the gameplay scene is to find the choice in place;
// level 7 is stored as 7 and shared as index 6.
void LevelSelectionScript::startLevel() {
    if (engine::SceneObject* o = loadingImage.get()) o->setActive(true);
    // The stored level and the shared level index always name the same level.
    StoredSettings::setInt(keys::Level, levelNum);
    GameConstants::levelNo = levelNum - 1;
    engine::SceneManager::load("Level_1");
}

// Takes a 0-based card index, so 3 chooses level 4. A bad index is refused before anything
// changes. Unlike a card tap, this leaves the objective text and the preview as they are.
void LevelSelectionScript::levelSelect(int level) {
    if (level < 0 || level >= static_cast<int>(LevelImages.size())) {
        engine::Log::warn(engine::str("level selection: no card ", level));
        return;
    }
    levelNum = level + 1;
    StoredSettings::setInt(keys::Level, level + 1);
    // The chosen card's button is switched off to mark the choice and all the others are switched
    // on, locked ones included; Select is what keeps a locked level from starting.
    for (std::size_t i = 0; i < LevelImages.size(); ++i)
        if (engine::SceneObject* card = LevelImages[i].get())
            if (auto* button = card->getComponent<engine::UiButton>())
                button->interactable = static_cast<int>(i) != level;
}

void LevelSelectionScript::Select() {
    playClick();
    // For a locked level only the click is heard; the lock dialog belongs to the tap route.
    if (unlockLevelNum >= levelNum) startLevel();
}

void LevelSelectionScript::Back() {
    playClick();
    engine::SceneManager::load("Main Menu");
}

void LevelSelectionScript::SkipLevel() {
    // A completed video of the level-skip kind comes back as LevelReward.
    Video_Handler* videos = Video_Handler::Instance.get();
    if (!videos) {
        engine::Log::info("level selection: no rewarded-video handler for the level skip");
        return;
    }
    // The kind is set before the request, so the handler already knows which reward the video is
    // for.
    videos->Rwd_Value = Video_Handler::LevelSkipKind;
    videos->Check_Rewarded(Video_Handler::LevelSkipPrompt);
}

void LevelSelectionScript::LevelReward() {
    // Raises the count by one up to 10: 9 becomes 10, and 10 stays. An unset count passes the test
    // and is then read as 1, giving 2. Saving at once keeps the earned level if the game is
    // closed.
    if (StoredSettings::getInt(keys::UnlockedLevel) <= 9) {
        StoredSettings::setInt(keys::UnlockedLevel, StoredSettings::getInt(keys::UnlockedLevel, 1) + 1);
        StoredSettings::save();
    }
    const int unlocked = StoredSettings::getInt(keys::UnlockedLevel);
    // Opens the card right away; unlockLevelNum itself follows at the next onFrame.
    unlockLevels(unlocked);
    engine::Log::debug(engine::str("level selection: unlocked levels ", unlocked));
}

// Only opens cards and never locks one, so those past the count keep the state they had. The clamp
// keeps a stored count larger than the list from reading past its end, and a negative one opens
// nothing.
void LevelSelectionScript::unlockLevels(int num) {
    const int n = std::clamp(num, 0, static_cast<int>(LevelImages.size()));
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* card = LevelImages[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        if (engine::SceneObject* lockIcon = card->child(0)) lockIcon->setActive(false);
        if (auto* button = card->getComponent<engine::UiButton>()) button->interactable = true;
    }
}

void LevelSelectionScript::setBulletCounts(int level) {
    // Shots allowed per level; any other index gets the generous default of the last column.
    static constexpr int shots[levelCount] = {10, 12, 12, 8, 10, 12, 15, 15, 18, 18};
    // The index counts from 0: 0 gives 10 shots and 9 gives 18, while -1 or 10 falls back to 20.
    // If levelCount grows, the table needs new entries, since missing ones would be 0 shots.
    GameConstants::bulletCountForLevel = (level >= 0 && level < levelCount) ? shots[level] : 20;
}

// Touch positions count y upwards from the bottom, touchRect downwards from the top, hence the
// flip: on a screen 1080 high, a touch at y 100 is tested at 980.
bool LevelSelectionScript::isInBounds(float x, float y) {
    return touchRect.contains(glm::vec2(x, static_cast<float>(engine::Screen::height()) - y));
}

void LevelSelectionScript::onScreenTouchObjectTranslateFunction(engine::Ref<engine::SceneObject> targetObj) {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::getTouch(0);
    // Only the first finger counts, and only while it moves inside the swipe area.
    if (touch.phase != engine::TouchPhase::Moved || !isInBounds(touch.position.x, touch.position.y)) return;
    const float dx = touch.deltaPosition.x;
    engine::SceneObject* target = targetObj.operator->();
    // One pixel of swipe moves the strip 0.01 units, so 15 pixels in a frame give 0.15.
    target->transform().translate(glm::vec3(dx * 0.01f, 0, 0));
    // A fast swipe throws the strip a further 10 units, easing out.
    if (dx > 20 || dx < -20) {
        // Measured after the move above, so the throw adds to it: 30 pixels give 0.3 and then 10
        // more. Exactly 20 does not throw. The strip's limits are not applied here; onFrame brings
        // it back when it passes them.
        const float x = target->transform().position().x + (dx > 20 ? 10.0f : -10.0f);
        engine::Tween::moveTo(target, {{"x", x},
                                       {"easeType", engine::EaseType::EaseOutBack},
                                       {"loopType", engine::LoopType::None},
                                       {"time", 1}});
    }
}

} // namespace game
