#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClipAsset;
class FieldVisitor;
class Template;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A stand-alone automatic launcher: while active it launches one missile every `LaunchedTime` seconds.
class GunHandler : public engine::Component {
public:
    engine::Ref<engine::Template> missile;
    engine::Ref<engine::AudioClipAsset> missileSound;
    engine::Ref<engine::SceneObject> missileLaunchPoint_1;
    bool canShoot = true;
    /// Game seconds from a launch request to the launch.
    float LaunchedTime = 0.5f;
    /// The launcher works only when the scene sets this.
    bool isLaucherActive = false;
    /// A launch is pending.
    bool missileFired = false;
    float enemyRange = 2000.0f;

    void Shooting();
    void setCanShoot(bool canS) { canShoot = canS; }

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<GunHandler>& t);

private:
    engine::Routine launch();
};

} // namespace game
