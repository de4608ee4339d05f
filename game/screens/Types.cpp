/*
 * Enters the screen component classes in the type registry it is handed, each under a string
 * spelled exactly like its class. Classes that also have static members to register do so through
 * their own registerStatics, called on the same registry. Nothing is created here; the function
 * only fills the registry.
 */
#include "engine/core/Registry.h"
#include "game/screens/GameOverScript.h"
#include "game/screens/LevelSelectionScript.h"
#include "game/screens/TruckSelectionScript.h"
#include "game/screens/AGameUtils.h"
#include "game/screens/HrefManager.h"
#include "game/screens/MainMenuScript.h"
#include "game/screens/ModeSelectionScript.h"
#include "game/screens/PanelToggle.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/StripSwipe.h"
#include "game/screens/TapButton.h"
#include "game/screens/RichTextLabel.h"
#include "game/screens/UserConsentManager.h"

namespace game {

void registerScreensTypes(engine::TypeRegistry& registry) {
    registry.add<GameOverScript>("GameOverScript");
    registry.add<LevelSelectionScript>("LevelSelectionScript");
    registry.add<TruckSelectionScript>("TruckSelectionScript");
    // Each registerStatics call comes after the add of its own class; keep that order when adding
    // a class that has statics.
    GameOverScript::registerStatics(registry);
    LevelSelectionScript::registerStatics(registry);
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
    registry.add<TapButton>("TapButton");
    registry.add<StripSwipe>("StripSwipe");
}

} // namespace game
