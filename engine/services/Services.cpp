#include "engine/services/Services.h"

namespace engine {
namespace {

ConfigFile readSettings(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::string error; // already logged by open()
    return ConfigFile::open(file, error).value_or(ConfigFile{});
}

// Os must be configured before anything below reads the calendar (the notification schedule does).
const ServicesOptions& configureOs(const ServicesOptions& options) {
    Os::configure(options.os);
    return options;
}

} // namespace

Services::Services(const ServicesOptions& options)
    : settings(readSettings(configureOs(options).settingsFile)), ads(options.dataDirectory, options.adPolicy),
      analytics(options.dataDirectory), notifications(options.dataDirectory) {
    ads.setAdSeconds(settings.getNumber("ads.adSeconds", 2.0));
}

void Services::beginFrame(std::uint64_t frameNumber, double unscaledSeconds) {
    Os::advance(unscaledSeconds);
    analytics.update(frameNumber);
    ads.update(frameNumber, unscaledSeconds);
}

} // namespace engine
