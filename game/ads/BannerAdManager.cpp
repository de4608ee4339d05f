/*
 * Keeps a list that maps a placement index to a mediation view handle, and turns show and hide
 * requests into calls on the ad mediation. ShowBanner adds to the list and HideAllBanner walks it
 * without removing anything, so a hidden view is shown again under its old handle. Ad events
 * travel the other way: onReady subscribes the kept manager, and onAdEvent sorts them to methods
 * that only write a log line. onCreate must run before onReady, because it decides kept_.
 */
#include "game/ads/BannerAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/app/AppServices.h"

namespace game {

engine::Ref<BannerAdManager> BannerAdManager::Instance;

namespace {
// Looked up on each call, since the services may be absent. It does not ask whether the
// mediation's instance exists; HideAllBanner tests that itself.
engine::AdMediation* mediation() {
    engine::Services* s = engine::AppServices::current();
    return s ? &s->ads : nullptr;
}
} // namespace

void BannerAdManager::AdsViewObjects::fields(engine::FieldVisitor& v) {
    FIELD(v, sceneIndex);
    FIELD(v, bannerObject);
}

void BannerAdManager::onCreate() {
    kept_ = engine::keepFirstInstance(this);
    if (kept_) sceneObject().keepAcrossScenes();
}

void BannerAdManager::onReady() {
    // A duplicate must not subscribe, or the same event would be logged more than once.
    if (!kept_) return;
    if (engine::AppServices::available())
        engine::AppServices::adEvents().subscribe(this, [this](const engine::AdEvent& e) { onAdEvent(e); });
    else engine::Log::info(engine::str(describe(), ": no ad mediation; ad events are not logged"));
}

void BannerAdManager::onAdEvent(const engine::AdEvent& e) {
    using engine::AdEventType;
    using engine::AdKind;
    // Kinds other than these two, such as rewarded videos, fall through unlogged, as do event
    // types without a branch.
    if (e.kind == AdKind::Banner) {
        if (e.type == AdEventType::Shown) BannerShow();
        else if (e.type == AdEventType::Failed) BannerFailed();
        else if (e.type == AdEventType::Clicked) BannerClicked();
    } else if (e.kind == AdKind::Interstitial) {
        if (e.type == AdEventType::Shown) IntersetiitalShown();
        else if (e.type == AdEventType::Closed) IntersetiitalClosed();
        else if (e.type == AdEventType::Clicked) IntersetiitalClicked();
        else if (e.type == AdEventType::Failed) IntersetiitalFailed();
    }
}

void BannerAdManager::ShowBanner(int index) {
    engine::AdMediation* ads = mediation();
    if (!ads) {
        engine::Log::info(engine::str(describe(), ": no ad mediation; banner ", index, " not shown"));
        return;
    }
    for (const AdsViewObjects& entry : bannerObjects) {
        if (entry.sceneIndex != index) continue;
        // An entry holding -1 still ends the search, so its placement shows nothing and no view is
        // created for it.
        if (entry.bannerObject >= 0) ads->showBanner(entry.bannerObject, index);
        return;
    }
    // First request for this placement. With an empty list, ShowBanner(3) creates a view and
    // stores {3, view}; a second ShowBanner(3) matches that entry above and reuses the handle.
    const int view = ads->createBanner();
    bannerObjects.push_back({index, view});
    ads->showBanner(view, index);
}

void BannerAdManager::HideAllBanner() {
    engine::AdMediation* ads = mediation();
    if (!ads || !ads->instanceExists()) return;
    for (const AdsViewObjects& entry : bannerObjects)
        if (entry.bannerObject >= 0) ads->hideBanner(entry.bannerObject);
}

void BannerAdManager::hideAllAds() {
    if (engine::AdMediation* ads = mediation()) ads->hideAll();
}

void BannerAdManager::BannerShow() { engine::Log::debug("BannerAdManager: banner shown"); }
void BannerAdManager::BannerFailed() { engine::Log::debug("BannerAdManager: banner failed to show"); }
void BannerAdManager::BannerClicked() { engine::Log::debug("BannerAdManager: banner clicked"); }
void BannerAdManager::IntersetiitalShown() { engine::Log::debug("BannerAdManager: interstitial shown"); }
void BannerAdManager::IntersetiitalClosed() { engine::Log::debug("BannerAdManager: interstitial closed"); }
void BannerAdManager::IntersetiitalClicked() { engine::Log::debug("BannerAdManager: interstitial clicked"); }
void BannerAdManager::IntersetiitalFailed() { engine::Log::debug("BannerAdManager: interstitial failed to show"); }

void BannerAdManager::fields(engine::FieldVisitor& v) { FIELD(v, bannerObjects); }

void BannerAdManager::methods(engine::MethodTable<BannerAdManager>& t) {
    METHOD(t, ShowBanner);
    METHOD(t, HideAllBanner);
    METHOD(t, hideAllAds);
    METHOD(t, BannerShow);
    METHOD(t, BannerFailed);
    METHOD(t, BannerClicked);
    METHOD(t, IntersetiitalShown);
    METHOD(t, IntersetiitalClosed);
    METHOD(t, IntersetiitalClicked);
    METHOD(t, IntersetiitalFailed);
}

} // namespace game
