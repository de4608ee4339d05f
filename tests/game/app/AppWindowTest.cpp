// The real gunrail binary in a real window: it opens on a menu scene, draws it through GL and writes the
// screenshot. Runs under a virtual X server when one can be started, else it is skipped.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <spawn.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    std::size_t start = 0;
    while (start <= p.size()) {
        const std::size_t colon = p.find(':', start);
        const std::string dir = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program)) return true;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return false;
}

int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppWindowTest, DrawsTheMainMenuInAWindow) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("gunrail-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "menu.png").string();
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The GL driver unloads itself when the window closes, so its few leaks at exit cannot be matched to
    // a library by name; leak checks are off for this child only (memory errors are still checked).
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const int code = run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", GUNRAIL_BINARY, "--data-dir",
                          dir.string(), "--scene", "Main Menu", "--frames", "30", "--screenshot", shot});
    ASSERT_EQ(code, 0);
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::loadImageFile(shot, image, error)) << error;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // A drawn menu has sky, hills, buttons and text: many distinct colours, not one clear colour.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97)
        colours.insert(image.rgba[i] | (image.rgba[i + 1] << 8) | (image.rgba[i + 2] << 16));
    EXPECT_GT(colours.size(), 20u);
    std::filesystem::remove_all(dir);
}

} // namespace
