/*
 * Keeps design events in memory and appends them, with session starts, to a JSON lines file. The
 * owner passes in the frame number through update, and later lines carry it until the next call.
 * Sending events does not depend on initialise having run; that flag only controls a warning.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/Os.h"

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

struct Analytics::Impl {
    JsonLinesFile file;
    std::uint64_t frame = 0;
    bool initialised = false;
    // Limits the warning about early events to one per instance, however many arrive.
    bool warnedEarly = false;
    std::vector<std::string> events;
};

Analytics::Analytics(std::filesystem::path dataDirectory) : impl_(std::make_unique<Impl>()) {
    if (!dataDirectory.empty()) impl_->file = JsonLinesFile(dataDirectory / "analytics.jsonl");
}

Analytics::~Analytics() = default;

void Analytics::update(std::uint64_t frameNumber) {
    impl_->frame = frameNumber;
}

void Analytics::initialise() {
    impl_->initialised = true;
    impl_->file.append(Json{{"frame", impl_->frame}, {"kind", "init"}, {"time", Os::now().iso()}}.dump());
}

bool Analytics::initialised() const {
    return impl_->initialised;
}

void Analytics::designEvent(std::string_view name) {
    Impl& d = *impl_;
    // Returns before anything is stored, so a nameless event reaches neither the list nor the
    // file.
    if (name.empty()) {
        Log::warn("analytics: design event without a name ignored");
        return;
    }
    if (!d.initialised && !d.warnedEarly) {
        Log::warn(str("analytics: design event \"", name, "\" sent before initialise"));
        d.warnedEarly = true;
    }
    // The list is filled whether or not a data directory was given.
    d.events.emplace_back(name);
    // Names come from code, but dump() must not throw on invalid UTF-8 from anywhere.
    d.file.append(
        Json{{"frame", d.frame}, {"kind", "design"}, {"name", std::string(name)}, {"time", Os::now().iso()}}
            .dump(-1, ' ', false, Json::error_handler_t::replace));
}

const std::vector<std::string>& Analytics::events() const {
    return impl_->events;
}

} // namespace engine
