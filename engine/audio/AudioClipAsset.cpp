/*
 * Connects audio clips to Resources: load turns a resource path into a decoded clip wrapped in an
 * asset, and add registers a clip that already exists.
 */
#include "engine/audio/AudioClipAsset.h"

#include "engine/resources/Resources.h"

namespace engine {

std::unique_ptr<AudioClipAsset> AudioClipAsset::load(const std::string& path) {
    const std::string file = Resources::findFile(path, {".wav"});
    if (file.empty()) return nullptr;
    AudioClipPtr clip = AudioClip::loadFile(file, path); // logs its own error line when damaged
    // Tested before the asset is made, so load never returns one without a clip.
    if (!clip) return nullptr;
    auto asset = std::make_unique<AudioClipAsset>();
    asset->clip = std::move(clip);
    return asset;
}

Ref<AudioClipAsset> AudioClipAsset::add(const std::string& path, AudioClipPtr clip) {
    auto asset = std::make_unique<AudioClipAsset>();
    asset->clip = std::move(clip);
    return Resources::add<AudioClipAsset>(path, std::move(asset));
}

} // namespace engine
