#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class ArrowCollider;
class TargetObjectives;

/// Points its object's forward axis at the next objective of a checkpoint list, and hides itself for
/// good once the list has no shown checkpoint left.
class Arrow : public engine::Component {
public:
    /// Not read.
    engine::Ref<engine::SceneObject> arrowCollider;
    /// Not read.
    engine::Ref<ArrowCollider> arrowColliderScript;
    /// The checkpoint list to follow.
    engine::Ref<TargetObjectives> tObjectives;

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
