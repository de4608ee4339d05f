#pragma once
// A chase camera for the driving mode, 1.5 units above the truck.
// Runs after every object has moved in the frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class SimpleSmoothFollow : public engine::Component {
public:
    /// The followed vehicle, refreshed every frame.
    engine::Ref<engine::SceneObject> target;
    /// Horizontal distance behind the vehicle, world units.
    float distance = 6.0f;
    /// Height above the vehicle's position, world units.
    float height = 1.5f;
    /// Height blend rate, per second.
    float heightDamping = 2.0f;
    /// Heading blend rate, per second.
    float rotationDamping = 3.0f;
    /// The object found by the tag "Truck".
    engine::Ref<engine::SceneObject> tempObj;

    void onLateFrame() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<SimpleSmoothFollow>& t);
};

} // namespace game
