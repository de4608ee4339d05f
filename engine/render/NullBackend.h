#pragma once
// Headless backend: keeps the last command list and the textures' sizes, draws nothing.
#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    void uploadTexture(TextureId id, int width, int height, const std::uint8_t* rgba, bool smooth) override;
    void releaseTexture(TextureId id) override;
    void execute(const CommandList& list) override;

    const CommandList& lastFrame() const { return last_; }
    std::uint64_t framesExecuted() const { return frames_; }
    std::size_t textureCount() const { return textures_.size(); }
    bool hasTexture(TextureId id) const { return textures_.count(id) != 0; }

private:
    CommandList last_;
    std::uint64_t frames_ = 0;
    std::unordered_map<TextureId, glm::ivec2> textures_; // id -> size in pixels
};

} // namespace engine
