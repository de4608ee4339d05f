#pragma once
// The platform services of one run, built together from the command line's choices and the product
// settings, and pumped once at the start of every frame. The engine owns one of these; components reach
// the services through AppServices (engine/app/AppServices.h).
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/ConfigFile.h"
#include "engine/services/Notifications.h"
#include "engine/services/Os.h"

#include <cstdint>
#include <filesystem>

namespace engine {

struct ServicesOptions {
    /// Where ads.jsonl, analytics.jsonl and notifications.json live (empty: nothing is written).
    std::filesystem::path dataDirectory;
    /// The product settings file (assets/settings.json); empty or unreadable: built-in defaults.
    std::filesystem::path settingsFile;
    AdPolicy adPolicy = AdPolicy::Fill;
    OsOptions os;
};

class Services {
  public:
    /// Configures Os, reads the settings (a damaged file is logged with its line and defaults are used)
    /// and opens the data files.
    explicit Services(const ServicesOptions& options);

    /// Frame start: advances the calendar by the unscaled frame time and lets the ads run; the frame's
    /// ad events are then ready in ads.takeEvents().
    void beginFrame(std::uint64_t frameNumber, double unscaledSeconds);

    ConfigFile settings;
    AdMediation ads;
    Analytics analytics;
    Notifications notifications;
};

} // namespace engine
