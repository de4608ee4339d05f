#pragma once
// The game's scenes as a run finds them, for tests and benchmarks that load them from their files.
// The gameplay scenes open on the level's briefing, which holds the gun seat, the enemies and the HUD
// back and keeps the train braked until its begin control is pressed; those that want the ride itself
// press it the way the control does.
#include "engine/core/SceneObject.h"
#include "engine/render/UiButton.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"

#include <string>

namespace testing_support {

/// Every resource root of a run (assets, baked art, generated scenes), the scene and template loaders
/// and the build list; false, with the reason in `error`, when the build list does not load.
inline bool useGameScenes(std::string* error) {
    engine::Resources::clear();
    engine::Resources::setRoots(engine::Resources::defaultRoots());
    engine::SceneFiles::install();
    return engine::SceneFiles::loadBuildList(error);
}

inline constexpr const char* kBeginControl = "Train/Engine/ObjectiveScreen/Panel/Begin";

/// Presses the briefing's begin control of the loaded gameplay scene; false when it has none. The shown
/// objects start in the next frame.
inline bool beginRide() {
    engine::SceneObject* begin = engine::SceneObject::findIncludingInactive(kBeginControl);
    engine::UiButton* button = begin ? begin->getComponent<engine::UiButton>() : nullptr;
    if (!button) return false;
    button->onClick.invoke();
    return true;
}

} // namespace testing_support
