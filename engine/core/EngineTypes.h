#pragma once
namespace engine {
/// Registers the engine's own component classes (cameras, colliders, drawers, audio, UI, ...).
void registerEngineTypes();
} // namespace engine
