/*
 * Gates the start of the ads on the player's stored answer. With no answer stored, onReady shows
 * the panel and stops, and a click continues through answer; with one stored, it starts the ads at
 * once. Both paths end in the LoadNextScene routine.
 */
#include "game/screens/UserConsentManager.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/ads/LiveAds.h"
#include "game/core/StoredKeys.h"

namespace game {

namespace {
void initialiseAds(bool consent) {
    // Without a live mediation the answer is simply not passed on.
    if (engine::AdMediation* ads = liveAds()) ads->initialise(consent);
}
} // namespace

void UserConsentManager::fields(engine::FieldVisitor& v) {
    FIELD(v, TermsPanel);
    FIELD(v, userConsent);
}

void UserConsentManager::methods(engine::MethodTable<UserConsentManager>& t) {
    METHOD(t, OnClickYes);
    METHOD(t, OnClickNo);
    ROUTINE(t, LoadNextScene);
}

void UserConsentManager::onReady() {
    // Stands before the build index test, so analytics start in whichever scene holds this
    // component.
    if (engine::Services* services = engine::AppServices::current()) services->analytics.initialise();
    if (engine::SceneManager::activeBuildIndex() != 0) return;
    if (engine::StoredSettings::getInt(keys::TermsShown, 0) == 0) {
        TermsPanel->setActive(true);
        return;
    }
    userConsent = engine::StoredSettings::getInt(keys::UserConsent) != 0;
    initialiseAds(userConsent);
    if (engine::SceneManager::activeBuildIndex() == 0) engine::startRoutine(this, LoadNextScene(), "LoadNextScene");
}

void UserConsentManager::OnClickYes() { answer(true); }
void UserConsentManager::OnClickNo() { answer(false); }

void UserConsentManager::answer(bool consent) {
    engine::StoredSettings::setInt(keys::UserConsent, consent ? 1 : 0);
    // TermsShown, not UserConsent, marks the question as answered. After a No the stored pair is 0
    // and 1, so the next start skips the panel and initialises ads with false.
    engine::StoredSettings::setInt(keys::TermsShown, 1);
    userConsent = consent;
    initialiseAds(consent);
    TermsPanel->setActive(false);
    if (engine::SceneManager::activeBuildIndex() == 0) engine::startRoutine(this, LoadNextScene(), "LoadNextScene");
}

engine::Routine UserConsentManager::LoadNextScene() {
    co_await engine::waitRealSeconds(waitSeconds);
    if (engine::AdMediation* ads = liveAds()) {
        // The test-device identifier (32 hexadecimal characters) is a product setting.
        ads->registerTestDevice(engine::AppServices::current()->settings.getString("ads.testDevice"));
    }
    // The index is read after the wait, so the step is taken from the scene active then.
    engine::SceneManager::load(engine::SceneManager::activeBuildIndex() + 1);
}

} // namespace game
