/*
 * Builds sprites from raw pixels, one colour or a PNG found by resource path, and derives their
 * world size and texture coordinates. solid() and the loader both end in fromPixels, which makes
 * the pixel buffer match the stated size.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace engine {

std::unique_ptr<Sprite> Sprite::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    auto s = std::make_unique<Sprite>();
    s->imageWidth = std::max(0, width);
    s->imageHeight = std::max(0, height);
    s->rgba = std::move(rgba);
    // Short data is padded with transparent black and excess is cut, so readers can rely on width
    // * height * 4 bytes.
    s->rgba.resize(std::size_t(s->imageWidth) * std::size_t(s->imageHeight) * 4, 0);
    s->textureRect = Rect{0, 0, float(s->imageWidth), float(s->imageHeight)};
    return s;
}

std::unique_ptr<Sprite> Sprite::solid(int width, int height, Color color) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::vector<std::uint8_t> px(std::size_t(std::max(0, width)) * std::size_t(std::max(0, height)) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = byte(color.r);
        px[i + 1] = byte(color.g);
        px[i + 2] = byte(color.b);
        px[i + 3] = byte(color.a);
    }
    return fromPixels(width, height, std::move(px));
}

glm::vec2 Sprite::worldSize() const {
    // Zero or negative values fall back to 100, avoiding a division by zero.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return pixelSize() / ppu;
}

glm::vec4 Sprite::uv() const {
    if (imageWidth <= 0 || imageHeight <= 0) return {0, 0, 1, 1};
    const float w = float(imageWidth), h = float(imageHeight);
    // The rect is measured from the bottom, v from the top: the lowest 25 rows of a 100-row image
    // give v from 0.75 to 1.
    return {textureRect.x / w, 1.0f - (textureRect.y + textureRect.height) / h, (textureRect.x + textureRect.width) / w,
            1.0f - textureRect.y / h};
}

void registerSpriteLoader() {
    Resources::registerLoader<Sprite>("sprite", [](const std::string& path) -> std::unique_ptr<Asset> {
        const std::string file = Resources::findFile(path, {".png"});
        if (file.empty()) return nullptr;
        Image image;
        std::string error;
        if (!loadImageFile(file, image, error)) {
            Log::error(str(file, ":1: ", error));
            return nullptr;
        }
        auto sprite = Sprite::fromPixels(image.width, image.height, std::move(image.rgba));
        sprite->path = path;
        return sprite;
    });
}

} // namespace engine
