/*
 * Builds the result screen from one stored outcome string and then handles the ways out of it.
 * onReady picks the branch for that outcome, updates the stored progress on a victory, and hands
 * the chosen message to typeText, which reveals it over the following frames. Restart, Next and
 * MainMenu share one path: the leaving_ latch lets the first call through, LoadingDelay loads the
 * next scene after its wait, and leaveAdverts changes the banners meanwhile. The stored level
 * links this screen to the next scene, so Next writes it before the load begins.
 */
#include "game/screens/GameOverScript.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/services/ConfigFile.h"
#include "engine/services/Os.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/screens/ScreenAds.h"

#include <limits>

namespace game {

// Static, so the value outlives any one visit to this screen; onFrame and rewardVideoChecker only
// read it.
bool GameOverScript::IsRewardVideoPanel = false;

using engine::StoredSettings;

void GameOverScript::fields(engine::FieldVisitor& v) {
    FIELD(v, crash);
    FIELD(v, timeUp);
    FIELD(v, levelComplete);
    FIELD(v, restartButton);
    FIELD(v, mainMenuButton);
    FIELD(v, nextButton);
    FIELD(v, loading);
    FIELD(v, earningTxt);
    FIELD(v, dialog);
    FIELD(v, dialogYesButton);
    FIELD(v, dialogNoButton);
    FIELD(v, levelCompleteClip);
    FIELD(v, gameOverClip);
    FIELD(v, click);
    FIELD(v, mAudioSource1);
    FIELD(v, mAudioSource2);
    FIELD(v, effectAudioSource);
    FIELD(v, hit);
    FIELD(v, myRay);
    FIELD(v, LevelCompleteObject);
    FIELD(v, icon);
    FIELD(v, Native);
}

void GameOverScript::methods(engine::MethodTable<GameOverScript>& t) {
    METHOD(t, Restart);
    METHOD(t, Next);
    METHOD(t, MainMenu);
    METHOD(t, RateUsYes);
    METHOD(t, RateUsNo);
    METHOD(t, playSoundEffect);
    METHOD(t, ShowIntrestial);
    METHOD(t, rewardVideoChecker);
    METHOD(t, buttonFunctions);
    ROUTINE(t, typeText);
    ROUTINE(t, LoadingDelay);
}

void GameOverScript::registerStatics(engine::TypeRegistry& registry) {
    STATIC_FIELD(registry, GameOverScript, IsRewardVideoPanel);
}

namespace {

/// Adds an audio source to `object` that plays `clip` once.
engine::AudioSource* playOnNewSource(engine::SceneObject& object, engine::Ref<engine::AudioClipAsset> clip) {
    // Each call adds a separate source, so the result clip does not replace the clip of a source
    // already on the object. A failed add gives null, which the callers store as an empty
    // reference.
    auto* source = object.addComponent<engine::AudioSource>();
    if (!source) return nullptr;
    source->playOnAwake = false;
    source->clip = clip;
    source->play();
    return source;
}

/// The store-listing address from the product settings file; empty when it cannot be read.
std::string storeListingAddress() {
    // Both failures, no file found and a file that cannot be opened, come back as an empty string,
    // which is the one case RateUsYes has to test.
    const std::string file = engine::Resources::findFile("settings.json");
    if (file.empty()) {
        engine::Log::warn("rate us: no settings.json among the resource roots");
        return {};
    }
    std::string error;
    auto config = engine::ConfigFile::open(file, error);
    if (!config) return {};
    return config->getString("links.storePage");
}

} // namespace

void GameOverScript::onReady() {
    // The typed message and the loading delay both wait in game time. If the level ended with time
    // stopped, neither would ever finish without this reset.
    engine::Time::setTimeScale(1.0f);
    // Silences the source that came with the object. This has to happen before playOnNewSource
    // adds another one, so that the lookup cannot find the new source instead.
    if (auto* own = sceneObject().getComponent<engine::AudioSource>()) own->stop();

    // An outcome other than the three below changes no panel and leaves the message empty; the
    // buttons and ads are still set up.
    const std::string outcome = StoredSettings::getString(keys::GameOver);
    engine::Log::debug("result screen: outcome \"" + outcome + "\"");

    std::string message;
    if (outcome == keys::TimeUp) {
        mAudioSource1 = engine::Ref<engine::AudioSource>(playOnNewSource(sceneObject(), gameOverClip));
        timeUp->setActive(true);
        LevelCompleteObject->setActive(false);
        nextButton->setActive(false);
        message = "You Have Failed To Kill All The Enemies";
    } else if (outcome == keys::Crash) {
        mAudioSource1 = engine::Ref<engine::AudioSource>(playOnNewSource(sceneObject(), gameOverClip));
        LevelCompleteObject->setActive(false);
        crash->setActive(true);
        nextButton->setActive(false);
        message = "You Failed To Survive.\nBetter Luck Next Time";
    } else if (outcome == keys::LevelComplete) {
        // The level just played, 1-based. A stored 0 can never equal the unlocked level, which
        // starts at 1, so such a win opens nothing.
        const int level = StoredSettings::getInt(keys::Level);
        // Unset means level 1 (only the level selection stores the first value; a career begun from
        // the modes never passes it). Only a win at the highest unlocked level opens a new one, and
        // never past level 10.
        const int unlocked = StoredSettings::getInt(keys::UnlockedLevel, 1);
        // A win at level 4 with 4 unlocked stores 5; replaying level 2 with 4 unlocked changes
        // nothing. With 9 unlocked a win at 9 stores 10, and from then on the first test fails.
        if (unlocked <= 9 && unlocked == level) StoredSettings::setInt(keys::UnlockedLevel, unlocked + 1);

        mAudioSource2 = engine::Ref<engine::AudioSource>(playOnNewSource(sceneObject(), levelCompleteClip));

        // The stored count comes from a file: one already at the largest int stays there.
        const int played = StoredSettings::getInt(keys::GamePlayCount);
        const int wins = played < std::numeric_limits<int>::max() ? played + 1 : played;
        // Only the victory branch raises this count, so failures bring the rate-us offer no
        // nearer. It is stored before the test below, which uses the new value: wins 1 and 2 offer
        // nothing, 3 does, 4 does not, 5 does again.
        StoredSettings::setInt(keys::GamePlayCount, wins);
        // The rate-us offer comes on the 3rd, 5th, 7th ... win until the player accepts it.
        if (wins % 2 == 1 && wins >= 3 && StoredSettings::getInt(keys::RateUs) == 0)
            engine::Tween::moveTo(dialog.operator->(), {{"y", 0},
                                                        {"easeType", engine::EaseType::EaseOutBack},
                                                        {"loopType", engine::LoopType::None},
                                                        {"time", 1}});

        // Levels 1 to 9 (and free mode) show the whole victory group; level 10 hides its child 2 and
        // has no Next, being the last career level.
        if (level <= 9) levelComplete->setActive(true);
        // Runs separately from the test above; a stored level over 10 would match neither and
        // leave the group as the scene has it.
        if (level == 10) {
            levelComplete->setActive(true);
            if (engine::SceneObject* third = levelComplete->child(2)) third->setActive(false);
            nextButton->setActive(false);
        }
        LevelCompleteObject->setActive(true);
        message = "You Are Victorious.";
    }

    // The text component may be missing even when the object exists. typeText checks the reference
    // on each pass, so it then runs to its end without showing anything.
    if (engine::SceneObject* text = earningTxt.get())
        startRoutine(typeText(engine::Ref<engine::Text3D>(text->getComponent<engine::Text3D>()), message, 0));
    else
        engine::Log::warn("result screen: no earningTxt for the message");

    showCanvasButtons(true);

    // Old banners are hidden first, so that only banner 2 is requested for this screen;
    // leaveAdverts makes the same change back to banner 0 on the way out.
    if (ScreenAds::instanceExists()) {
        ScreenAds::hideAllBanners();
        ScreenAds::showBanner(2);
        ScreenAds::showInterstitial(2);
    }
}

void GameOverScript::onFrame() {
    // This only hides the two ad views. Clearing the flag does not bring them back here;
    // rewardVideoChecker does that.
    if (IsRewardVideoPanel) {
        if (engine::SceneObject* o = icon.get()) o->setActive(false);
        if (engine::SceneObject* o = Native.get()) o->setActive(false);
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    myRay = camera->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
    hit = engine::RaycastHit{}; // a miss leaves nothing from an earlier frame
    // The ray is cast every frame, button or not, so hit and myRay stay current; the release only
    // decides whether the tap handler runs. The far clip distance keeps objects beyond the
    // camera's view from counting as hits.
    if (engine::Physics::raycast(myRay, hit, camera->farClip) && engine::Input::getMouseButtonUp(0))
        buttonFunctions(hit.object);
}

namespace {
/// The screen's own "Canvas": a top-level object of the loaded scene first, because the persistent
/// managers carry canvases of that name too (the rewarded-video panel's among them), and a plain name
/// search reaches those first.
engine::SceneObject* screenCanvas() {
    for (engine::SceneObject* root : engine::SceneManager::active().roots())
        if (root && !root->isDestroyed() && root->name == "Canvas") return root;
    return engine::SceneObject::findIncludingInactive("Canvas");
}
} // namespace

// Relies on the scene layout: the buttons must sit under the first child of the canvas. Reordering
// the canvas children would make this switch a different object.
void GameOverScript::showCanvasButtons(bool show) {
    engine::SceneObject* canvas = screenCanvas();
    engine::SceneObject* buttons = canvas ? canvas->child(0) : nullptr;
    if (!buttons) {
        engine::Log::warn("result screen: no \"Canvas\" with a child 0 for the buttons");
        return;
    }
    buttons->setActive(show);
}

void GameOverScript::leaveAdverts() {
    if (!ScreenAds::instanceExists()) return;
    ScreenAds::hideAllBanners();
    ScreenAds::showBanner(0);
}

void GameOverScript::Restart() {
    // Without this latch a second tap during the delay would start another LoadingDelay and load a
    // scene twice. Nothing here clears it, so the first choice stands for the life of this
    // component.
    if (leaving_) return;
    leaving_ = true;
    showCanvasButtons(false);
    if (engine::SceneObject* o = loading.get()) o->setActive(true);
    std::string scene = "Level_0";
    // Stored level 0 goes back to Level_0 with the shot counter untouched; any other value clears
    // bulletShot and reloads Level_1, which serves all numbered levels.
    if (StoredSettings::getInt(keys::Level) != 0) {
        GameConstants::bulletShot = 0;
        scene = "Level_1";
    }
    startRoutine(LoadingDelay(scene));
    leaveAdverts();
}

void GameOverScript::Next() {
    if (leaving_) return;
    leaving_ = true;
    showCanvasButtons(false);
    const int level = StoredSettings::getInt(keys::Level);
    // From level 4 this stores 5 and sets levelNo to 4, because the stored level counts from 1 and
    // the shared index from 0. Level 10 has no successor, so it leads to the level selection with
    // the stored level unchanged.
    if (level <= 9) {
        if (engine::SceneObject* o = loading.get()) o->setActive(true);
        StoredSettings::setInt(keys::Level, level + 1);
        // The shared level index follows the stored level, so the two never drift apart.
        GameConstants::levelNo = level;
        startRoutine(LoadingDelay("Level_1"));
    } else if (level == 10) {
        startRoutine(LoadingDelay("Level Selection"));
    }
    leaveAdverts();
}

// Leaves the canvas buttons visible, unlike Restart and Next, so during the wait only leaving_
// stops further taps from having an effect.
void GameOverScript::MainMenu() {
    if (leaving_) return;
    leaving_ = true;
    startRoutine(LoadingDelay("Main Menu"));
    leaveAdverts();
}

void GameOverScript::RateUsYes() {
    dialog->setActive(false);
    // The acceptance is stored and saved before the address is looked up, so the offer does not
    // return even when no store page can be opened.
    StoredSettings::setInt(keys::RateUs, 1);
    StoredSettings::save();
    const std::string address = storeListingAddress();
    if (address.empty()) {
        engine::Log::warn("rate us: no store listing address (links.storePage)");
        return;
    }
    engine::Os::openUrl(address);
}

// Leaves the RateUs key alone, so the offer returns on a later odd-numbered win.
void GameOverScript::RateUsNo() {
    engine::Tween::moveTo(dialog.operator->(), {{"y", -5},
                                                {"easeType", engine::EaseType::EaseInBack},
                                                {"loopType", engine::LoopType::None},
                                                {"time", 1}});
}

void GameOverScript::playSoundEffect(engine::Ref<engine::AudioClipAsset> clip) { effectAudioSource->playOneShot(clip); }

void GameOverScript::ShowIntrestial(int index) {
    if (ScreenAds::instanceExists()) ScreenAds::showInterstitial(index);
}

// Sets both views in either direction, so calling it after the flag changes is what shows them
// again once the panel has closed.
void GameOverScript::rewardVideoChecker() {
    icon->setActive(!IsRewardVideoPanel);
    Native->setActive(!IsRewardVideoPanel);
}

void GameOverScript::buttonFunctions(engine::Ref<engine::SceneObject> /*hitObject*/) {
    effectAudioSource->playOneShot(click);
}

// The text is taken by value because the routine outlives the call that started it. For the 19
// characters of "You Are Victorious." the index runs from 0 to 19, which makes 20 waits of 0.1 s,
// about 2 s. The first pass shows an empty string and so clears any text left in the label.
engine::Routine GameOverScript::typeText(engine::Ref<engine::Text3D> textMesh, std::string text, int currentIndex) {
    // A negative start would turn into a huge unsigned length below and show the whole text at
    // once.
    int index = std::max(0, currentIndex);
    for (;;) {
        // Looked up again on each pass, since the label can be destroyed during a wait.
        if (engine::Text3D* t = textMesh.get())
            t->text = text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(index), text.size()));
        co_await engine::waitSeconds(typeStepSeconds);
        if (static_cast<std::size_t>(index) >= text.size()) co_return;
        ++index;
    }
}

// The name is held by value across the wait; Restart passes a local string that is gone long
// before the load.
engine::Routine GameOverScript::LoadingDelay(std::string SceneName) {
    if (engine::SceneObject* o = loading.get()) o->setActive(true);
    co_await engine::waitSeconds(loadingDelaySeconds);
    engine::SceneManager::load(SceneName);
}

} // namespace game
