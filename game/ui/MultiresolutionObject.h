#pragma once
// Stretches its object's local x scale and x position for the 800 x 480 design screen, and can do the
// same to another object's x position.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class SpriteDrawer;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class MultiresolutionObject : public engine::Component {
public:
    /// Design screen size in pixels, set to 800 x 480 before the first frame.
    float x = 0;
    float y = 0;
    /// The object's sprite drawer, found on its object when not set.
    engine::Ref<engine::SpriteDrawer> spriteDrawer;

    void onReady() override;
    /// Stretches the local x position of `obj` by the stretch factor of the design screen.
    void MultiScaleX(engine::Ref<engine::SceneObject> obj);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<MultiresolutionObject>& t);
};

} // namespace game
