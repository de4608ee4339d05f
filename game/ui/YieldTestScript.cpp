#include "game/ui/YieldTestScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
/// Tip, degrees about the own x-axis, and how long it lasts, seconds of game time.
constexpr float tipDegrees = 10.0f;
constexpr float tipSeconds = 2.0f;
} // namespace

void YieldTestScript::onReady() {
    engine::Log::info("Do now");
    transform().rotate(glm::vec3(1, 0, 0), tipDegrees);
    startRoutine(tipBack());
}

engine::Routine YieldTestScript::tipBack() {
    co_await engine::waitSeconds(tipSeconds);
    transform().rotate(glm::vec3(1, 0, 0), -tipDegrees);
    engine::Log::info("Do 2 seconds later");
}

} // namespace game
