/*
 * Makes the interface component types known to the type registry, each under a string equal to its
 * class name. UtilsGUITexture is not added as a type here: it contributes only its static fields,
 * through registerStatics.
 */
#include "engine/core/Registry.h"
#include "game/ui/BtnScript.h"
#include "game/ui/DialogButton.h"
#include "game/ui/HudBtnScript.h"
#include "game/ui/JoyStickCharacter.h"
#include "game/ui/MultiResGameObject.h"
#include "game/ui/MultiresolutionObject.h"
#include "game/ui/OnEvent.h"
#include "game/ui/UtilsGUITexture.h"
#include "game/ui/YieldTestScript.h"

namespace game {

void registerUiTypes(engine::TypeRegistry& registry) {
    registry.add<MultiResGameObject>("MultiResGameObject");
    registry.add<MultiresolutionObject>("MultiresolutionObject");
    registry.add<DialogButton>("DialogButton");
    registry.add<BtnScript>("BtnScript");
    registry.add<HudBtnScript>("HudBtnScript");
    registry.add<JoyStickCharacter>("JoyStickCharacter");
    registry.add<OnEvent>("OnEvent");
    registry.add<YieldTestScript>("YieldTestScript");
    UtilsGUITexture::registerStatics(registry);
}

} // namespace game
