// Cost of reading automation scripts and the command line, both paid before the first frame of a run.
#include "engine/app/CommandLine.h"
#include "engine/app/Script.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

namespace {

// A mix of command forms, quoted names, escaped quotes, a comment and an empty line, so the parser
// is not measured on one easy case. makeScript repeats them in this order.
const char* const lines[] = {
    "wait 10s",
    "wait until scene \"Main Menu\" within 15s",
    "tap \"HUD/Fire\" via \"Cameras/Hud\"",
    "drag 100 200 to 300 200 in 0.5s",
    "call \"HUD:HudCameraScript\".updateHealthBar 40 200",
    "set GameConstants.levelNo 8",
    "settings set \"Level\" 3",
    "expect EnemyCounter.EH[7].CurrentEnemy >= 3 ~ 0.5",
    "expect \"HUD/Fire\".active == true",
    "expect log contains \"level \\\"7\\\" loaded\\n\"",
    "# a comment line between commands",
    "",
};

// Cycles through the 12 sample lines: 100 lines are eight full rounds and the first four again.
// The "\r\n" endings make the parser deal with carriage returns as well.
std::string makeScript(int lineCount) {
    std::string text;
    for (int i = 0; i < lineCount; ++i) text += std::string(lines[i % std::size(lines)]) + "\r\n";
    return text;
}

// The argument is the number of lines, comments and empty ones included, so items per second means
// lines per second. Running 100 and 10,000 lines shows whether the cost grows in step with the
// length.
void BM_ParseScript(benchmark::State& state) {
    const std::string text = makeScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::ScriptResult result = engine::parseScript("bench.script", text);
        benchmark::DoNotOptimize(result.script.commands.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseScript)->Arg(100)->Arg(10'000);

// The argument list is built once, outside the timed loop, and holds no program name.
void BM_ParseCommandLine(benchmark::State& state) {
    const std::vector<std::string> args = {"--headless", "--scene", "Level_1", "--frames", "600", "--size",
                                           "1280x720", "--seed", "7", "--now", "2025-01-31T10:00:00",
                                           "--ads", "nofill", "--state-hash"};
    for (auto _ : state) {
        engine::CommandLineResult result = engine::parseCommandLine(args);
        benchmark::DoNotOptimize(result.options.width);
    }
}
BENCHMARK(BM_ParseCommandLine);

} // namespace

BENCHMARK_MAIN();
