/*
 * Turns finished canvases and sample buffers into PNG and WAV bytes in memory, then puts them on
 * disk under one root folder. Both kinds end in writeFile, which records a relative path in files_
 * only once the file is in place. writeManifest lists that set, so it has to run after the last
 * sprite or sound.
 */
#include "tools/bake_assets/Output.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bake {

namespace {

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Lowest byte first, as RIFF requires: 0x12345678 goes out as 78 56 34 12.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Appends rather than assigns, so the result is right however many pieces stb hands over.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

std::string encodeWav(const Samples& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and length field: 44 header bytes minus 8 is 36.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, 1); // mono
    putU32(out, kSampleRate);
    putU32(out, kSampleRate * 2); // bytes per second
    putU16(out, 2);               // bytes per frame
    putU16(out, 16);              // bits per sample
    out += "data";
    putU32(out, dataBytes);
    for (float v : samples) {
        // Clamping comes first because an overdriven sample would not fit 16 bits: 1.2 becomes
        // 32767, and -1 becomes -32767.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

Output::Output(std::string root) : root_(std::move(root)) {}

void Output::writeFile(const std::string& relative, const std::string& bytes) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(root_) / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) throw std::runtime_error(path.parent_path().string() + ": cannot create folder: " + ec.message());
    // Write beside the target and rename, so a reader never sees a half-written file.
    const fs::path temp = path.string() + ".part";
    {
        // The enclosing block closes the stream before the rename, which some systems refuse on an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(temp.string() + ": cannot write");
    }
    fs::rename(temp, path, ec);
    if (ec) throw std::runtime_error(path.string() + ": cannot write: " + ec.message());
    files_.insert(relative);
}

void Output::sprite(const std::string& resourcePath, const Canvas& canvas) {
    const std::vector<std::uint8_t> pixels = canvas.rgba8();
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, canvas.width(), canvas.height(), 4, pixels.data(),
                                canvas.width() * 4))
        throw std::runtime_error(resourcePath + ".png: cannot encode");
    writeFile(resourcePath + ".png", png);
}

void Output::sound(const std::string& resourcePath, const Samples& samples) {
    writeFile(resourcePath + ".wav", encodeWav(samples));
}

// The text is built before the manifest is written, so it does not name itself; the erase then
// removes the entry writeFile added.
void Output::writeManifest() {
    std::string text;
    for (const std::string& f : files_) text += f + "\n";
    writeFile("manifest.txt", text);
    files_.erase("manifest.txt");
}

} // namespace bake
