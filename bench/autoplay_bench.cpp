// The whole career played by the self-playing bot, in-process, headless, ads off, from an empty data
// directory each iteration: consent, menus, gun selection and the ten levels to level 10's victory.
//   wins        levels won in the iteration (10 when the career completes)
#include "engine/app/App.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoPlayer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void BM_AutoplayCareer(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("gunrail-autoplay-" + std::to_string(::getpid()));
    engine::AppSetup setup;
    setup.registerTypes = [] { game::registerGameTypes(); };
    setup.startAutoplay = [] { game::AutoPlayer::start(); };
    std::size_t wins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        engine::CommandLineResult parsed = engine::parseCommandLine(
            {"--headless", "--autoplay", "--ads", "off", "--log-level", "off", "--data-dir", dir.string()});
        // The bot reports on standard output: keep its lines out of the benchmark's table.
        std::ostringstream out, err, reports;
        std::streambuf* saved = std::cout.rdbuf(reports.rdbuf());
        const int code = engine::runApp(parsed.options, setup, out, err);
        std::cout.rdbuf(saved);
        if (code != 0) state.SkipWithError(err.str().c_str());
        if (reports.str().find("autoplay: career complete") == std::string::npos)
            state.SkipWithError("the career did not complete");
        wins = count(reports.str(), "LevelComplete\n");
    }
    state.counters["wins"] = static_cast<double>(wins);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutoplayCareer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
