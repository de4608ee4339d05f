/*
 * Requests the scene named in its data, so a button can change scenes without code of its own.
 */
#include "game/screens/SceneLoader.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace game {

void SceneLoader::fields(engine::FieldVisitor& v) { FIELD(v, sceneName); }

void SceneLoader::methods(engine::MethodTable<SceneLoader>& t) { METHOD(t, load); }

void SceneLoader::load() { engine::SceneManager::load(sceneName); }

} // namespace game
