/*
 * Holds the pending calls of the whole process in one heap, earliest due first. Scheduling pushes
 * an entry, cancelling only marks it, and runDue() pops what is due, skips the marked entries and
 * invokes the rest by name. Repeating calls go back into the heap as new entries.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The target is kept twice: the handle is resolved before a call and yields null once the
// component is gone, while the address is only compared, never dereferenced.
struct Call {
    double due;
    std::uint64_t sequence;
    std::uint64_t frame; // frame it was scheduled in: never run in that same frame
    HandleId target;
    const Component* targetAddress;
    std::string method;
    double interval; // < 0: not repeating
    bool cancelled = false;
};

// The standard heap functions keep the greatest element in front, so the comparison is reversed to
// put the earliest there. Equal due times run in the order they were scheduled.
struct Later {
    bool operator()(const Call& a, const Call& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

struct State {
    std::vector<Call> heap;
    std::uint64_t sequence = 0;
};
State& state() {
    static State s;
    return s;
}

bool knows(Component* target, const std::string& method) {
    if (target->hasMethod(method)) return true;
    Log::warn(str("delayed call of unknown method \"", method, "\" on ", target->describe(), " not scheduled"));
    return false;
}

void push(Component* target, const std::string& method, double delay, double interval) {
    auto& s = state();
    if (!(delay >= 0)) delay = 0; // negative or NaN: as soon as possible
    s.heap.push_back(Call{Time::gameTime() + delay, ++s.sequence, Time::frameCount(), target->handle(), target,
                          method, interval});
    std::push_heap(s.heap.begin(), s.heap.end(), Later{});
}

} // namespace

void DelayedCalls::callLater(Component* target, const std::string& method, double delay) {
    if (!target || target->isDestroyed() || !knows(target, method)) return;
    push(target, method, delay, -1);
}

void DelayedCalls::callRepeating(Component* target, const std::string& method, double delay, double interval) {
    if (!target || target->isDestroyed() || !knows(target, method)) return;
    // Zero, negative and NaN intervals all become 0, which runDue() treats as every frame; -1 is
    // kept for single calls.
    push(target, method, delay, interval > 0 ? interval : 0);
}

void DelayedCalls::cancel(const Component* target, const std::string& method) {
    for (Call& c : state().heap)
        if (c.targetAddress == target && c.method == method) c.cancelled = true;
}

void DelayedCalls::cancelAll(const Component* target) {
    for (Call& c : state().heap)
        if (c.targetAddress == target) c.cancelled = true;
}

// The handle test matters when a new component reuses the address of a destroyed one: the old
// entry must not count as its own.
bool DelayedCalls::isPending(const Component* target, const std::string& method) {
    for (const Call& c : state().heap)
        if (!c.cancelled && c.targetAddress == target && (method.empty() || c.method == method) &&
            detail::resolveHandle(c.target.index, c.target.generation))
            return true;
    return false;
}

std::size_t DelayedCalls::pendingCount() {
    std::size_t n = 0;
    for (const Call& c : state().heap) n += c.cancelled ? 0 : 1;
    return n;
}

void DelayedCalls::runDue() {
    auto& s = state();
    const double now = Time::gameTime();
    const std::uint64_t frame = Time::frameCount();
    while (!s.heap.empty()) {
        const Call& top = s.heap.front();
        // The frame test also ends the loop: an every-frame call is pushed back due now, and would
        // otherwise be popped again without end.
        if (top.due > now || top.frame >= frame) break;
        std::pop_heap(s.heap.begin(), s.heap.end(), Later{});
        // Taken out of the heap before the call, because the invoked method may schedule more and
        // move the storage under `top`.
        Call call = std::move(s.heap.back());
        s.heap.pop_back();
        if (call.cancelled) continue;
        auto* target = static_cast<Component*>(detail::resolveHandle(call.target.index, call.target.generation));
        if (!target) continue;
        if (call.interval >= 0) {
            // Reschedule before calling, so the call may cancel itself.
            Call next = call;
            // Counting from the due time keeps the rhythm: due 1.0 with interval 0.5, run at 1.02,
            // is next due at 1.5. After a long frame it catches up one call per frame.
            next.due = call.interval > 0 ? call.due + call.interval : now;
            next.sequence = ++s.sequence;
            next.frame = frame;
            s.heap.push_back(std::move(next));
            std::push_heap(s.heap.begin(), s.heap.end(), Later{});
        }
        target->invoke(call.method);
    }
    // Drop cancelled entries now and then so the heap does not grow with them.
    if (s.heap.size() > 64) {
        const std::size_t live = pendingCount();
        // With 100 entries, 49 live ones trigger the purge and 50 do not. Erasing breaks the heap
        // order, hence the rebuild.
        if (live * 2 < s.heap.size()) {
            std::erase_if(s.heap, [](const Call& c) { return c.cancelled; });
            std::make_heap(s.heap.begin(), s.heap.end(), Later{});
        }
    }
}

void DelayedCalls::clear() { state().heap.clear(); }

} // namespace engine
