#pragma once
// The run's platform services as components reach them, and their place in the frame: at the services
// step of every frame the calendar, analytics and ads advance, then the ad events raised before this
// frame began go to the listeners of `adEvents`. Listeners are held by checked handles, so a component
// destroyed before its event arrives is skipped; an event is never delivered inside the request that
// caused it.
#include "engine/core/Event.h"
#include "engine/services/Services.h"

namespace engine {

class Engine;

class AppServices {
public:
    /// The services of the current run; null outside a run (components must check `available()`).
    static Services* current();
    static bool available() { return current() != nullptr; }
    /// Subscribe with the listening component as owner: `AppServices::adEvents().subscribe(this, fn)`.
    static Event<AdEvent>& adEvents();

    /// Makes `services` current and pumps it at Phase::Services of `engine`. One run at a time.
    static void install(Engine& engine, Services& services);
    /// Removes the system and forgets the services and every listener.
    static void uninstall();
};

} // namespace engine
