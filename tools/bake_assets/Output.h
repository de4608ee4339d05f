#pragma once
// Where baked files go: writes PNG sprites and WAV sounds under resource paths inside one output
// folder and remembers every file for the manifest. Failures throw std::runtime_error whose text is
// one line naming the file.
#include "tools/bake_assets/Canvas.h"
#include "tools/bake_assets/Synth.h"

#include <set>
#include <string>

namespace bake {

class Output {
public:
    explicit Output(std::string root);

    /// Writes `<root>/<resourcePath>.png`; `resourcePath` is how the game loads it ("2D/Dialogs/Loading").
    void sprite(const std::string& resourcePath, const Canvas& canvas);
    /// Writes `<root>/<resourcePath>.wav`, 16-bit mono PCM at kSampleRate.
    void sound(const std::string& resourcePath, const Samples& samples);
    /// Writes `<root>/manifest.txt`: every file written, relative to the root, one a line, sorted.
    void writeManifest();

    const std::set<std::string>& files() const { return files_; }

private:
    void writeFile(const std::string& relative, const std::string& bytes);

    std::string root_;
    std::set<std::string> files_;
};

/// A RIFF/WAVE image of `samples` as 16-bit mono PCM at kSampleRate.
std::string encodeWav(const Samples& samples);

} // namespace bake
