/*
 * Registers the ride's component classes with the engine's type registry, each under a string
 * equal to its class name. Classes with a shared Instance have that static registered right after
 * the class itself.
 */
#include "engine/core/Registry.h"
#include "game/ride/AnimationEventsScript.h"
#include "game/ride/AnimationTimeController.h"
#include "game/ride/AppPaused.h"
#include "game/ride/GamePlayController.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/LevelController.h"
#include "game/ride/Loading.h"
#include "game/ride/ObjectiveScreenScript.h"
#include "game/ride/PauseMenuScript.h"
#include "game/ride/TrainController.h"

namespace game {

void registerRideTypes(engine::TypeRegistry& r) {
    r.add<TrainController>("TrainController");
    // Instance needs its own entry because the fields() visit lists the members of one object, and
    // a static belongs to none.
    STATIC_FIELD(r, TrainController, Instance);
    r.add<HudCameraScript>("HudCameraScript");
    STATIC_FIELD(r, HudCameraScript, Instance);
    r.add<GamePlayController>("GamePlayController");
    STATIC_FIELD(r, GamePlayController, Instance);
    r.add<AnimationEventsScript>("AnimationEventsScript");
    r.add<AnimationTimeController>("AnimationTimeController");
    r.add<Loading>("Loading");
    r.add<PauseMenuScript>("PauseMenuScript");
    r.add<AppPaused>("AppPaused");
    r.add<ObjectiveScreenScript>("ObjectiveScreenScript");
    r.add<LevelController>("LevelController");
}

} // namespace game
