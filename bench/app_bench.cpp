// Start-up cost: from parsed options to the end of frame 1 of a headless run, in-process.
#include "engine/app/App.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

// All iterations share one data directory named after the process id, so a later iteration starts
// with whatever the earlier ones left there, while two benchmark processes running at once keep
// apart. It is removed after the last iteration.
void BM_StartToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("gunrail-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::AppSetup setup;
    setup.registerTypes = [] { game::registerGameTypes(); };
    for (auto _ : state) {
        engine::CommandLineResult parsed =
            engine::parseCommandLine({"--headless", "--frames", "1", "--data-dir", dir.string()});
        // String streams keep the app's text out of the results table and hold the error text for
        // SkipWithError.
        std::ostringstream out, err;
        const int code = engine::runApp(parsed.options, setup, out, err);
        if (code != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(code);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
