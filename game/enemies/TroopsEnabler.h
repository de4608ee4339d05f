#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A paratrooper release point on the route: when the train's engine (the collider named "Engine")
/// enters its trigger while the paratroopers' level group is on, it releases them one per `delayTime`.
class TroopsEnabler : public engine::Component {
public:
    /// The paratroopers released here, in release order.
    std::vector<engine::Ref<engine::SceneObject>> troops;
    /// Not read.
    bool troopersStartFallingDown = false;
    /// Game seconds before each release.
    float delayTime = 1.0f;
    /// The next paratrooper to release.
    int currentIndex = 0;

    /// Waits `delayTime`, releases the next paratrooper and starts itself again until all are out.
    engine::Routine startTroopers();

    void onReady() override;
    void onTriggerBegin(engine::Collider& other) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<TroopsEnabler>& t);
};

} // namespace game
