#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
class FieldVisitor;
}

namespace game {

/// A door that swings open and shut on a key while the player stands in its trigger zone.
class open_door : public engine::Component {
public:
    /// Turning rate factor: fraction of the remaining turn per second.
    float smooth = 2.0f;
    /// Yaw of the open door, degrees.
    float DoorOpenAngle = 110.0f;
    /// Yaw of the shut door, degrees.
    float DoorCloseAngle = 0.0f;
    /// The door is wanted open.
    bool open = false;
    /// The player is inside the trigger zone.
    bool enter = false;
    /// Name of the key that toggles the door.
    std::string defined_key = "e";

    void onFrame() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
