#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the frame loop (never by a thread).
//   Routine fly() { co_await waitSeconds(3); ... }   startRoutine(this, fly());
// The body runs at once up to its first co_await. Destroying the owner or deactivating its object stops
// the routine (disabling the component does not). Resuming allocates nothing.
// Rules that keep routines safe with GCC 12: parameters by value, Ref<T> (never T*) across a co_await,
// no lambda coroutines and no capturing lambda inside a co_await expression.
#include "engine/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

class Routine {
public:
    struct promise_type {
        std::uint32_t slot = 0;       // the scheduler's slot, set when the routine is started
        std::uint32_t generation = 0; // the slot's generation while this routine holds it
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

/// Identifies a started routine; stale once it has finished or been stopped.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool running() const;
};

// ---- awaitables ----
namespace detail {
/// A routine waiting in the scheduler: its slot, the slot's generation and the frame the wait began in.
struct RoutineWaitEntry {
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t frame;
};
/// Routines waiting for the next frame; the hottest wait, so it is pushed without a call.
extern std::vector<RoutineWaitEntry> nextFrameWaits;
void waitGame(std::uint32_t slot, double seconds) noexcept;
void waitReal(std::uint32_t slot, double seconds) noexcept;
void waitPhysics(std::uint32_t slot) noexcept;
void waitFrameEnd(std::uint32_t slot) noexcept;
void waitPredicate(std::uint32_t slot, const std::function<bool()>* predicate) noexcept;
void waitRoutine(std::uint32_t slot, RoutineHandle other) noexcept;

struct AwaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits on game time (held while the time scale is 0). A wait of 0 s still yields to the next frame.
struct waitSeconds : detail::AwaitBase {
    explicit waitSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) noexcept { detail::waitGame(h.promise().slot, seconds); }
};
/// Waits on real (unscaled) time.
struct waitRealSeconds : detail::AwaitBase {
    explicit waitRealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) noexcept { detail::waitReal(h.promise().slot, seconds); }
};
/// Resumes in the routine pass of the next frame.
struct nextFrame : detail::AwaitBase {
    void await_suspend(Routine::Handle h) noexcept {
        detail::nextFrameWaits.push_back({h.promise().slot, h.promise().generation, Time::frameCount()});
    }
};
/// Resumes after the next fixed physics step.
struct waitPhysicsStep : detail::AwaitBase {
    void await_suspend(Routine::Handle h) noexcept { detail::waitPhysics(h.promise().slot); }
};
/// Resumes after rendering, at the end of this frame.
struct waitFrameEnd : detail::AwaitBase {
    void await_suspend(Routine::Handle h) noexcept { detail::waitFrameEnd(h.promise().slot); }
};
/// Resumes in the first routine pass in which the predicate holds (checked at once first).
struct waitUntil {
    explicit waitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept { detail::waitPredicate(h.promise().slot, &predicate); }
    void await_resume() const noexcept {}
};
/// Resumes once another routine has finished or been stopped.
struct waitFor : detail::AwaitBase {
    explicit waitFor(RoutineHandle r) : other(r) {}
    RoutineHandle other;
    void await_suspend(Routine::Handle h) noexcept { detail::waitRoutine(h.promise().slot, other); }
};

// ---- starting and stopping ----
/// Starts `routine` owned by `owner`, running it at once up to its first co_await. Returns a null
/// handle when the owner is gone or its object is inactive (one log line).
RoutineHandle startRoutine(Component* owner, Routine routine, const char* name = nullptr);
void stopRoutine(RoutineHandle handle);
/// Stops every routine of `owner` started under `name` (by name or with that name given).
void stopRoutine(Component* owner, const std::string& name);
void stopAllRoutines(Component* owner);
/// Number of live routines of `owner` (tests and diagnostics).
int routineCount(const Component* owner);

} // namespace engine
