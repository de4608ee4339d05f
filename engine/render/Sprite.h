#pragma once
// A sprite: an image with its size in pixels, the part of it to draw and how many pixels make one world
// unit. Loaded by resource path ("2D/Dialogs/Loading" reads "2D/Dialogs/Loading.png" under the resource
// roots); the render system uploads the pixels to a texture the first time something draws it.
#include "engine/core/Ref.h"
#include "engine/core/TypeDesc.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Sprite : public Asset {
public:
    /// Image pixels as RGBA8, rows top first.
    std::vector<std::uint8_t> rgba;
    int imageWidth = 0;  // pixels
    int imageHeight = 0; // pixels
    /// The drawn part of the image in pixels, origin at the image's bottom left.
    Rect textureRect;
    /// Pixels per world unit for sprite drawers (100 means a 100-pixel sprite is 1 unit wide).
    float pixelsPerUnit = 100.0f;

    /// A sprite over the whole of `width`×`height` RGBA pixels (rows top first).
    static std::unique_ptr<Sprite> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// A sprite of one solid colour (tests, placeholders).
    static std::unique_ptr<Sprite> solid(int width, int height, Color color);

    /// Width and height of the drawn part in pixels.
    glm::vec2 pixelSize() const { return {textureRect.width, textureRect.height}; }
    /// Size in world units at pixelsPerUnit.
    glm::vec2 worldSize() const;
    /// u0, v0, u1, v1 of the drawn part with v measured from the image's top (the renderer's convention).
    glm::vec4 uv() const;
};

/// Registers the "sprite" resource kind: `<path>.png` under the resource roots. A file that is not a
/// readable image logs "file:1: message" once and loads as missing.
void registerSpriteLoader();

} // namespace engine
