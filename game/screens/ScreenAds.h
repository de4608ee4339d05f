#pragma once
// The ad requests the menu screens make, in one place. Interstitials and rewarded-video checks go to
// the run's ad mediation when one is reachable; banners go through the banner manager, which owns one
// banner view per placement. Whatever is not there is skipped with one log line per kind of request,
// so a screen always finishes its set-up.
#include <functional>

namespace engine {
class AdMediation;
}

namespace game {

class ScreenAds {
public:
    /// Gives the mediation of the current run, or null when there is none.
    using Source = std::function<engine::AdMediation*()>;
    /// A test says where its mediation is; without a source the current run's services are used.
    static void setSource(Source source);

    /// The ad-mediation instance exists: the condition of every interstitial and banner request.
    static bool instanceExists();
    static void showInterstitial(int placement);
    static void hideAllBanners();
    static void showBanner(int placement);
    /// No mediation means no rewarded video.
    static bool rewardedAvailable(int placement);
};

} // namespace game
