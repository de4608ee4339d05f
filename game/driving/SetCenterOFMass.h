#pragma once
// Pins the rigid body on its object to a fixed centre of mass every frame.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class SetCenterOFMass : public engine::Component {
public:
    /// Centre of mass to hold, in the body's own frame.
    glm::vec3 com{0.0f};

    void onFrame() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<SetCenterOFMass>& t);
};

} // namespace game
