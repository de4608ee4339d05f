#pragma once
// A chase camera for the driving mode, 2.5 units above the truck; its height blend starts 0.05 units above
// the camera, so it settles a little higher than asked (about 1.45 units more at 60 frames per second).
// Runs after every object has moved in the frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class SmoothFollowCSharp : public engine::Component {
public:
    /// The followed vehicle, refreshed every frame.
    engine::Ref<engine::SceneObject> target;
    /// Horizontal distance behind the vehicle, world units.
    float distance = 6.0f;
    /// Height above the vehicle's position, world units.
    float height = 2.5f;
    /// Height blend rate, per second.
    float heightDamping = 2.0f;
    /// Heading blend rate, per second.
    float rotationDamping = 3.0f;
    /// The object found by the tag "Truck".
    engine::Ref<engine::SceneObject> tempObj;

    void onLateFrame() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<SmoothFollowCSharp>& t);
};

} // namespace game
