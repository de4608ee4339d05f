/*
 * Keeps one ad controller alive across scenes and registers its commands by name, though their
 * bodies are empty.
 */
#include "game/ads/AdsController.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace game {

engine::Ref<AdsController> AdsController::Instance;

void AdsController::onCreate() {
    // Only an instance accepted by keepFirstInstance is carried over to later scenes.
    if (engine::keepFirstInstance(this)) sceneObject().keepAcrossScenes();
}

void AdsController::methods(engine::MethodTable<AdsController>& t) {
    METHOD(t, ShowSelection);
    METHOD(t, ShowGpEnd);
    METHOD(t, ShowRewarded);
    METHOD(t, LoadRewarded);
    METHOD(t, ShowRectangle);
    METHOD(t, DestroyRectangle);
}

} // namespace game
