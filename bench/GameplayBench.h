#pragma once
// Set-up shared by the benchmarks of the gameplay scene: the engine with every subsystem the app
// installs (animation, audio, physics), both layers' types, and Level_1 from the run's resource roots.
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"

namespace bench_support {

inline void setUpGameplay(engine::Engine& eng) {
    eng.reset();
    engine::registerEngineTypes();
    game::registerGameTypes();
    engine::installEngineSystems(eng);
    engine::Resources::setRoots(engine::Resources::defaultRoots());
    engine::SceneFiles::install();
    engine::SceneManager::setBuildList({"Level_1"});
}

} // namespace bench_support
