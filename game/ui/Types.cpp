#include "engine/core/Registry.h"
#include "game/ui/DialogButton.h"
#include "game/ui/MultiResGameObject.h"
#include "game/ui/MultiresolutionObject.h"
#include "game/ui/UtilsGUITexture.h"

namespace game {

void registerUiTypes(engine::TypeRegistry& registry) {
    registry.add<MultiResGameObject>("MultiResGameObject");
    registry.add<MultiresolutionObject>("MultiresolutionObject");
    registry.add<DialogButton>("DialogButton");
    UtilsGUITexture::registerStatics(registry);
}

} // namespace game
