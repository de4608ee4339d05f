#include "engine/core/Registry.h"
#include "game/screens/AGameUtils.h"
#include "game/screens/HrefManager.h"
#include "game/screens/MainMenuScript.h"
#include "game/screens/ModeSelectionScript.h"
#include "game/screens/PanelToggle.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/RichTextLabel.h"
#include "game/screens/UserConsentManager.h"
#include "game/screens/GameOverScript.h"
#include "game/screens/LevelSelectionScript.h"

namespace game {

void registerScreensTypes(engine::TypeRegistry& registry) {
    registry.add<UserConsentManager>("UserConsentManager");
    registry.add<MainMenuScript>("MainMenuScript");
    MainMenuScript::registerStatics(registry);
    registry.add<ModeSelectionScript>("ModeSelectionScript");
    registry.add<AGameUtils>("AGameUtils");
    AGameUtils::registerStatics(registry);
    registry.add<RichTextLabel>("RichTextLabel");
    registry.add<HrefManager>("HrefManager");
    registry.add<PanelToggle>("PanelToggle");
    registry.add<SceneLoader>("SceneLoader");
    registry.add<GameOverScript>("GameOverScript");
    registry.add<LevelSelectionScript>("LevelSelectionScript");
    GameOverScript::registerStatics(registry);
    LevelSelectionScript::registerStatics(registry);
}

} // namespace game
