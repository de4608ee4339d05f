#include "engine/core/EngineTypes.h"

#include "engine/core/Registry.h"

namespace engine {

void registerEngineTypes() {
    // Each engine subsystem adds its components here as it grows.
}

} // namespace engine
