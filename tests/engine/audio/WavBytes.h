/*
 * Assembles a WAV file byte by byte: the put helpers append little-endian numbers and chunks to a
 * growing vector, wavImage wraps the format and data chunks in a RIFF header, and pcm16 and
 * float32 turn samples into the raw bytes it takes. Header fields are written as given and are not
 * checked against each other or the data, so a test can also describe a malformed or unusual file.
 */
#pragma once
// Builds WAV images in memory so tests need no files in the repository.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

struct WavHeader {
    std::uint16_t tag = 1; // 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: computed
    std::uint16_t subFormat = 1;   // for extensible headers
};

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12. Bits above the lower 16
// are dropped.
inline void putU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
inline void putU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    putU16(b, v & 0xffff);
    putU16(b, v >> 16);
}
// The id must have at least four characters, as exactly four are copied.
inline void putChunk(std::vector<std::uint8_t>& b, const char* id, const std::vector<std::uint8_t>& body) {
    b.insert(b.end(), id, id + 4);
    putU32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The padding byte is not counted in the size written
    // above.
    if (body.size() & 1u) b.push_back(0);
}

inline std::vector<std::uint8_t> fmtChunk(const WavHeader& s) {
    std::vector<std::uint8_t> f;
    std::uint16_t align = s.blockAlign ? s.blockAlign : static_cast<std::uint16_t>(s.channels * s.bits / 8);
    putU16(f, s.tag);
    putU16(f, s.channels);
    putU32(f, s.rate);
    // Bytes per second: 44100 * 2 = 88200 for 16-bit mono.
    putU32(f, s.rate * align);
    putU16(f, align);
    putU16(f, s.bits);
    if (s.tag == 0xFFFE) {
        // Counts the bytes that follow it: 2 + 4 + 2 + 14 = 22.
        putU16(f, 22);        // extension size
        putU16(f, s.bits);    // valid bits
        putU32(f, 0);         // channel mask
        putU16(f, s.subFormat);
        for (int i = 0; i < 14; ++i) f.push_back(0); // rest of the sub-format GUID
    }
    return f;
}

/// A RIFF/WAVE image from a format and raw sample bytes; `extra` chunks go between fmt and data.
inline std::vector<std::uint8_t> wavImage(const WavHeader& s, const std::vector<std::uint8_t>& data,
                                          const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& extra = {}) {
    std::vector<std::uint8_t> body;
    body.insert(body.end(), {'W', 'A', 'V', 'E'});
    putChunk(body, "fmt ", fmtChunk(s));
    for (const auto& [id, bytes] : extra) putChunk(body, id.c_str(), bytes);
    putChunk(body, "data", data);
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    // Covers "WAVE" and the chunks, but not the eight bytes of "RIFF" and this size.
    putU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) putU16(out, static_cast<std::uint16_t>(s));
    return out;
}

inline std::vector<std::uint8_t> float32(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    for (float s : samples) {
        std::uint32_t raw;
        // Copies the bit pattern; a cast would convert the value instead.
        std::memcpy(&raw, &s, 4);
        putU32(out, raw);
    }
    return out;
}

} // namespace testing_support
