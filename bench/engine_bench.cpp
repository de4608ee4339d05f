// Core runtime costs: frame dispatch against a plain virtual loop, the empty frame, routine resumes
// against std::function calls, and delayed calls by name.
#include "engine/app/Engine.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {

// Counts calls to the operator new below. It is atomic because that operator serves the whole
// process, so any thread may raise the count.
std::atomic<long> allocations{0};

} // namespace

// Replaces the global operator for the whole program. The standard array form forwards here, so
// arrays are counted too. malloc(0) may return null, which would look like a failure, so a request
// for 0 bytes asks for 1.
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so it must go back through free. The sized form is replaced as
// well because the compiler may call either one.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Every entry point does a single increment, so the measured time is almost entirely the cost of
// reaching it.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    void onFrame() override { ++ticks; }
    // Never finishes: each resume adds one tick and suspends until the next frame, so the number
    // of live routines stays constant during a measurement.
    engine::Routine loop() {
        for (;;) {
            ++ticks;
            co_await engine::nextFrame();
        }
    }
    void ping() { ++ticks; }
    // Lists ping under its name, which is how callLater("ping", 0) refers to it.
    static void methods(engine::MethodTable<Ticker>& t) { METHOD(t, ping); }
};

// Set-up for the benchmarks that need a running scene: an engine with an empty scene and count
// objects holding one Ticker each. The tickers are plain pointers that this struct does not own,
// so use them only while it lives.
struct World {
    engine::Engine engine;
    std::vector<Ticker*> tickers;
    explicit World(int count) {
        engine.reset();
        engine::TypeRegistry::instance().add<Ticker>("Ticker");
        engine::SceneManager::setBuildList({"Bench"});
        engine::SceneManager::setLoader([](const std::string&) { return true; });
        engine::SceneManager::loadNow("Bench");
        for (int i = 0; i < count; ++i)
            tickers.push_back(engine::SceneObject::create("T")->addComponent<Ticker>());
        // One whole frame runs here so that the start work of the new objects stays out of the
        // timed loops.
        engine.step(); // start pass
    }
    ~World() { engine.reset(); }
};

// Runs the frame list directly, without the rest of an engine step. The try block around each call
// is part of the measured cost. Compare with BM_VirtualLoop, which calls the same method on the
// same kind of components.
void BM_FrameDispatch(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    auto& list = engine::detail::world().lists[static_cast<int>(engine::ListHook::Frame)];
    const int hook = static_cast<int>(engine::ListHook::Frame);
    for (auto _ : state) {
        list.run(hook, [](engine::Component* c) {
            try {
                c->onFrame();
            } catch (...) {
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// The baseline for BM_FrameDispatch: a bare loop over a vector of pointers. ClobberMemory makes
// the compiler assume the tick counts are read, so it cannot drop or merge the increments.
void BM_VirtualLoop(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    std::vector<engine::Component*> comps(w.tickers.begin(), w.tickers.end());
    for (auto _ : state) {
        for (engine::Component* c : comps) c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualLoop)->Arg(10000);

// With no Tickers in the scene, this is the fixed price of one step.
void BM_EmptyFrame(benchmark::State& state) {
    World w(0);
    for (auto _ : state) w.engine.step();
}
BENCHMARK(BM_EmptyFrame);

void BM_RoutineResume(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (Ticker* t : w.tickers) t->startRoutine(t->loop());
    auto& time = engine::Time::state();
    // Read after the routines are started, so their creation is not counted. With 1,000 routines
    // and 100 iterations the divisor is 100,000 resumes; 1,000 allocations in the loop would then
    // show as 0.01.
    const long before = allocations.load();
    for (auto _ : state) {
        // No engine step runs in this loop, so the frame number is moved on by hand.
        ++time.frameCount; // one scheduler pass per frame
        engine::RoutineScheduler::runDue();
    }
    const double resumes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["allocs_per_resume"] = static_cast<double>(allocations.load() - before) / resumes;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

void BM_StdFunctionCall(benchmark::State& state) {
    // Sized once and never grown, because each function below keeps a reference to its element.
    std::vector<int> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void()>> fns;
    for (auto& c : counters) fns.emplace_back([&c] { ++c; });
    for (auto _ : state) {
        for (auto& f : fns) f();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionCall)->Arg(1000);

// Each iteration queues 1,000 calls with zero delay on one Ticker, moves the frame number on and
// runs what is due. An item is therefore one call both scheduled and fired.
void BM_DelayedCallScheduleAndFire(benchmark::State& state) {
    World w(1);
    Ticker* t = w.tickers[0];
    auto& time = engine::Time::state();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) t->callLater("ping", 0);
        ++time.frameCount;
        engine::DelayedCalls::runDue();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DelayedCallScheduleAndFire);

} // namespace

BENCHMARK_MAIN();
