#include "engine/app/Engine.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
Engine* currentEngine = nullptr;

/// At most this many fixed steps run in one frame; the rest of the accumulator is dropped so a slow
/// frame cannot snowball.
constexpr int kMaxStepsPerFrame = 50;

template <class F> void dispatch(ListHook hook, const char* what, F&& call) {
    detail::world().lists[static_cast<int>(hook)].run(static_cast<int>(hook), [&](Component* c) {
        try {
            call(c);
        } catch (...) {
            reportFailure(c, std::current_exception(), what);
        }
    });
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Engine::Engine() { currentEngine = this; }
Engine::~Engine() {
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }

int Engine::addSystem(Phase phase, std::function<void()> fn) {
    systems_.push_back(System{nextSystemId_, phase, std::move(fn)});
    return nextSystemId_++;
}

void Engine::removeSystem(int id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::runPhase(Phase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) systems_[i].fn();
}

void Engine::setAppPaused(bool paused) { appNotices_.push_back({true, paused}); }
void Engine::setAppFocused(bool focused) { appNotices_.push_back({false, focused}); }

void Engine::notifyQuit() {
    dispatch(ListHook::AppQuit, "onAppQuit", [](Component* c) { c->onAppQuit(); });
}

void Engine::step() {
    Time::State& t = Time::state();
    double real = fixedStep_;
    if (wallClock_) {
        const double now = wallSeconds();
        real = lastWall_ < 0 ? fixedStep_ : std::clamp(now - lastWall_, 0.0, static_cast<double>(Time::maxFrameTime));
        lastWall_ = now;
    }
    ++t.frameCount;
    Log::setFrame(t.frameCount);
    t.realFrameTime = real;
    t.frameTime = real * t.timeScale;
    t.realTime += real;
    t.gameTime += t.frameTime;

    // 1. input, application notifications, service events
    runPhase(Phase::Input);
    const auto notices = std::move(appNotices_);
    appNotices_.clear();
    for (auto [isPause, value] : notices) {
        if (isPause) dispatch(ListHook::AppPause, "onAppPause", [v = value](Component* c) { c->onAppPause(v); });
        else dispatch(ListHook::AppFocus, "onAppFocus", [v = value](Component* c) { c->onAppFocus(v); });
    }
    runPhase(Phase::Services);

    // 2. start pass
    detail::runStartPass();

    // 3. fixed steps
    t.physicsAccumulator += t.frameTime;
    int steps = 0;
    // A small tolerance keeps 0.02 s of accumulated frames from missing a step by rounding.
    while (t.physicsAccumulator + 1e-9 >= t.physicsStep && t.physicsStep > 0) {
        t.physicsAccumulator -= t.physicsStep;
        if (++steps > kMaxStepsPerFrame) {
            t.physicsAccumulator = 0;
            break;
        }
        t.inPhysicsStep = true;
        dispatch(ListHook::PhysicsStep, "onPhysicsStep", [](Component* c) { c->onPhysicsStep(); });
        runPhase(Phase::Physics);
        RoutineScheduler::runPhysics();
        t.inPhysicsStep = false;
    }
    if (t.physicsAccumulator < 0) t.physicsAccumulator = 0;

    // 4. second start pass
    detail::runStartPass();

    // 5. UI events
    runPhase(Phase::Ui);

    // 6. frame step
    dispatch(ListHook::Frame, "onFrame", [](Component* c) { c->onFrame(); });

    // 7. delayed calls, 8. routines
    DelayedCalls::runDue();
    RoutineScheduler::runDue();

    // 9. animations and tweens
    runPhase(Phase::Animation);

    // 10. late step
    dispatch(ListHook::LateFrame, "onLateFrame", [](Component* c) { c->onLateFrame(); });

    // 11. immediate-mode drawing, then render (so this frame's labels are in this frame's picture)
    dispatch(ListHook::DrawGui, "onDrawGui", [](Component* c) { c->onDrawGui(); });
    runPhase(Phase::Render);

    // 12. end of frame routines, 13. audio
    RoutineScheduler::runFrameEnd();
    runPhase(Phase::Audio);

    // 14. destruction, then a requested scene load
    detail::processDelayedDestroys();
    detail::processDestroyQueue();
    if (SceneManager::performPendingLoad()) runPhase(Phase::AfterLoad);
}

void Engine::runFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runSeconds(double seconds) {
    const double end = Time::realTime() + seconds - 1e-9;
    while (Time::realTime() < end && !quitRequested_) step();
}

void Engine::reset(std::uint64_t seed) {
    SceneManager::clearAll();
    RoutineScheduler::clear();
    DelayedCalls::clear();
    for (auto& list : detail::world().lists) list.clear();
    detail::world().startQueue.clear();
    detail::world().unknownScenesLogged.clear();
    // Assets made or loaded by the last world (and the folders searched) go with it, so every world
    // starts from the same cache whatever ran before it in this process.
    Resources::clear();
    Resources::setRoots(Resources::defaultRoots());
    Time::reset();
    TypeRegistry::instance().resetStatics();
    Random::seed(seed);
    resetFailures();
    quitRequested_ = false;
    appNotices_.clear();
    lastWall_ = -1;
    runPhase(Phase::Reset);
}

} // namespace engine
