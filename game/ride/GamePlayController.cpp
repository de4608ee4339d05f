/*
 * Publishes its instance on creation and, once ready, switches on the child of LevelObject whose
 * index is the current level number. The other children stay as the scene has them.
 */
#include "game/ride/GamePlayController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "game/core/GameConstants.h"

namespace game {

engine::Ref<GamePlayController> GamePlayController::Instance;

void GamePlayController::onCreate() { engine::publishInstance(this); }

void GamePlayController::onReady() {
    engine::SceneObject& levels = *LevelObject;
    engine::SceneObject* scenery = levels.child(GameConstants::levelNo);
    // A level number with no matching child is logged and the scenery is left alone.
    if (!scenery) {
        engine::Log::info(engine::str(describe(), ": no scenery for levelNo ", GameConstants::levelNo));
        return;
    }
    scenery->setActive(true);
}

void GamePlayController::fields(engine::FieldVisitor& v) {
    FIELD(v, LevelObject);
    FIELD(v, Player);
}

void GamePlayController::methods(engine::MethodTable<GamePlayController>& t) { (void)t; }

} // namespace game
