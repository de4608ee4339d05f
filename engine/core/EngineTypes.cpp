#include "engine/core/EngineTypes.h"

#include "engine/core/Registry.h"
#include "engine/scene_io/SceneFiles.h"

namespace engine {

void registerEngineTypes() {
    // Each engine subsystem adds its components here as it grows.
    SceneFiles::registerTemplateLoader(); // the "template" asset kind, so files can reference templates
}

} // namespace engine
