#pragma once
// The one process-wide mixer behind every AudioSource and AudioListener, and its output. The null
// output (headless runs and tests) is the default; it keeps the exact log of what started and stopped
// when, which tests and scripts read. The mixer's clock is stamped at the start of each frame and the
// output is advanced once per frame in the audio step, by the frame's unscaled duration.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"

#include <memory>

namespace engine {

class Engine;

class AudioSystem {
public:
    static AudioMixer& mixer();
    /// The null output's log, or null when another output is in use.
    static NullAudioOutput* nullOutput();
    /// Replaces the output (a window run installs the SDL one); null goes back to the null output.
    static void setOutput(std::unique_ptr<AudioOutput> output);
};

/// Adds the audio steps to the frame loop, registers the "clip" resource loader, and starts with an
/// empty log, the null output, full master volume and no global pause.
void installAudioSystem(Engine& engine);

} // namespace engine
