/*
 * Looks the ad mediation up anew on each call, keeping no pointer between calls.
 */
#include "game/ads/LiveAds.h"

#include "engine/app/AppServices.h"

namespace game {

engine::AdMediation* liveAds() {
    engine::Services* services = engine::AppServices::current();
    if (!services || !services->ads.instanceExists()) return nullptr;
    return &services->ads;
}

} // namespace game
