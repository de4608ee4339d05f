#pragma once
// The render frontend shared by every backend: per camera it culls (layer mask, bounding sphere against
// the frustum), sorts (opaque meshes by material; transparent meshes and 2D drawers by sorting layer,
// order in layer, then back to front) and batches instances per (mesh, material) into a command list,
// then hands the list to the backend. A screen-space overlay pass for UI items follows all cameras.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend;
class FontAtlas;

class Renderer {
public:
    /// The renderer uses `backend` for textures and drawing; it does not own it.
    explicit Renderer(RenderBackend& backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// RGBA8 pixels, rows top first. Returns 0 (and logs one line) for a bad size or short data.
    TextureId createTexture(int width, int height, const std::vector<std::uint8_t>& rgba, bool smooth = true);
    /// Decodes PNG bytes; `sourceName` names them in the error line. Returns 0 on failure.
    TextureId createTextureFromPng(const std::vector<std::uint8_t>& bytes, std::string_view sourceName);
    TextureId loadTextureFile(const std::string& path);
    void releaseTexture(TextureId id);
    /// Size in pixels, (0, 0) for an unknown id.
    glm::ivec2 textureSize(TextureId id) const;

    /// Uses this TrueType font for all text instead of DejaVu Sans from the system font folders.
    bool setFont(const std::vector<std::uint8_t>& ttf, std::string_view sourceName);
    /// True when a font is available (found or set); text draws nothing otherwise.
    bool hasFont();

    /// Builds the command list for `frame` at `framebufferSize` pixels, without drawing.
    const CommandList& build(const RenderFrame& frame, glm::ivec2 framebufferSize);
    /// Builds and executes on the backend.
    void render(const RenderFrame& frame, glm::ivec2 framebufferSize);

    const CommandList& commands() const;
    /// Statistics of the last build.
    const RenderStats& stats() const;

    /// Line height in pixels of the glyph atlas that 3D text samples (it is scaled to its world size).
    static constexpr float kText3DBakeSize = 64.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
