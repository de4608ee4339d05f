#include "game/screens/ScreenAds.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"

#include <set>
#include <string>

namespace game {

namespace {

ScreenAds::Source& source() {
    static ScreenAds::Source s;
    return s;
}

/// The installed source, else the current run's services.
engine::AdMediation* mediation() {
    if (source()) return source()();
    engine::Services* services = engine::AppServices::current();
    return services ? &services->ads : nullptr;
}

/// One line per kind of skipped request, so a screen visited a hundred times logs it once.
void skipOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) engine::Log::info("ads: " + what + " skipped");
}

} // namespace

void ScreenAds::setSource(Source s) { source() = std::move(s); }

bool ScreenAds::instanceExists() {
    engine::AdMediation* m = mediation();
    if (!m || !m->instanceExists()) {
        skipOnce("requests (no ad instance)");
        return false;
    }
    return true;
}

void ScreenAds::showInterstitial(int placement) {
    if (engine::AdMediation* m = mediation()) m->showInterstitial(placement);
    else skipOnce("interstitial (no ad instance)");
}

// Banner views belong to the banner manager (one per placement, kept for the whole run); until it is
// part of the game, banner requests are skipped.
void ScreenAds::hideAllBanners() { skipOnce("hide banners (no banner manager)"); }

void ScreenAds::showBanner(int /*placement*/) { skipOnce("banner (no banner manager)"); }

bool ScreenAds::rewardedAvailable(int placement) {
    engine::AdMediation* m = mediation();
    if (!m || !m->instanceExists()) {
        skipOnce("rewarded check (no ad instance)");
        return false;
    }
    return m->rewardedAvailable(placement);
}

} // namespace game
