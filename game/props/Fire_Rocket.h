#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class Rocket;

/// A rocket rack: each fireRocket() orders the next rocket of the salvo, up to 12.
class Fire_Rocket : public engine::Component {
public:
    std::vector<engine::Ref<Rocket>> RocketList;
    /// The next rocket to order.
    int num = 0;

    void fireRocket();

    void onReady() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_Rocket>& t);
};

} // namespace game
