/*
 * Handles the main menu's set-up and its button calls, which reach the class by the names
 * registered in methods(). Ad requests here are made only after liveAds() returns an instance;
 * banners go on to BannerAdManager and interstitials to the mediation itself. exit() and
 * ExitPanelClosed() work as a pair: the first asks for the exit banner, the second clears the
 * banners and brings the menu's back. The static isPrivacyPanel links the privacy panel's buttons
 * to exit(), which does nothing while it is set.
 */
#include "game/screens/MainMenuScript.h"

#include "engine/app/AppServices.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/services/Os.h"
#include "engine/storage/StoredSettings.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/LiveAds.h"
#include "game/ads/Rwd_PopUps.h"
#include "game/core/StoredKeys.h"

namespace game {

engine::Ref<MainMenuScript> MainMenuScript::Instance;
bool MainMenuScript::isPrivacyPanel = false;

namespace {
void designEvent(const char* name) {
    // Without a current set of services the event is dropped silently, so callers need no check of
    // their own.
    if (engine::Services* services = engine::AppServices::current()) services->analytics.designEvent(name);
}

/// Banners go through the persistent banner manager, which keeps one banner view per placement.
void showBanner(int placement) {
    if (BannerAdManager* banners = BannerAdManager::Instance.get())
        banners->ShowBanner(placement);
    else
        engine::Log::info(engine::str("main menu: no banner manager for the banner of placement ", placement));
}
} // namespace

void MainMenuScript::fields(engine::FieldVisitor& v) {
    FIELD(v, clip);
    FIELD(v, audioSource);
    FIELD(v, ExitPanel);
}

void MainMenuScript::methods(engine::MethodTable<MainMenuScript>& t) {
    METHOD(t, PlayButton_OnClickListener);
    METHOD(t, exit);
    METHOD(t, ExitPanelClosed);
    METHOD(t, Exit_YesButton_OnClickListener);
    METHOD(t, OpenUrl);
    METHOD(t, PrivacyPanelActivatorAndDeactivator);
}

void MainMenuScript::registerStatics(engine::TypeRegistry& registry) {
    STATIC_FIELD(registry, MainMenuScript, Instance);
    STATIC_FIELD(registry, MainMenuScript, isPrivacyPanel);
}

void MainMenuScript::onCreate() { engine::publishInstance(this); }

void MainMenuScript::onReady() {
    // A privacy panel left open when the last visit ended is closed now, so it cannot block the exit.
    isPrivacyPanel = false;
    engine::Log::debug(engine::str("Level ", engine::StoredSettings::getInt(keys::Level)));
    designEvent("MainMenu_Enabled");
    if (liveAds()) showBanner(menuPlacement);
    if (Rwd_PopUps* popUps = Rwd_PopUps::Instance.get())
        popUps->CheckPopUps();
    else
        engine::Log::info("main menu: no reward pop-up manager");
}

void MainMenuScript::PlayButton_OnClickListener() {
    // A slowed or paused time scale would otherwise carry over into the next scene.
    engine::Time::setTimeScale(1.0f);
    audioSource->playOneShot(clip);
    engine::SceneManager::load("Level Selection");
    // Same frame as the load request, before the level selection replaces the menu.
    if (engine::AdMediation* ads = liveAds()) ads->showInterstitial(menuPlacement);
}

void MainMenuScript::exit() {
    // Returns before the time scale, the panel or the ads are touched, so a blocked request leaves
    // no trace.
    if (isPrivacyPanel) return;
    engine::Time::setTimeScale(1.0f);
    ExitPanel->setActive(true);
    // The panel is already open at this point, so the confirmation works without ads too.
    if (engine::AdMediation* ads = liveAds()) {
        ads->showInterstitial(exitPlacement);
        showBanner(exitPlacement);
    }
}

void MainMenuScript::ExitPanelClosed() {
    // exit() asks for its banner under the same condition, so without live ads there is nothing to
    // undo. The panel itself is not hidden here.
    if (!liveAds()) return;
    if (BannerAdManager* banners = BannerAdManager::Instance.get()) {
        // Hiding comes first because the manager keeps a view per placement: asking for placement
        // 0 alone would not take down the one of placement 6.
        banners->HideAllBanner();
        banners->ShowBanner(menuPlacement);
    } else {
        engine::Log::info("main menu: no banner manager to restore the menu banner");
    }
}

void MainMenuScript::Exit_YesButton_OnClickListener() {
    engine::Time::setTimeScale(1.0f);
    engine::Log::debug("h");
    engine::Os::quit();
    // Sent in the frame the quit is requested; the loop ends at the end of this frame.
    designEvent("Application_Closed");
}

void MainMenuScript::OpenUrl(std::string url) { engine::Os::openUrl(url); }

// Records the state for exit() and nothing more; showing or hiding the panel is a separate call.
void MainMenuScript::PrivacyPanelActivatorAndDeactivator(bool check) { isPrivacyPanel = check; }

} // namespace game
