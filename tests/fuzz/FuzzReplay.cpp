// Replays the fuzz seed corpus and every regression input (inputs that once crashed a target) through
// the fuzz entry points, in the normal sanitizer build, so a fixed finding stays fixed.
#include "tests/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FuzzReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzReplay, CorpusAndRegressionInputsRunClean) {
    const fuzzing::Entry entry = fuzzing::entryNamed(GetParam());
    ASSERT_NE(entry, nullptr);
    const fs::path root = fs::path(GUNRAIL_FUZZ_DIR);
    int inputs = 0;
    for (const char* set : {"corpus", "regressions"}) {
        const fs::path dir = root / set / GetParam();
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.is_regular_file()) files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seed inputs for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Target, FuzzReplay, ::testing::Values("scene", "script", "settings", "command_line"));

} // namespace
