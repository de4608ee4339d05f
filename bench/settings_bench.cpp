// One committed set of the stored settings: the cost a game script pays for every setInt.
// The store lives in a fresh directory under the current working directory, so the figure is that of
// the disk the benchmark is run from (run it from a local disk, not a memory file system).
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    fs::path path = fs::current_path() / ("settings-bench-" + std::to_string(::getpid()));
    BenchDir() { fs::remove_all(path); }
    ~BenchDir() { fs::remove_all(path); }
};

void BM_SettingsSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path);
    if (!store.persistent()) {
        state.SkipWithError("settings store could not open its file");
        return;
    }
    // A new value every time: setting the value a key already holds is not written again.
    int value = 0;
    for (auto _ : state)
        store.setInt("Level", ++value);
    if (!store.healthy()) state.SkipWithError("a set failed to commit");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond);

void BM_SettingsGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.path);
    for (int i = 0; i < 32; ++i)
        store.setInt("UnlockGun" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("UnlockGun17"));
}
BENCHMARK(BM_SettingsGetInt);

} // namespace

BENCHMARK_MAIN();
