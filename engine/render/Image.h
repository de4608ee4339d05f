#pragma once
// PNG decoding and encoding for textures and screenshots. RGBA8, rows top first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes
};

/// Decodes PNG (or any format stb_image reads) bytes. On failure returns false and sets `error` to
/// one line naming `sourceName`.
bool decodeImage(const std::vector<std::uint8_t>& bytes, std::string_view sourceName, Image& out,
                 std::string& error);
/// Reads and decodes an image file; errors name the file.
bool loadImageFile(const std::string& path, Image& out, std::string& error);
/// Writes RGBA pixels (rows top first) as a PNG file; errors name the file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
/// Reads a whole file; false (with a one-line error naming it) when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);

} // namespace engine
