#pragma once
// Delayed calls of a component's registered method by name, on game time (held at time scale 0). A delay
// of 0 runs in the next frame. Several pending calls of one name are allowed. Calls to a component that
// is gone are dropped.
#include <string>

namespace engine {

class Component;

class DelayedCalls {
public:
    /// Schedules `method` on `target` after `delay` seconds of game time. An unknown name is logged and
    /// nothing is scheduled.
    static void callLater(Component* target, const std::string& method, double delay);
    /// As callLater, then again every `interval` seconds (an interval <= 0 means every frame).
    static void callRepeating(Component* target, const std::string& method, double delay, double interval);
    static void cancel(const Component* target, const std::string& method);
    static void cancelAll(const Component* target);
    /// With an empty method: whether any call is pending for the target.
    static bool isPending(const Component* target, const std::string& method);
    static std::size_t pendingCount();

    // ---- engine side ----
    /// Runs every call that is due (frame step 7).
    static void runDue();
    static void clear();
};

} // namespace engine
