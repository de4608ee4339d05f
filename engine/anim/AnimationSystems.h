#pragma once
// Installs the animation step of the frame: animation controllers, clip animations (with their events)
// and then tweens (with their completions), all on game time; registers the "anim" and "controller"
// resource loaders; and forgets the tweens of objects that a scene load destroyed.
namespace engine {

class Engine;

void installAnimationSystems(Engine& engine);

} // namespace engine
