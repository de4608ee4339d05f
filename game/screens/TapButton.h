#pragma once
// A button made of a world object with a collider: a press and release on the object (the pointer
// hooks find it through its collider) runs the calls bound in the scene. The result screen's rate-us
// dialog slides in the world, so its Yes and No are world objects rather than interface elements.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace engine {
template <class T> class MethodTable;
}

namespace game {

class TapButton : public engine::Component {
public:
    /// Run once per completed tap (press on the object, then release).
    engine::CallbackList onTap;

    void onPointerUp() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<TapButton>& t);
};

} // namespace game
