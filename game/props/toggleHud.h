#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Shows or hides an interface panel with the key "x"; two loads of design-test scenes for buttons.
class toggleHud : public engine::Component {
public:
    /// The panel shown or hidden.
    engine::Ref<engine::SceneObject> Canvas;
    /// The panel is wanted shown; applied every frame.
    bool canvasOn = true;

    void loadTextureLevel1();
    void loadTextureLevel2();

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<toggleHud>& t);
};

} // namespace game
