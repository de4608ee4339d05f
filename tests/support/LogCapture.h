#pragma once
#include "engine/core/Log.h"

namespace testing_support {

/// Captures the engine log for the lifetime of the object.
struct LogCapture {
    LogCapture() { engine::Log::startCapture(); }
    ~LogCapture() { engine::Log::stopCapture(); }
    const std::vector<std::string>& lines() const { return engine::Log::captured(); }
    std::size_t count(std::string_view text) const { return engine::Log::countCaptured(text); }
};

} // namespace testing_support
