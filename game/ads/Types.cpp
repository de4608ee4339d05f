#include "engine/core/Registry.h"
#include "game/ads/DailyRewardNew.h"
#include "game/ads/Rwd_PopUps.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& r) {
    r.add<Rwd_PopUps>("Rwd_PopUps");
    Rwd_PopUps::registerStatics(r);
    r.add<DailyRewardNew>("DailyRewardNew");
}

} // namespace game
