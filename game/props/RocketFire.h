#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AnimationController;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class Rocket;

/// The showcase rocket rack: orders rockets like Fire_Rocket, only while the rockets are selected
/// (`atRockets` on the weapon selection). Selected, it starts its demo animation once (trigger
/// "DemoFire", which calls fireRocket), fires on the key "f" and turns its mount with the pointer.
class RocketFire : public engine::Component {
public:
    std::vector<engine::Ref<Rocket>> RocketList;
    engine::Ref<engine::AnimationController> anim;
    /// The next rocket to order.
    int num = 0;
    /// The demo has started since the scene started.
    bool didFire = false;
    /// The turntable turns (set by the scene).
    bool rotating = false;

    void fireRocket();

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<RocketFire>& t);
};

} // namespace game
