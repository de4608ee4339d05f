/*
 * Turns encoded image bytes into RGBA8 pixels and back, using stb for the formats and C++ streams
 * for the disk. Loading reads the whole file into memory and then decodes it; saving encodes into
 * memory and then writes. Failures return false with a one-line error, and no state is kept
 * between calls.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

// Private copies of the decoders, so another part of the engine can link its own without clashing.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool decodeImage(const std::vector<std::uint8_t>& bytes, std::string_view sourceName, Image& out,
                 std::string& error) {
    // A zero-length file reads successfully, so loadImageFile relies on this check to report it.
    if (bytes.empty()) {
        error = str(sourceName, ": empty image data");
        return false;
    }
    // The last argument forces four channels whatever the source has, which is why the size below
    // uses 4 and ignores `channels`. `out` stays untouched if decoding fails.
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = str(sourceName, ": cannot decode image (", stbi_failure_reason(), ")");
        return false;
    }
    out.width = w;
    out.height = h;
    // Widening before multiplying avoids int overflow: 30000 x 30000 x 4 is 3.6 billion bytes.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = str(path, ": cannot open file");
        return false;
    }
    // Stream-buffer iterators copy raw bytes, whereas formatted extraction would skip whitespace
    // values.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = str(path, ": read error");
        return false;
    }
    return true;
}

bool loadImageFile(const std::string& path, Image& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes, error)) return false;
    return decodeImage(bytes, path, out, error);
}

namespace {
// Encoder callback: `context` is the vector passed by writePng, and appending keeps successive
// chunks in order.
void appendBytes(void* context, void* data, int size) {
    auto* buffer = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    buffer->insert(buffer->end(), p, p + size);
}
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = str(path, ": no pixels to write (", width, "x", height, ")");
        return false;
    }
    // Encoding finishes before the file is opened, so an encoding failure leaves an existing file
    // intact. Rows are tightly packed, hence the stride of width * 4.
    std::vector<std::uint8_t> encoded;
    if (!stbi_write_png_to_func(appendBytes, &encoded, width, height, 4, rgba.data(), width * 4)) {
        error = str(path, ": PNG encoding failed");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = str(path, ": cannot create file");
        return false;
    }
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    if (!out) {
        error = str(path, ": write error");
        return false;
    }
    return true;
}

} // namespace engine
