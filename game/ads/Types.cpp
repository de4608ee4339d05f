/*
 * Registers the ad and reward components under their class names, and publishes static Instance
 * fields so that a lookup by name, such as sharedInstance, can reach the live banner manager or
 * ads controller.
 */
#include "engine/core/Registry.h"
#include "game/ads/AdsController.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/DailyRewardNew.h"
#include "game/ads/Rwd_PopUps.h"
#include "game/ads/Video_Handler.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& r) {
    r.add<BannerAdManager>("BannerAdManager");
    r.add<AdsController>("AdsController");
    STATIC_FIELD(r, BannerAdManager, Instance);
    STATIC_FIELD(r, AdsController, Instance);
    r.add<Rwd_PopUps>("Rwd_PopUps");
    Rwd_PopUps::registerStatics(r);
    r.add<DailyRewardNew>("DailyRewardNew");
    r.add<Video_Handler>("Video_Handler");
    Video_Handler::registerStatics(r);
}

} // namespace game
