#include "engine/core/Registry.h"
#include "game/ride/AppPaused.h"
#include "game/ride/LevelController.h"
#include "game/ride/ObjectiveScreenScript.h"
#include "game/ride/PauseMenuScript.h"
#include "game/ride/TrainController.h"

namespace game {

void registerRideTypes(engine::TypeRegistry& r) {
    r.add<TrainController>("TrainController");
    STATIC_FIELD(r, TrainController, Instance);
    r.add<PauseMenuScript>("PauseMenuScript");
    r.add<AppPaused>("AppPaused");
    r.add<ObjectiveScreenScript>("ObjectiveScreenScript");
    r.add<LevelController>("LevelController");
}

} // namespace game
