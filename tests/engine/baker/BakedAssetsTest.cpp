// Checks the build's baked sprites and sounds: the manifest, decoding, the paths the game loads,
// loudness, touch-target sizes, the locked look, and that the baker gives identical bytes every run.
#include "engine/audio/AudioClip.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path kBaked = GUNRAIL_BAKED_DIR;

// Returns the manifest's lines in file order, each a path relative to the folder, extension
// included. A missing manifest gives an empty list rather than an error, so the tests that depend
// on it check for entries.
std::vector<std::string> readManifest(const fs::path& dir) {
    std::ifstream in(dir / "manifest.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened reads as
// an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes a path the way the game writes it, without the extension. A failed load marks the test as
// failed but does not stop it, and the caller goes on with whatever the loader left in the image.
Image image(const std::string& resourcePath) {
    Image img;
    std::string error;
    EXPECT_TRUE(loadImageFile((kBaked / (resourcePath + ".png")).string(), img, error)) << error;
    return img;
}

/// The loudest RMS over 50 ms windows, a short window counted in full: how loud a clip is at its loudest.
double shortTermLoudness(const std::vector<float>& s, int rate) {
    // At 44100 Hz a window is 2205 samples and moves on by 441, so neighbouring windows overlap by
    // four fifths and a short peak is not split between two of them. The rate must be at least
    // 100, or the step would be 0 and the loop would not end.
    const std::size_t window = static_cast<std::size_t>(rate) / 20;
    double best = 0;
    for (std::size_t start = 0; start < s.size(); start += window / 5) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(s.size(), start + window); ++i) sum += double(s[i]) * s[i];
        // Dividing by the full window even at the end of the clip keeps a few loud last samples
        // from counting as a loud window. The best value is a mean square until the root is taken
        // on return.
        best = std::max(best, sum / static_cast<double>(window));
    }
    return std::sqrt(best);
}

/// A fresh, empty folder under the system's temp folder, removed at the end of the test.
struct TempDir {
    fs::path path;
    // The process id keeps test programs running at the same time apart. Anything an earlier
    // process with the same id left behind is removed first.
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / ("gunrail-baker-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code, remove_all reports a failed removal instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Runs the baker through the shell and returns its exit code, or -1 if it did not exit normally.
// Its normal output is dropped, while its error output goes to errFile for the caller to read. The
// quotes keep paths with spaces in one piece.
int runBaker(const std::string& outDir, const fs::path& errFile) {
    const std::string cmd = std::string("\"") + GUNRAIL_BAKER + "\" \"" + outDir + "\" >/dev/null 2>\"" +
                            errFile.string() + "\"";
    // The result is a wait status, not an exit code, so it has to be unpacked below.
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(BakedAssets, EveryManifestEntryExistsAndDecodes) {
    const std::vector<std::string> files = readManifest(kBaked);
    ASSERT_GT(files.size(), 100u);
    // Order matters beyond tidiness: the lookup in the next test is a binary search, and
    // adjacent_find below sees duplicates just when equal entries are neighbours.
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end()) << "duplicate entry";
    int sprites = 0, sounds = 0;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        const fs::path path = kBaked / f;
        ASSERT_TRUE(fs::is_regular_file(path));
        std::string error;
        if (path.extension() == ".png") {
            Image img;
            ASSERT_TRUE(loadImageFile(path.string(), img, error)) << error;
            EXPECT_GT(img.width, 0);
            EXPECT_GT(img.height, 0);
            // Something is drawn: at least one pixel is not fully transparent.
            bool drawn = false;
            // Starts at the first pixel's alpha byte and steps over four bytes per pixel, stopping
            // at the first one that is not 0.
            for (std::size_t i = 3; i < img.rgba.size() && !drawn; i += 4) drawn = img.rgba[i] != 0;
            EXPECT_TRUE(drawn);
            ++sprites;
        } else if (path.extension() == ".wav") {
            auto clip = AudioClip::loadFile(path.string(), f, &error);
            ASSERT_TRUE(clip) << error;
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_EQ(clip->frequency(), 44100);
            EXPECT_GT(clip->length(), 0.03);
            EXPECT_LT(clip->length(), 5.0);
            ++sounds;
        } else {
            ADD_FAILURE() << "unexpected file kind";
        }
    }
    // Guards against a manifest that lists just one kind of file, which would pass the loop
    // unnoticed.
    EXPECT_GT(sprites, 0);
    EXPECT_GT(sounds, 0);
}

TEST(BakedAssets, ThePathsTheGameLoadsArePresent) {
    std::vector<std::string> paths = {
        "2D/Dialogs/Loading", "2D/Dialogs/Unloading", "2D/Dialogs/GasStation", "2D/Dialogs/SleepingPoint",
        "2D/Dialogs/RepairShop", "2D/Dialogs/objective", "2D/Game Pause/pauseBg", "2D/GamePlay/Race",
        "2D/GamePlay/Race2", "2D/GamePlay/Break", "2D/GamePlay/Break2", "2D/Update/gatling",
        "2D/Update/antiair-craft", "2D/CheckList/StartPositionCheck", "2D/CheckList/EndingPositionCheck",
        "2D/CheckList/GasStationCheck", "2D/CheckList/SleepingPointCheck", "2D/CheckList/RepairShopCheck",
        "2D/LevelSelection/images/level-imge-LOCKED",
        // What the scenes need besides: HUD pieces, cards, guns.
        "2D/HUD/crosshair", "2D/HUD/stickBase", "2D/HUD/stickKnob", "2D/HUD/healthBar", "2D/HUD/healthFill",
        "2D/HUD/timeBar", "2D/HUD/timeFill", "2D/HUD/pause", "2D/LevelSelection/lock", "2D/Buttons/play",
        "2D/Buttons/back",
    };
    // Built by the game from a prefix and a number: banners for every level number the game can
    // hold (0 when nothing was chosen), cards and previews for the career levels.
    for (int n = 0; n <= 15; ++n) paths.push_back("2D/LevelSelection/Levels Text/l" + std::to_string(n));
    // Each number adds six paths, with a locked variant for cards and guns.
    for (int n = 1; n <= 10; ++n) {
        paths.push_back("2D/LevelSelection/Levels/" + std::to_string(n));
        paths.push_back("2D/LevelSelection/Cards/" + std::to_string(n));
        paths.push_back("2D/LevelSelection/Cards/" + std::to_string(n) + "-locked");
        paths.push_back("2D/LevelSelection/images/level-" + std::to_string(n));
        paths.push_back("2D/Guns/gun-" + std::to_string(n));
        paths.push_back("2D/Guns/gun-" + std::to_string(n) + "-locked");
    }
    const std::vector<std::string> files = readManifest(kBaked);
    // Relies on the manifest being sorted, which the previous test checks.
    auto listed = [&files](const std::string& f) { return std::binary_search(files.begin(), files.end(), f); };
    for (const std::string& p : paths) EXPECT_TRUE(listed(p + ".png")) << p;
    for (const char* s : {"Sounds/garbageSound", "Sounds/Hydraulic Lift Up", "Sounds/Truck Reversing Sound Effect",
                          "Sounds/gunshot", "Sounds/explosion", "Sounds/train", "Sounds/horn", "Sounds/click"})
        EXPECT_TRUE(listed(std::string(s) + ".wav")) << s;
}

TEST(BakedAssets, NoSoundIsMoreThanSixDecibelsLouderThanAnother) {
    // Starting values no real clip reaches, so the first sound replaces both.
    double quietest = 1e9, loudest = 0;
    std::string quietName, loudName;
    for (const std::string& f : readManifest(kBaked)) {
        if (fs::path(f).extension() != ".wav") continue;
        auto clip = AudioClip::loadFile((kBaked / f).string());
        ASSERT_TRUE(clip) << f;
        const double l = shortTermLoudness(clip->samples(), clip->frequency());
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        // A sample this close to full scale suggests the wave was cut off at the top.
        EXPECT_LT(peak, 0.999f) << f << " clips";
        if (l < quietest) quietest = l, quietName = f;
        if (l > loudest) loudest = l, loudName = f;
    }
    // A silent clip would make the ratio below a division by zero.
    ASSERT_GT(quietest, 0);
    // The values are amplitudes, hence the factor 20: a clip twice as loud as another is 6.02 dB
    // above it and just fails.
    EXPECT_LE(20 * std::log10(loudest / quietest), 6.0) << loudName << " vs " << quietName;
}

TEST(BakedAssets, ButtonsAreAtLeastATouchTargetWide) {
    std::vector<std::string> buttons = {"2D/GamePlay/Race", "2D/GamePlay/Break", "2D/Update/gatling",
                                        "2D/HUD/pause", "2D/HUD/help", "2D/HUD/stickBase", "2D/Buttons/left"};
    // Adds the whole button folder to the fixed list, so a newly baked button is covered without a
    // change here. The last four characters, ".png", are cut off because image() appends them
    // again.
    for (const std::string& f : readManifest(kBaked))
        if (f.rfind("2D/Buttons/", 0) == 0) buttons.push_back(f.substr(0, f.size() - 4));
    for (const std::string& b : buttons) {
        const Image img = image(b);
        // The smaller side counts: a button of 200 by 90 fails.
        EXPECT_GE(std::min(img.width, img.height), 96) << b;
    }
}

TEST(BakedAssets, LockedPicturesAreGreyAndTitlesAreDrawnInWhite) {
    // Locked: every visible pixel is grey (no colour left), whatever the picture underneath.
    for (const char* locked : {"2D/LevelSelection/images/level-imge-LOCKED", "2D/LevelSelection/Cards/3-locked",
                               "2D/Guns/gun-2-locked"}) {
        const Image img = image(locked);
        int coloured = 0;
        for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            const int r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
            // Grey means that the channels are nearly equal. A spread of 8, as in 120, 124, 128,
            // is let through to allow for rounding, while 9 counts as coloured. Fully transparent
            // pixels are ignored, since their colour cannot be seen.
            if (img.rgba[i + 3] > 0 && std::max({r, g, b}) - std::min({r, g, b}) > 8) ++coloured;
        }
        EXPECT_EQ(coloured, 0) << locked;
    }
    // Skipping leaves the test at this point, so the grey checks, which need no font, must come
    // first.
    if (findSystemFont("DejaVuSans-Bold.ttf").empty()) GTEST_SKIP() << "no DejaVu font: sprites carry no text";
    // The dialog title band holds white text; the plain backing there would be dark.
    const Image img = image("2D/Dialogs/Loading");
    int white = 0;
    for (int y = img.height / 5; y < img.height / 2; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The row offset is computed as size_t before the multiplication by four bytes per
            // pixel.
            const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            // Nearly white and nearly opaque is enough, since smoothed letter edges blend into the
            // backing.
            if (p[0] > 240 && p[1] > 240 && p[2] > 240 && p[3] > 200) ++white;
        }
    EXPECT_GT(white, 500);
}

// Bakes twice into separate folders, then compares the manifests and the files they list. The
// error files lie beside the output folders, not inside them.
TEST(Baker, GivesIdenticalBytesOnEveryRun) {
    TempDir a("a"), b("b");
    ASSERT_EQ(runBaker((a.path / "out").string(), a.path / "err.txt"), 0) << readBytes(a.path / "err.txt");
    ASSERT_EQ(runBaker((b.path / "out").string(), b.path / "err.txt"), 0) << readBytes(b.path / "err.txt");
    const std::vector<std::string> files = readManifest(a.path / "out");
    // Without this check two empty manifests would count as equal.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files, readManifest(b.path / "out"));
    // Comparing inside EXPECT_TRUE makes a failure print the file's name instead of two files'
    // worth of bytes.
    for (const std::string& f : files)
        EXPECT_TRUE(readBytes(a.path / "out" / f) == readBytes(b.path / "out" / f)) << f << " differs";
}

TEST(Baker, AnUnwritableOutputFolderIsOneLineNamingIt) {
    TempDir dir("blocked");
    // A plain file where the output folder should be: nothing can be created under it.
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "x";
    const fs::path err = dir.path / "err.txt";
    EXPECT_NE(runBaker((blocker / "out").string(), err), 0);
    std::string text = readBytes(err);
    // The font notice may come first; the failure is the last line.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // With the trailing newlines gone, the last line begins after the last remaining newline, or
    // at 0 if there is none: "notice\nerror" gives "error".
    const std::string last = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    EXPECT_NE(last.find((blocker / "out").string()), std::string::npos) << text;
    // An empty folder name must be refused as well, not taken as the current folder.
    EXPECT_NE(runBaker("", err), 0);
}

TEST(BakedAssets, ResourceLookupFindsBakedFilesAfterTheSourceAssets) {
    // assets/, then the baked files, then the generated scenes.
    const std::vector<std::string>& roots = Resources::roots();
    // An ASSERT, because the indexing below needs all three entries.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], GUNRAIL_ASSET_DIR);
    EXPECT_EQ(roots[1], GUNRAIL_BAKED_DIR);
    EXPECT_EQ(roots[2], GUNRAIL_GENERATED_DIR);
    // The full path shows which root the file came from, not merely that it was found.
    EXPECT_EQ(Resources::findFile("2D/Dialogs/Loading", {".png"}), std::string(GUNRAIL_BAKED_DIR) + "/2D/Dialogs/Loading.png");
    EXPECT_NE(Resources::findFile("Sounds/garbageSound", {".wav"}), "");
}
