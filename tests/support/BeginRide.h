#pragma once
// The gameplay scenes open on the level's briefing, which holds the gun seat, the enemies and the HUD
// back and keeps the train braked until its begin control is pressed. Tests and benchmarks that want the
// ride itself press it the way the control does.
#include "engine/core/SceneObject.h"
#include "engine/render/UiButton.h"

namespace testing_support {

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
