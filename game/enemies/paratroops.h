#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A paratrooper drops along its path under its parachute; on landing the parachute goes, the part of
/// the model hidden until landing shows and the paratrooper is free to fire.
/// Layout: an Enemy tagged "EnemyParatroop" and a PathMover; first child the parachute (tagged
/// "EnemyParachute"), second child hidden until landing, third the muzzle marker.
class paratroops : public engine::Component {
public:
    /// Game seconds from landing to removing the path mover and the parachute.
    static constexpr double stopDelay = 0.1;

    void pathCompleted();
    void stopPathMover();

    void onReady() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<paratroops>& t);
};

} // namespace game
