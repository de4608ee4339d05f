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
void addAirRoots(Json&, const std::vector<V3>&) {}

} // namespace gen
