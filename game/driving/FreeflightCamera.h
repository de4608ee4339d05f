#pragma once
// A free-flying camera: turn while the secondary pointer button is held, fly with the movement axes,
// faster while the left Shift key is held.
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class FreeflightCamera : public engine::Component {
public:
    /// Flying speed, units per second.
    float speedNormal = 10.0f;
    /// Flying speed while the left Shift key is held, units per second.
    float speedFast = 50.0f;
    /// Degrees of heading per unit of the "Mouse X" axis.
    float mouseSensitivityX = 5.0f;
    /// Degrees of pitch per unit of the "Mouse Y" axis.
    float mouseSensitivityY = 5.0f;

    void onReady() override;
    void onFrame() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<FreeflightCamera>& t);

private:
    /// Accumulated pitch, degrees, kept short of straight up and down.
    float rotY_ = 0.0f;
};

} // namespace game
