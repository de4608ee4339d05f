#include "engine/app/AppServices.h"

#include "engine/app/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Services* currentServices = nullptr;
Engine* pumpingEngine = nullptr;
int systemId = 0;

Event<AdEvent>& listeners() {
    static Event<AdEvent> event;
    return event;
}

void pump() {
    if (!currentServices) return;
    currentServices->beginFrame(Time::frameCount(), Time::state().realFrameTime);
    // takeEvents hands over only what was raised before this frame's update, so a request made during
    // frame N reaches its listeners in frame N+1 at the earliest.
    for (const AdEvent& e : currentServices->ads.takeEvents()) listeners().raise(e);
}
} // namespace

Services* AppServices::current() { return currentServices; }
Event<AdEvent>& AppServices::adEvents() { return listeners(); }

void AppServices::install(Engine& engine, Services& services) {
    uninstall();
    currentServices = &services;
    pumpingEngine = &engine;
    systemId = engine.addSystem(Phase::Services, pump);
}

void AppServices::uninstall() {
    if (pumpingEngine && Engine::current() == pumpingEngine) pumpingEngine->removeSystem(systemId);
    pumpingEngine = nullptr;
    systemId = 0;
    currentServices = nullptr;
    listeners().clear();
}

} // namespace engine
