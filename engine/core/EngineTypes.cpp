#include "engine/core/EngineTypes.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/path/PathMover.h"

namespace engine {

void registerEngineTypes() {
    // Each engine subsystem adds its components here as it grows.
    TypeRegistry& r = TypeRegistry::instance();
    r.add<ClipAnimation>("ClipAnimation");
    r.add<AnimationController>("AnimationController");
    r.add<PathMover>("PathMover");
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
}

} // namespace engine
