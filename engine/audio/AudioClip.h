#pragma once
// A sound held fully in memory as float PCM, mono or stereo, at the rate it was recorded. Clips are
// immutable once built and shared between the sources that play them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `samples` are interleaved frames in [-1, 1]; `channels` is 1 or 2; `frequency` in Hz (> 0).
    /// Returns nullptr (and logs one line naming `name`) when the shape is invalid.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, int channels, int frequency,
                                                        std::vector<float> samples);

    /// Parses a RIFF/WAVE image: PCM 8/16/24/32-bit or IEEE float 32-bit, mono or stereo. A damaged
    /// or unsupported image returns nullptr, logs one error line naming `name` and, when `error` is
    /// given, stores the same text there.
    static std::shared_ptr<const AudioClip> fromWav(std::string name, std::span<const std::uint8_t> bytes,
                                                    std::string* error = nullptr);

    /// Reads a WAV file. The clip is called `name` (a resource path such as "Sounds/horn"), or the
    /// file path when `name` is empty. Errors name the file.
    static std::shared_ptr<const AudioClip> loadFile(const std::string& path, std::string name = {},
                                                     std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Recording rate in Hz.
    int frequency() const { return frequency_; }
    /// Number of sample frames (one frame = one sample per channel).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Duration in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / frequency_; }
    /// Interleaved samples in [-1, 1].
    const std::vector<float>& samples() const { return samples_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

private:
    static std::shared_ptr<const AudioClip> fromWavLabelled(std::string name, const std::string& label,
                                                            std::span<const std::uint8_t> bytes,
                                                            std::string* error);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
