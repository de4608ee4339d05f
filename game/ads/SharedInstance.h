#pragma once
// Reaching another screen's live component through its published static `Instance` (or `instance`),
// by class name. The rewards and menus talk to components of other screens (the player controller,
// the level selection, the banner and pop-up managers) that may or may not be loaded, so they look
// them up in the type registry instead of linking against them: a class that is not registered or
// has no live instance simply reads as missing.
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace game {

/// The live component published in `className`'s static Instance/instance, or null.
engine::Component* sharedInstance(const std::string& className);

/// Calls `method` on the shared instance of `className`. False when there is no live instance (the
/// caller decides whether that matters); a failure inside the method is isolated by the engine.
bool callShared(const std::string& className, const std::string& method, const std::vector<engine::Value>& args = {});

/// Writes a registered static field by name ("GameOverScript", "IsRewardVideoPanel"); false when the
/// field is not registered or the value does not fit.
bool setSharedStatic(const std::string& className, const std::string& field, const engine::Value& value);

} // namespace game
