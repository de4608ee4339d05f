/*
 * Copies each executed command list, counts executions and tracks texture sizes by id, ignoring
 * the pixel data.
 */
#include "engine/render/NullBackend.h"

namespace engine {

void NullBackend::uploadTexture(TextureId id, int width, int height, const std::uint8_t*, bool) {
    textures_[id] = {width, height};
}

void NullBackend::releaseTexture(TextureId id) { textures_.erase(id); }

void NullBackend::execute(const CommandList& list) {
    last_ = list;
    ++frames_;
}

} // namespace engine
