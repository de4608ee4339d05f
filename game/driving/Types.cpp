/*
 * Pairs the driving component classes with text names in the registry passed in. The names are
 * literals, separate from the class identifiers, so renaming a class leaves its registered name as
 * it was until the string is edited too.
 */
#include "engine/core/Registry.h"
#include "game/driving/CheckListScript.h"
#include "game/driving/FreeflightCamera.h"
#include "game/driving/GarbageTruckAnimation.h"
#include "game/driving/MapScript.h"
#include "game/driving/PathWay.h"
#include "game/driving/SetCenterOFMass.h"
#include "game/driving/SimpleDriveScript.h"
#include "game/driving/SimpleSmoothFollow.h"
#include "game/driving/SmoothFollowCSharp.h"
#include "game/driving/Taffic.h"
#include "game/driving/VazorGenericScript.h"
#include "game/driving/WayPointsCSharp.h"
#include "game/driving/Way_Points.h"

namespace game {

// Each string equals its class identifier, "Taffic" and "SetCenterOFMass" included. A component
// added here also needs its header included above.
void registerDrivingTypes(engine::TypeRegistry& r) {
    r.add<PathWay>("PathWay");
    r.add<Way_Points>("Way_Points");
    r.add<WayPointsCSharp>("WayPointsCSharp");
    r.add<Taffic>("Taffic");
    r.add<SimpleDriveScript>("SimpleDriveScript");
    r.add<SetCenterOFMass>("SetCenterOFMass");
    r.add<GarbageTruckAnimation>("GarbageTruckAnimation");
    r.add<CheckListScript>("CheckListScript");
    r.add<MapScript>("MapScript");
    r.add<SimpleSmoothFollow>("SimpleSmoothFollow");
    r.add<SmoothFollowCSharp>("SmoothFollowCSharp");
    r.add<FreeflightCamera>("FreeflightCamera");
    r.add<VazorGenericScript>("VazorGenericScript");
}

} // namespace game
