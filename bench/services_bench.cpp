// Costs of the platform services per call, to keep them negligible next to a 16 ms frame.
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"
#include "engine/services/DateTime.h"
#include "engine/services/Notifications.h"
#include "engine/services/Os.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// A scratch data directory for one benchmark, removed when it ends.
struct Scratch {
    std::filesystem::path path;
    explicit Scratch(const char* name) {
        path = std::filesystem::temp_directory_path() /
               (std::string("gunrail-bench-") + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One banner request with its event, as the game does on each screen change: log line, provider,
// queue, and delivery in the next frame.
void BM_AdBannerRequestAndEvent(benchmark::State& state) {
    Scratch dir("ads");
    engine::AdMediation ads(dir.path);
    const int view = ads.createBanner();
    std::uint64_t frame = 0;
    for (auto _ : state) {
        ads.showBanner(view, 2);
        ads.update(++frame, 1.0 / 60.0);
        benchmark::DoNotOptimize(ads.takeEvents());
    }
}
BENCHMARK(BM_AdBannerRequestAndEvent);

// The same without a data directory: the façade's own cost, no file write.
void BM_AdBannerRequestNoFile(benchmark::State& state) {
    engine::AdMediation ads;
    const int view = ads.createBanner();
    std::uint64_t frame = 0;
    for (auto _ : state) {
        ads.showBanner(view, 2);
        ads.update(++frame, 1.0 / 60.0);
        benchmark::DoNotOptimize(ads.takeEvents());
    }
}
BENCHMARK(BM_AdBannerRequestNoFile);

void BM_DateTimeParseAndFormat(benchmark::State& state) {
    for (auto _ : state) {
        auto t = engine::DateTime::parse("2025-01-31T10:00:00");
        benchmark::DoNotOptimize(t->plusSeconds(86400).iso());
    }
}
BENCHMARK(BM_DateTimeParseAndFormat);

void BM_FeedbackMailAddress(benchmark::State& state) {
    for (auto _ : state) {
        const std::string address = engine::Os::mailtoAddress(
            "feedback@example.com", "Gunrail", "Package: com.example.gunrail\nVersion: 1.0.0\n");
        benchmark::DoNotOptimize(engine::Os::isSafeAddress(address));
    }
}
BENCHMARK(BM_FeedbackMailAddress);

// Scheduling rewrites the schedule file with two flushes to disk; it happens once per reward pop-up.
void BM_NotificationSchedule(benchmark::State& state) {
    Scratch dir("notifications");
    engine::Os::configure();
    engine::Notifications notifications(dir.path);
    engine::NotificationRequest r;
    r.title = "Level Reward";
    r.text = "Click To Claim Your Daily Reward";
    r.delaySeconds = 86400;
    for (auto _ : state) {
        benchmark::DoNotOptimize(notifications.schedule(r));
        if (notifications.all().size() >= 8) notifications.cancelAll();
    }
}
BENCHMARK(BM_NotificationSchedule)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    engine::Log::setLevel(engine::LogLevel::Warn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
