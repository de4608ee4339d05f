#pragma once
// The persistent owner of the banner views: one view per ad placement, created on first use and kept
// for the life of the process. Also logs the mediation's banner and interstitial events.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class FieldVisitor;
struct AdEvent;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class BannerAdManager : public engine::Component {
public:
    /// A placement and the banner view shown for it.
    struct AdsViewObjects {
        int sceneIndex = 0;
        /// Banner view handle of the mediation; -1 is an empty entry, which never shows anything.
        int bannerObject = -1;
        void fields(engine::FieldVisitor& v);
    };

    static engine::Ref<BannerAdManager> Instance;
    /// One entry per placement requested so far, in the order of first request.
    std::vector<AdsViewObjects> bannerObjects;

    void onCreate() override;
    void onReady() override;

    void ShowBanner(int index);
    void HideAllBanner();
    void hideAllAds();

    void BannerShow();
    void BannerFailed();
    void BannerClicked();
    void IntersetiitalShown();
    void IntersetiitalClosed();
    void IntersetiitalClicked();
    void IntersetiitalFailed();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<BannerAdManager>& t);

private:
    void onAdEvent(const engine::AdEvent& e);
    /// The manager was kept (not a duplicate destroying itself).
    bool kept_ = false;
};

} // namespace game
