#pragma once
// The gunrail program around the engine: from the command line's options it opens the data directory
// (stored settings, ad, analytics and notification files), builds the services, the input platform,
// the resource roots, the build list and scene loader and the engine's systems, then runs either in a
// window (wall clock unless a script runs) or headless (fixed 1/60 s step, null backends) for a number
// of frames or seconds, a script, or until the game quits.
#include "engine/app/CommandLine.h"

#include <functional>
#include <ostream>
#include <string>

namespace engine {

class Engine;

/// What the layers above the engine add to a run; each hook may be empty.
struct AppSetup {
    /// Registers the game's component classes and statics (called once per run, after the engine's).
    std::function<void()> registerTypes;
    /// Sets the build list and the scene loader. Empty: the scene files under the resource roots.
    /// Returns false with a one-line `error` when the build list cannot be read.
    std::function<bool(std::string& error)> installScenes;
    /// Extra systems plugged into the frame after the engine's own.
    std::function<void(Engine&)> installSystems;
    /// Starts the self-playing bot asked for by --autoplay, right after the start scene is built.
    /// Empty: --autoplay is refused with one line.
    std::function<void()> startAutoplay;
};

/// Runs the program; returns its exit code (0 success, 1 a script expectation failed, 2 bad input).
/// Results (get, call, state hash, notifications) go to `out`, problems to `err`, one line each.
int runApp(const AppOptions& options, const AppSetup& setup, std::ostream& out, std::ostream& err);

/// The engine's subsystems (physics, animation and tweens, render and UI, audio), plugged into the frame.
void installEngineSystems(Engine& engine);

} // namespace engine
