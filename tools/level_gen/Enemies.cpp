// The enemies of the ten career levels: the enemy manager and its level groups, the enemy counter.
#include "Gen.h"

namespace gen {

void addEnemies(Json&, const std::vector<V3>&) {}

} // namespace gen
