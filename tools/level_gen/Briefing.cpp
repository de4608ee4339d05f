// The briefing and pause content of the gameplay scene.
#include "Gen.h"

namespace gen {

void addBriefing(Json&, const std::vector<V3>&) {}

} // namespace gen
