/*
 * Checks how audio clips are built from WAV bytes in memory, from WAV files on disk and from raw
 * float samples. The WAV tests assemble small images, decode them, and compare the floats, shape
 * and name of the clip. A rejected WAV must give an empty clip pointer, an error string that names
 * the sound or file and the reason, and one captured log line. The disk tests share a fixture that
 * owns a temporary directory for the length of one test.
 */
#include "engine/audio/AudioClip.h"

#include "tests/engine/audio/WavBytes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using namespace testing_support;

TEST(AudioClip, DecodesEverySupportedSampleFormat) {
    struct Case {
        const char* what;
        WavHeader header;
        std::vector<std::uint8_t> data;
        int channels;
        std::vector<float> expected;
    };
    // Unsigned 8-bit audio is centred on 128, so a byte b decodes to (b - 128) / 128: 0 gives -1,
    // 255 gives 127/128 and 64 gives -0.5.
    std::vector<std::uint8_t> u8 = {0, 128, 255, 64};
    std::vector<std::uint8_t> s24 = {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}; // +0.5, -0.5
    std::vector<std::uint8_t> s32;
    putU32(s32, 0x40000000u); // +0.5
    putU32(s32, 0xC0000000u); // -0.5
    // The float row also fixes the clean-up of odd input: 2.0 is clamped to 1.0 and NAN becomes 0.
    // In the extensible row the last header field, 1, marks the data as PCM, since 0xFFFE itself
    // says nothing about the sample type.
    const std::vector<Case> cases = {
        {"pcm16 mono", {1, 1, 44100, 16}, pcm16({0, 16384, -32768, 32767}), 1, {0.0f, 0.5f, -1.0f, 32767.0f / 32768}},
        {"pcm8", {1, 1, 8000, 8}, u8, 1, {-1.0f, 0.0f, 127.0f / 128, -0.5f}},
        {"pcm24", {1, 1, 44100, 24}, s24, 1, {0.5f, -0.5f}},
        {"pcm32", {1, 1, 44100, 32}, s32, 1, {0.5f, -0.5f}},
        {"float stereo", {3, 2, 48000, 32}, float32({0.25f, -0.75f, 2.0f, NAN}), 2, {0.25f, -0.75f, 1.0f, 0.0f}},
        {"extensible pcm16 stereo", {0xFFFE, 2, 22050, 16, 0, 1}, pcm16({16384, -16384}), 2, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::fromWav("Sounds/test", wavImage(c.header, c.data));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "Sounds/test");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.header.rate));
        // Must stop the test on a mismatch, because the loop below indexes the samples by the
        // expected count.
        ASSERT_EQ(clip->samples().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(clip->samples()[i], c.expected[i]) << i;
        // The integer division turns samples into frames: the stereo float row has 4 / 2 = 2
        // frames, so it lasts 2 / 48000 s.
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.expected.size() / c.channels) / c.header.rate);
    }
}

TEST(AudioClip, SkipsUnknownChunksIncludingOddSizedOnes) {
    // RIFF pads an odd chunk body to an even length, so the reader has to step 4 bytes over the
    // 3-byte LIST body or it misreads the next chunk header.
    auto image = wavImage({1, 1, 44100, 16}, pcm16({100, 200, 300}), {{"LIST", {1, 2, 3}}, {"fact", {0, 0, 0, 0}}});
    auto clip = AudioClip::fromWav("padded", image);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_FLOAT_EQ(clip->samples()[2], 300.0f / 32768);
}

TEST(AudioClip, RejectsDamagedImagesWithOneLine) {
    auto good = wavImage({1, 1, 44100, 16}, pcm16({1, 2, 3, 4}));
    // The sizes written in the image stay as they were, so a declared chunk now runs past the end
    // of the bytes.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
    auto notRiff = good;
    notRiff[0] = 'X';
    auto notWave = good;
    notWave[8] = 'A';
    // The RIFF size field is left at 0 here and in noData, yet the expected reason is the missing
    // chunk, so a loader that refused on that field first would fail these cases.
    std::vector<std::uint8_t> noFmt{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    putChunk(noFmt, "data", pcm16({1, 2}));
    std::vector<std::uint8_t> noData{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    putChunk(noData, "fmt ", fmtChunk({1, 1, 44100, 16}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The reason has to match the one thing that is wrong in the row. For example, the partial
    // frame row holds 3 samples for 2 channels, 6 bytes where a frame takes 4, and the huge rate
    // does not fit a signed 32-bit int.
    const std::vector<Case> cases = {
        {"empty", {}, "too short"},
        {"not riff", notRiff, "not a RIFF file"},
        {"not wave", notWave, "not WAVE"},
        {"truncated data", truncated, "truncated"},
        {"no fmt", noFmt, "no fmt chunk"},
        {"no data", noData, "no data chunk"},
        {"adpcm", wavImage({2, 1, 44100, 4}, {0, 0}), "unsupported sample format 2"},
        {"extensible adpcm", wavImage({0xFFFE, 1, 44100, 16, 0, 2}, pcm16({0})), "unsupported sample format 2"},
        {"three channels", wavImage({1, 3, 44100, 16}, pcm16({0, 0, 0})), "channel count 3"},
        {"zero rate", wavImage({1, 1, 0, 16}, pcm16({0})), "sample rate is 0 or above"},
        {"huge rate", wavImage({1, 1, 0x80000001u, 16}, pcm16({0})), "sample rate is 0 or above"},
        {"12-bit", wavImage({1, 1, 44100, 12, 2}, pcm16({0})), "12-bit"},
        {"64-bit float", wavImage({3, 1, 44100, 64}, std::vector<std::uint8_t>(8)), "64-bit"},
        {"bad block align", wavImage({1, 2, 44100, 16, 2}, pcm16({0, 0})), "block align 2"},
        {"partial frame", wavImage({1, 2, 44100, 16}, pcm16({0, 0, 0})), "not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that the count of one line belongs to this case alone.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(AudioClip::fromWav("Sounds/broken", c.bytes, &error));
        EXPECT_NE(error.find("Sounds/broken"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(log.count("Sounds/broken"), 1u);
    }
}

class AudioClipFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("gunrail_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller can open the path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(AudioClipFile, LoadsUnderItsResourceNameAndNamesTheFileOnError) {
    auto path = write("horn.wav", wavImage({1, 1, 44100, 16}, pcm16({0, 1000})));
    auto clip = AudioClip::loadFile(path, "Sounds/horn");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/horn");
    EXPECT_EQ(clip->frames(), 2u);
    // Without a resource name the clip is named after its path.
    EXPECT_EQ(AudioClip::loadFile(path)->name(), path);

    // The data chunk claims 99 bytes and none follow. There is no fmt chunk either, so the
    // expected "truncated" also fixes that the size is checked first.
    auto bad = write("bad.wav", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 99, 0, 0, 0});
    LogCapture log;
    std::string error;
    EXPECT_FALSE(AudioClip::loadFile(bad, "Sounds/bad", &error));
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    auto missing = (dir_ / "missing.wav").string();
    EXPECT_FALSE(AudioClip::loadFile(missing, "", &error));
    EXPECT_NE(error.find(missing), std::string::npos);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Two failed loads, one line for each.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AudioClip, FromSamplesChecksItsShape) {
    LogCapture log;
    auto stereo = AudioClip::fromSamples("gen/tone", 2, 22050, {0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->frames(), 2u);
    EXPECT_DOUBLE_EQ(stereo->length(), 2.0 / 22050);
    EXPECT_FALSE(AudioClip::fromSamples("gen/odd", 2, 44100, {0.1f, 0.2f, 0.3f}));
    // Zero samples divide evenly by 4, so the whole-frame rule tested above is not what refuses
    // this clip.
    EXPECT_FALSE(AudioClip::fromSamples("gen/quad", 4, 44100, {}));
    EXPECT_FALSE(AudioClip::fromSamples("gen/rate", 1, 0, {}));
    // The valid clip shares the "gen/" prefix, so a count of 3 also shows that building it logged
    // nothing under its name.
    EXPECT_EQ(log.count("gen/"), 3u);
}
