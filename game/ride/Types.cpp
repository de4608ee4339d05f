#include "engine/core/Registry.h"
#include "game/ride/TrainController.h"

namespace game {

void registerRideTypes(engine::TypeRegistry& r) {
    r.add<TrainController>("TrainController");
    STATIC_FIELD(r, TrainController, Instance);
}

} // namespace game
