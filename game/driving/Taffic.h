#pragma once
// Simple traffic: drives straight ahead and, while inside a signal zone, turns toward a fixed heading.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class Taffic : public engine::Component {
public:
    /// Units per second along the object's own z-axis.
    float speed = 0.0f;
    /// Inside a "signal" zone.
    bool turn = false;
    /// Holds the heading turned toward (set to 90 degrees about the vertical axis at start).
    engine::Ref<engine::SceneObject> tempobj;

    void onReady() override;
    void onFrame() override;

    /// Entering / leaving a trigger of the given tag; only "signal" zones count.
    void enterZone(const std::string& tag);
    void exitZone(const std::string& tag);
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Taffic>& t);
};

} // namespace game
