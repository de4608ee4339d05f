// Helicopters, planes and paratroopers, and the scene pieces they fly through.
#include "Gen.h"

namespace gen {

Json helicopterUnit(const std::vector<V3>&, int level, int index) {
    return object("Helicopter" + std::to_string(level + 1) + "_" + std::to_string(index), {});
}
Json planeUnit(const std::vector<V3>&, int level, int index) {
    return object("Plane" + std::to_string(level + 1) + "_" + std::to_string(index), {});
}
Json paratrooperUnit(const std::vector<V3>&, int level, int index) {
    return object("Paratrooper" + std::to_string(level + 1) + "_" + std::to_string(index), {});
}
void addAirRoots(Json& roots, const std::vector<V3>&) {
    // The paratrooper release points' parent, which the enemy manager switches per level.
    Json enabler = object("ParatroopEnabler", {0, 0, 0});
    for (const char* point : {"ReleasePoint1", "ReleasePoint2"}) enabler["children"].push_back(object(point, {0, 0, 0}));
    roots.push_back(enabler);
}

} // namespace gen
