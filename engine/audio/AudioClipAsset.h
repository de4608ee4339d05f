#pragma once
// An audio clip as a resource ("clip:Sounds/horn"): loaded by Resources (kind "clip") from the WAV file
// found for the path. The clip is named after its resource path, which is what the sound log shows.
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeDesc.h"

#include <memory>
#include <string>

namespace engine {

class AudioClipAsset : public Asset {
public:
    AudioClipPtr clip;

    /// Length in seconds at pitch 1 (0 without a clip).
    double length() const { return clip ? clip->length() : 0.0; }

    /// Resources loader: `path` + ".wav" under the resource roots; null when missing or damaged.
    static std::unique_ptr<AudioClipAsset> load(const std::string& path);
    /// Wraps a clip made in code and adds it to Resources under `path` (tests, generated sounds).
    static Ref<AudioClipAsset> add(const std::string& path, AudioClipPtr clip);
};

} // namespace engine
