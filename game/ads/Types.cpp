#include "engine/core/Registry.h"
#include "game/ads/Video_Handler.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& registry) {
    registry.add<Video_Handler>("Video_Handler");
    Video_Handler::registerStatics(registry);
}

} // namespace game
