#pragma once
// Analytics: design events by name, appended as JSON lines to analytics.jsonl in the data directory with
// the frame and the calendar time from Os::now(), so a replayed run writes the same lines.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
  public:
    explicit Analytics(std::filesystem::path dataDirectory = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    /// The frame number written on the following lines.
    void update(std::uint64_t frameNumber);

    /// Starts the session; repeated calls only log again (the consent screen calls it on every start).
    void initialise();
    bool initialised() const;

    /// Records a design event. An empty name is refused with a log line. Events sent before
    /// initialise() are still recorded and a warning says so once.
    void designEvent(std::string_view name);

    /// Names of the design events recorded by this instance, in order.
    const std::vector<std::string>& events() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
