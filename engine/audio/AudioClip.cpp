/*
 * Builds clips from ready samples or from a WAV image. loadFile reads the whole file and passes
 * the bytes to fromWavLabelled, which fromWav also uses; there parseWav walks the chunks, checks
 * the format and turns each sample into a float. A problem comes back from parseWav as text and
 * ends in fail, which turns it into a log line, the caller's error string and a null clip. The
 * rules on channels, rate and whole frames are held by these factories, not by the constructor.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {

namespace {

// Builds the value from little-endian bytes by shifting, so neither the host's byte order nor the
// alignment of `p` matters. Each byte is widened to unsigned first, since a shift by 24 could
// reach the sign bit of an int.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// WAVE format tags we accept; extensible headers carry the real tag in their sub-format.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Highest recording rate accepted, in Hz; anything above is a damaged header (and would overflow the
// mixer's fixed-point step at high pitch).
constexpr int kMaxFrequency = 768000;

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// A NaN or infinity in a damaged float file would poison every mix it joins, so it becomes silence.
float sanitize(float v) {
    if (!std::isfinite(v)) return 0.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// Integer samples are divided by 2^(bits - 1), so the lowest value becomes exactly -1 and 0 stays
// silence: in 16 bits, -32768 gives -1 and 16384 gives 0.5. parseWav must have checked `bits`,
// because any width other than 8, 16 or 24 is read as four bytes.
float decodeSample(const std::uint8_t* p, const WavFormat& f) {
    switch (f.bits) {
    case 8: // unsigned, silence at 128
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(readU16(p))) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign from bit 23: 0xFFFFFF is 16777215, and taking off 16777216 leaves -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: { // 32 bits, integer or float
        std::uint32_t raw = readU32(p);
        if (f.tag == kFormatFloat) {
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return sanitize(v);
        }
        // A double holds any 32-bit integer exactly, so rounding happens once, in the final
        // narrowing to float.
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
    }
}

// Returns the reason the image is unusable, or nothing when `out` was filled.
std::optional<std::string> parseWav(std::span<const std::uint8_t> bytes, WavFormat& fmt, std::vector<float>& out) {
    // Twelve bytes cover "RIFF", a size field and "WAVE". The size field is not read; the chunk
    // walk relies on the real length of the image.
    if (bytes.size() < 12) return "too short for a WAV header (" + std::to_string(bytes.size()) + " bytes)";
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::string("not a RIFF file");
    if (std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return std::string("RIFF file is not WAVE");

    bool haveFmt = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t pos = 12;
    // Each step needs a full 8-byte chunk header, so a shorter tail is ignored. A 5-byte body
    // moves `pos` on by 14: header, body and one pad byte. If the last pad byte is absent, `pos`
    // ends one past the image and the loop stops.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::string id(reinterpret_cast<const char*>(chunk), 4);
        std::size_t size = readU32(chunk + 4);
        std::size_t body = pos + 8;
        // Compared with what is left rather than by adding to `body`, so a huge claimed size can't
        // overflow. The subtraction can't wrap, because the loop condition keeps `body` within the
        // image.
        if (size > bytes.size() - body)
            return "chunk '" + Log::oneLine(id) + "' at byte " + std::to_string(pos) + " claims " +
                   std::to_string(size) + " bytes but only " + std::to_string(bytes.size() - body) +
                   " remain (truncated file)";
        if (id == "fmt ") {
            if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16";
            const std::uint8_t* p = bytes.data() + body;
            fmt.tag = readU16(p);
            fmt.channels = readU16(p + 2);
            std::uint32_t rate = readU32(p + 4);
            // Out-of-range rates map to 0 so the range check below reports them.
            fmt.frequency = rate > static_cast<std::uint32_t>(kMaxFrequency) ? 0 : static_cast<int>(rate);
            fmt.blockAlign = readU16(p + 12);
            fmt.bits = readU16(p + 14);
            if (fmt.tag == kFormatExtensible) {
                // 26 bytes is just enough to hold the two-byte tag at offset 24.
                if (size < 26) return std::string("extensible fmt chunk is too short");
                fmt.tag = readU16(p + 24);
            }
            haveFmt = true;
        } else if (id == "data") {
            // Just a view for now: decoding waits until the walk is over, since the format may
            // come after the data. When a chunk kind repeats, the last one counts.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even size.
        pos = body + size + (size & 1u);
    }
    if (!haveFmt) return std::string("no fmt chunk");
    if (!haveData) return std::string("no data chunk");
    if (fmt.tag != kFormatPcm && fmt.tag != kFormatFloat)
        return "unsupported sample format " + std::to_string(fmt.tag) + " (only PCM and float)";
    if (fmt.channels < 1 || fmt.channels > 2)
        return "unsupported channel count " + std::to_string(fmt.channels) + " (only mono and stereo)";
    if (fmt.frequency <= 0 || fmt.frequency > kMaxFrequency)
        return "sample rate is 0 or above " + std::to_string(kMaxFrequency) + " Hz";
    bool bitsOk = fmt.tag == kFormatFloat ? fmt.bits == 32
                                          : (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
    if (!bitsOk) return std::to_string(fmt.bits) + "-bit samples are not supported for this format";
    int bytesPerSample = fmt.bits / 8;
    // Stereo 16-bit must give 4. Passing this check also means `blockAlign` is at least 1, so the
    // remainder below never divides by zero.
    if (fmt.blockAlign != bytesPerSample * fmt.channels)
        return "block align " + std::to_string(fmt.blockAlign) + " does not match " + std::to_string(fmt.channels) +
               " channel(s) of " + std::to_string(fmt.bits) + " bits";
    if (data.size() % static_cast<std::size_t>(fmt.blockAlign) != 0)
        return "data size " + std::to_string(data.size()) + " is not a whole number of " +
               std::to_string(fmt.blockAlign) + "-byte frames";

    // Counts samples over all channels, not frames: 8 bytes of stereo 16-bit make 4 samples in 2
    // frames. An empty data chunk passes and gives a clip without samples.
    std::size_t count = data.size() / static_cast<std::size_t>(bytesPerSample);
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = decodeSample(data.data() + i * bytesPerSample, fmt);
    return std::nullopt;
}

// `error` may be null. It is written on failure alone, so after a success the caller's string
// keeps its old text.
std::shared_ptr<const AudioClip> fail(const std::string& message, std::string* error) {
    Log::error(message);
    if (error) *error = message;
    return nullptr;
}

} // namespace

// Checks nothing, so a direct caller must pass a valid shape; frames() divides by the channel
// count. It has to be public for std::make_shared to reach it.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, int channels, int frequency,
                                                        std::vector<float> samples) {
    if (channels < 1 || channels > 2)
        return fail(str("audio clip '", Log::oneLine(name), "': channel count ", channels, " (only 1 or 2)"), nullptr);
    if (frequency <= 0 || frequency > kMaxFrequency) return fail(str("audio clip '", Log::oneLine(name), "': frequency ", frequency, " Hz"), nullptr);
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        return fail(str("audio clip '", Log::oneLine(name), "': ", samples.size(), " samples do not fill ", channels,
                        "-channel frames"),
                    nullptr);
    // Samples made in code may lie outside [-1, 1] or not be finite, so they get the same
    // treatment as float WAV data.
    for (float& s : samples) s = sanitize(s);
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::string name, std::span<const std::uint8_t> bytes,
                                                    std::string* error) {
    // A separate copy, because `name` is moved from in the next call while the label is still
    // needed for errors.
    std::string label = name;
    return fromWavLabelled(std::move(name), label, bytes, error);
}

// `label` is what error lines name: the file path when loading from disk, else the clip name.
std::shared_ptr<const AudioClip> AudioClip::fromWavLabelled(std::string name, const std::string& label,
                                                            std::span<const std::uint8_t> bytes, std::string* error) {
    WavFormat fmt;
    std::vector<float> samples;
    if (auto problem = parseWav(bytes, fmt, samples))
        return fail(str("audio clip '", Log::oneLine(label), "': ", *problem), error);
    return std::make_shared<const AudioClip>(std::move(name), fmt.channels, fmt.frequency, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::string& path, std::string name, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(str("audio clip '", Log::oneLine(path), "': cannot open file"), error);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(str("audio clip '", Log::oneLine(path), "': read error"), error);
    return fromWavLabelled(name.empty() ? path : std::move(name), path, bytes, error);
}

} // namespace engine
