#pragma once
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Raises the scene's callbacks when its object starts, is enabled, is disabled or is destroyed.
class OnEvent : public engine::Component {
public:
    engine::CallbackList onStart;
    engine::CallbackList onEnable;
    engine::CallbackList onDisable;
    engine::CallbackList onDestroy;

    void onReady() override { onStart.invoke(); }
    void onEnabled() override { onEnable.invoke(); }
    void onDisabled() override { onDisable.invoke(); }
    void onDestroyed() override { onDestroy.invoke(); }
    void fields(engine::FieldVisitor& v);
};

} // namespace game
