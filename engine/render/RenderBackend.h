#pragma once
// What the render frontend needs from a backend: texture storage and execution of a command list.
#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Creates or replaces texture `id` from `width`×`height` RGBA8 pixels, rows top first.
    /// `smooth` selects linear filtering (text and photos) over nearest (pixel art).
    virtual void uploadTexture(TextureId id, int width, int height, const std::uint8_t* rgba, bool smooth) = 0;
    virtual void releaseTexture(TextureId id) = 0;
    virtual void execute(const CommandList& list) = 0;
};

} // namespace engine
