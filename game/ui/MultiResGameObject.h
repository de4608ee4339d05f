#pragma once
// Keeps a laid-out object in proportion on any landscape screen: stretches its local x scale and x
// position by how much wider the screen is than the design screen, or fits a background sprite to the
// whole view of a camera.
#include "engine/core/Component.h"

namespace engine {
class Camera;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class MultiResGameObject : public engine::Component {
public:
    /// Stretch the local x position.
    bool MultiresPosition = true;
    /// Stretch the local x scale.
    bool MultiresScale = true;
    /// The view a background is fitted to; the main camera when not set.
    engine::Ref<engine::Camera> camera;
    /// Design screen size in pixels.
    int DefaultScreenWidth = 960;
    int DefaultScreenHeight = 640;
    /// Fit the sprite to the whole view instead of stretching.
    bool isBackground = false;

    void onReady() override;
    /// Scales the object so its sprite covers the camera's orthographic view exactly.
    void ResizeSpriteToScreen();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<MultiResGameObject>& t);
};

} // namespace game
