#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A blast zone: when the train's engine (the collider named "Engine") touches it, the level is lost
/// as a crash at once. The loss goes through the level outcome, so a win already decided stands.
class BlastManager : public engine::Component {
public:
    /// Ends the level as a crash unless another outcome stands; true when this call decided it.
    bool blast();

    void onTriggerBegin(engine::Collider& other) override;
    void onContactBegin(const engine::Contact& contact) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<BlastManager>& t);

private:
    void touched(const engine::SceneObject& other);
};

} // namespace game
