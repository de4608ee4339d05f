#pragma once
// A TrueType font baked at one pixel size into an RGBA glyph atlas (white, coverage in alpha), and
// text layout against it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

/// One laid-out glyph: pixel rectangle with y growing downwards from the top of the text block.
struct GlyphQuad {
    glm::vec2 p0; ///< top-left
    glm::vec2 p1; ///< bottom-right
    glm::vec2 uv0;
    glm::vec2 uv1;
};

class FontAtlas {
public:
    /// Bakes printable ASCII and Latin-1 from `ttf` at `pixelHeight` (line height in pixels).
    /// Returns null and sets `error` when the data is not a usable font.
    static std::unique_ptr<FontAtlas> create(const std::vector<std::uint8_t>& ttf, float pixelHeight,
                                             std::string& error);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int width() const;
    int height() const;
    const std::vector<std::uint8_t>& rgba() const;
    /// Frees the atlas pixels once a backend holds a copy; layout keeps working.
    void releasePixels();
    float pixelHeight() const;
    /// Distance between baselines in pixels.
    float lineHeight() const;

    /// Lays out UTF-8 text. Each line is placed with its left edge, centre or right edge (by `align`)
    /// at x = 0; the first line's top is y = 0. `extent` receives the block's widest line and height.
    /// Characters outside the atlas draw as '?'.
    void layout(std::string_view utf8, TextAlign align, std::vector<GlyphQuad>& out, glm::vec2* extent) const;

private:
    struct Impl;
    explicit FontAtlas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Looks for `fileName` (e.g. "DejaVuSans.ttf") in the standard font directories: the user's and the
/// system's data directories' "fonts" folders, searched recursively. Empty when not found.
std::string findSystemFont(std::string_view fileName);

} // namespace engine
