/*
 * Enters the engine's component classes in the type registry, each under a text name, and sets up
 * the sprite and template loaders. The names are plain strings, separate from the class names, so
 * renaming a class in code leaves its registered name as it was.
 */
#include "engine/core/EngineTypes.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/path/PathMover.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiImage.h"
#include "engine/render/UiRect.h"
#include "engine/render/UiText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene_io/SceneFiles.h"

namespace engine {

// A new engine component needs both its header above and a line here. The full class definition
// has to be visible, since registration works out from the class which hooks it overrides.
void registerEngineTypes() {
    // Each engine subsystem adds its components here as it grows.
    TypeRegistry& r = TypeRegistry::instance();
    // animation and sound
    r.add<ClipAnimation>("ClipAnimation");
    r.add<AnimationController>("AnimationController");
    r.add<PathMover>("PathMover");
    // Only the two component classes are added here; the "clip" resource loader is registered by
    // installAudioSystem().
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");

    // rendering and interface
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<MeshDrawer>("MeshDrawer");
    r.add<SpriteDrawer>("SpriteDrawer");
    r.add<Text3D>("Text3D");
    r.add<LineDrawer>("LineDrawer");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<UiCanvas>("UiCanvas");
    r.add<UiRect>("UiRect");
    r.add<UiImage>("UiImage");
    r.add<UiButton>("UiButton");
    r.add<UiText>("UiText");
    // This adds a loader rather than a component type, so it is a call of its own and does not go
    // through `r`.
    registerSpriteLoader();

    // physics
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<RigidBody>("RigidBody");
    r.add<WheelCollider>("WheelCollider");
    r.add<CharacterController>("CharacterController");
    SceneFiles::registerTemplateLoader(); // the "template" asset kind, so files can reference templates
}

} // namespace engine
