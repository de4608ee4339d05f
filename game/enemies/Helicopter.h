#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A helicopter flies its path (firing as the scene's `shootingNotAllowed` allows); at the path's end
/// it hovers, turns its whole body to the player and is free to fire.
/// Layout: an Enemy and a PathMover on its own object.
class Helicopter : public engine::Component {
public:
    /// Game seconds from reaching the path's end to removing the path mover.
    static constexpr double stopDelay = 0.1;

    void pathCompleted();
    void stopPathMover();

    void onReady() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Helicopter>& t);
};

} // namespace game
