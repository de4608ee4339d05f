#include "engine/core/Registry.h"
#include "game/driving/PathWay.h"
#include "game/driving/Taffic.h"
#include "game/driving/VazorGenericScript.h"
#include "game/driving/WayPointsCSharp.h"
#include "game/driving/Way_Points.h"

namespace game {

void registerDrivingTypes(engine::TypeRegistry& r) {
    r.add<PathWay>("PathWay");
    r.add<Way_Points>("Way_Points");
    r.add<WayPointsCSharp>("WayPointsCSharp");
    r.add<Taffic>("Taffic");
    r.add<VazorGenericScript>("VazorGenericScript");
}

} // namespace game
