/*
 * Runs coroutines cooperatively on the calling thread. startRoutine moves a coroutine into a slot
 * and resumes it; a co_await in its body then files a wait, holding slot and generation, in one of
 * the heaps or lists. runDue, runPhysics and runFrameEnd take those waits out and resume them.
 * freeSlot ends a routine and raises the slot's generation, so leftover waits and handles stop
 * matching. The shared state has no locks, so calls must come from one thread. Resumed code may
 * start or stop routines, so a Slot reference must not be kept across a resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Owns a coroutine from startRoutine until freeSlot destroys it. An empty handle marks a free
// slot.
struct Slot {
    Routine::Handle handle;
    std::uint32_t generation = 1;
    HandleId owner;
    // Only compared, never dereferenced; the component itself is reached by resolving owner.
    const Component* ownerAddress = nullptr;
    const char* name = nullptr;
    bool running = false;       // inside resume()
    bool stopRequested = false; // stopped while running: destroyed when it yields
};

/// A waiting routine: its slot and the generation it had when it began waiting.
using Wait = detail::RoutineWaitEntry;
struct TimedWait {
    double due;
    std::uint64_t sequence;
    Wait wait;
};
// The standard heap keeps its greatest element in front, so the comparison is reversed to put the
// earliest due time there. Equal times go by sequence: of two waits due at 2.0, number 5 runs
// before number 7.
struct LaterFirst {
    bool operator()(const TimedWait& a, const TimedWait& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};
struct PredicateWait {
    Wait wait;
    // Points into the awaiting coroutine's own frame, so check the wait's generation before using
    // it.
    const std::function<bool()>* predicate;
};
struct RoutineWait {
    Wait wait;
    RoutineHandle other;
};

struct Scheduler {
    // Slot 0 stays empty so that a default RoutineHandle means no routine.
    std::vector<Slot> slots{Slot{}}; // slot 0 unused
    std::vector<std::uint32_t> freeSlots;
    std::vector<TimedWait> gameHeap, realHeap;
    std::vector<Wait>& nextFrame = detail::nextFrameWaits;
    std::vector<Wait> nextFrameWork;
    std::vector<Wait> physics, physicsWork;
    std::vector<Wait> frameEnd, frameEndWork;
    std::vector<PredicateWait> predicates, predicatesWork;
    std::vector<RoutineWait> routineWaits, routineWaitsWork;
    std::uint64_t sequence = 0;
    int live = 0;
};

} // namespace
std::vector<detail::RoutineWaitEntry> detail::nextFrameWaits;
namespace {
// A namespace-scope object (not a function-local static) so the hot path has no guard check.
Scheduler scheduler;
inline Scheduler& sched() { return scheduler; }

Wait beginWait(std::uint32_t slot) { return Wait{slot, sched().slots[slot].generation, Time::frameCount()}; }

// Destroying the coroutine comes last because destructors of its locals may call back into the
// scheduler. By then the slot is already free, its generation is new, and the slot reference is no
// longer used.
void freeSlot(std::uint32_t index) {
    auto& s = sched();
    Slot& slot = s.slots[index];
    Routine::Handle h = slot.handle;
    slot.handle = {};
    slot.owner = {};
    slot.ownerAddress = nullptr;
    slot.name = nullptr;
    slot.stopRequested = false;
    ++slot.generation;
    s.freeSlots.push_back(index);
    --s.live;
    if (h) h.destroy();
}

// Owners that are destroyed or deactivated stop their routines at once (stopAllRoutines), so a wait
// whose slot generation still matches belongs to a live owner.
inline void resume(const Wait& w) {
    auto& s = sched();
    if (s.slots[w.slot].generation != w.generation) return;
    Routine::Handle h = s.slots[w.slot].handle;
    s.slots[w.slot].running = true;
    h.resume();
    Slot& slot = s.slots[w.slot]; // the vector may have grown while the routine ran
    slot.running = false;
    // An exception in the body ends here as well: unhandled_exception reports it and the coroutine
    // moves to its final suspend point, so done() is true.
    if (h.done() || slot.stopRequested) freeSlot(w.slot);
}

const Wait& waitOf(const Wait& w) { return w; }
const Wait& waitOf(const PredicateWait& p) { return p.wait; }
const Wait& waitOf(const RoutineWait& r) { return r.wait; }

/// Resumes the waits of `pending` that began before this frame (or all of them when `sameFrame`), keeping
/// the others; waits registered meanwhile land in `pending` again.
template <class T, class Due>
void runList(std::vector<T>& pending, std::vector<T>& work, Due&& due, bool sameFrame) {
    if (pending.empty()) return;
    work.swap(pending);
    const std::uint64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < work.size(); ++i) {
        const T item = work[i];
        const Wait& w = waitOf(item);
        if ((!sameFrame && w.frame >= frame) || !due(item)) pending.push_back(item);
        else resume(w);
    }
    work.clear();
}

// With the clock at 10, waitSeconds(3) is due at 13 and runs in the first pass at or after that
// time. Stopping at a wait from this frame keeps a zero wait from resuming in the same pass. The
// wait is copied and popped before resume, since the routine may push onto this heap.
void runHeap(std::vector<TimedWait>& heap, double now) {
    const std::uint64_t frame = Time::frameCount();
    while (!heap.empty()) {
        const TimedWait& top = heap.front();
        if (top.due > now || top.wait.frame >= frame) break;
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        const Wait w = heap.back().wait;
        heap.pop_back();
        resume(w);
    }
}

void pushTimed(std::vector<TimedWait>& heap, double due, std::uint32_t slot) {
    auto& s = sched();
    heap.push_back(TimedWait{due, ++s.sequence, beginWait(slot)});
    std::push_heap(heap.begin(), heap.end(), LaterFirst{});
}

// Negative values and NaN both become 0, because NaN >= 0 is false. A NaN due time would break the
// heap's ordering.
double nonNegative(double seconds) { return seconds >= 0 ? seconds : 0; }

} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    auto& s = sched();
    const Component* owner = nullptr;
    if (slot < s.slots.size())
        owner = static_cast<const Component*>(detail::resolveHandle(s.slots[slot].owner.index, s.slots[slot].owner.generation));
    reportFailure(owner, std::current_exception(), "routine");
}

// A routine asked to stop counts as not running, even while its body is still executing up to the
// next co_await.
bool RoutineHandle::running() const {
    auto& s = sched();
    return slot != 0 && slot < s.slots.size() && s.slots[slot].generation == generation && s.slots[slot].handle &&
           !s.slots[slot].stopRequested;
}

namespace detail {
void waitGame(std::uint32_t slot, double seconds) noexcept {
    pushTimed(sched().gameHeap, Time::gameTime() + nonNegative(seconds), slot);
}
void waitReal(std::uint32_t slot, double seconds) noexcept {
    pushTimed(sched().realHeap, Time::realTime() + nonNegative(seconds), slot);
}
void waitPhysics(std::uint32_t slot) noexcept { sched().physics.push_back(beginWait(slot)); }
void waitFrameEnd(std::uint32_t slot) noexcept { sched().frameEnd.push_back(beginWait(slot)); }
void waitPredicate(std::uint32_t slot, const std::function<bool()>* predicate) noexcept {
    sched().predicates.push_back(PredicateWait{beginWait(slot), predicate});
}
void waitRoutine(std::uint32_t slot, RoutineHandle other) noexcept {
    sched().routineWaits.push_back(RoutineWait{beginWait(slot), other});
}
} // namespace detail

// Takes over the coroutine. On the early returns the routine parameter still owns it and destroys
// it unstarted.
RoutineHandle startRoutine(Component* owner, Routine routine, const char* name) {
    if (!routine.valid()) return {};
    if (!owner || owner->isDestroyed() || !owner->sceneObject().activeInHierarchy()) {
        Log::warn(str("routine ", name ? name : "", " not started: ",
                      owner ? owner->describe() + " is not active" : std::string("no owner")));
        return {};
    }
    auto& s = sched();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    slot.handle = routine.release();
    slot.handle.promise().slot = index;
    slot.handle.promise().generation = slot.generation;
    slot.owner = owner->handle();
    slot.ownerAddress = owner;
    // Keeps the pointer, not a copy, so the text must outlive the routine; a string literal does.
    slot.name = name;
    ++s.live;
    // Copied before the resume, which may reallocate the slots. If the body finishes without
    // waiting, the returned handle is already stale.
    const RoutineHandle handle{index, slot.generation};
    // Run the body at once up to its first co_await.
    resume(Wait{index, slot.generation, 0});
    return handle;
}

void stopRoutine(RoutineHandle handle) {
    auto& s = sched();
    if (!handle.running()) return;
    Slot& slot = s.slots[handle.slot];
    // A coroutine that is executing cannot be destroyed, so one that stops itself is only marked,
    // and resume() frees it once it yields.
    if (slot.running) slot.stopRequested = true;
    else freeSlot(handle.slot);
}

namespace {
// Indexes afresh and rereads the size on each turn, because freeing a slot can run destructors
// that start routines and grow the vector.
template <class Match> void stopMatching(Match&& match) {
    auto& s = sched();
    for (std::uint32_t i = 1; i < s.slots.size(); ++i) {
        Slot& slot = s.slots[i];
        if (!slot.handle || !match(slot)) continue;
        if (slot.running) slot.stopRequested = true;
        else freeSlot(i);
    }
}
} // namespace

void stopRoutine(Component* owner, const std::string& name) {
    stopMatching([&](const Slot& slot) { return slot.ownerAddress == owner && slot.name && name == slot.name; });
}

void stopAllRoutines(Component* owner) {
    if (sched().live == 0) return;
    stopMatching([&](const Slot& slot) { return slot.ownerAddress == owner; });
}

// Leaves out routines marked to stop, while liveCount() includes them until their slot is freed.
int routineCount(const Component* owner) {
    int n = 0;
    for (const Slot& slot : sched().slots)
        if (slot.handle && !slot.stopRequested && slot.ownerAddress == owner) ++n;
    return n;
}

namespace RoutineScheduler {

// Routine waits come last, so a routine waiting since an earlier frame resumes in the same pass in
// which the other one ended.
void runDue() {
    auto& s = sched();
    runHeap(s.gameHeap, Time::gameTime());
    runHeap(s.realHeap, Time::realTime());
    if (!s.nextFrame.empty()) {
        // The hottest list gets its own loop: waits from this frame stay, the others resume.
        s.nextFrameWork.swap(s.nextFrame);
        const std::uint64_t frame = Time::frameCount();
        const Wait* items = s.nextFrameWork.data();
        const std::size_t n = s.nextFrameWork.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (items[i].frame >= frame) s.nextFrame.push_back(items[i]);
            else resume(items[i]);
        }
        s.nextFrameWork.clear();
    }
    runList(
        s.predicates, s.predicatesWork,
        [](const PredicateWait& p) {
            bool ok = false;
            auto& sl = sched().slots[p.wait.slot];
            // The predicate pointer is dead once its routine is gone, so this test must come
            // before the call.
            if (sl.generation != p.wait.generation) return true; // stale: let resume() drop it
            const Component* owner = static_cast<const Component*>(detail::resolveHandle(sl.owner.index, sl.owner.generation));
            // An empty predicate counts as true. ok starts false, so a call that does not complete
            // keeps the routine waiting.
            guarded(owner, "waitUntil", [&] { ok = !*p.predicate || (*p.predicate)(); });
            return ok;
        },
        false);
    runList(s.routineWaits, s.routineWaitsWork, [](const RoutineWait& r) { return !r.other.running(); }, false);
}

void runPhysics() {
    auto& s = sched();
    // Passing true lets a wait begun earlier in this frame resume now. A routine that waits again
    // goes into the emptied list, so it advances once per call.
    runList(s.physics, s.physicsWork, [](const Wait&) { return true; }, true);
}

void runFrameEnd() {
    auto& s = sched();
    runList(s.frameEnd, s.frameEndWork, [](const Wait&) { return true; }, true);
}

// Slots and their generations are kept, so handles from before the clear stay stale when slots are
// reused.
void clear() {
    auto& s = sched();
    for (std::uint32_t i = 1; i < s.slots.size(); ++i)
        if (s.slots[i].handle) freeSlot(i);
    s.gameHeap.clear();
    s.realHeap.clear();
    s.nextFrame.clear();
    s.physics.clear();
    s.frameEnd.clear();
    s.predicates.clear();
    s.routineWaits.clear();
}

int liveCount() { return sched().live; }

} // namespace RoutineScheduler
} // namespace engine
