#pragma once
// Local notifications: scheduled reminders kept in notifications.json in the data directory, so the
// schedule survives a restart. Each change rewrites the file crash-safely (a temporary file, flushed,
// then renamed over the old one). On the desktop nothing pops up; the app lists the schedule.
#include "engine/services/DateTime.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct NotificationRequest {
    std::string title;
    std::string text;
    double delaySeconds = 0.0;             // from Os::now() at scheduling
    std::string smallIcon = "icon_0";      // name of the small (status bar) icon
    glm::vec4 smallIconColour{1, 1, 1, 1}; // RGBA 0..1 tint of the small icon
    std::string largeIcon = "app_icon";    // name of the large icon, the app's icon by default
    bool silent = false;                   // true: no sound or vibration
};

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    DateTime scheduled; // when it was scheduled
    DateTime due;       // when it is to be shown
    std::string smallIcon;
    glm::vec4 smallIconColour{1, 1, 1, 1};
    std::string largeIcon;
    bool silent = false;
};

class Notifications {
  public:
    /// Loads the schedule of `dataDirectory` (empty: kept in memory only). A damaged file is renamed
    /// notifications.json.damaged, one log line names it with the line, and the schedule starts empty.
    explicit Notifications(std::filesystem::path dataDirectory = {});
    ~Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    /// Schedules for Os::now() + delay; returns the new id (ids are never reused), or 0 when the request
    /// is refused (empty title and text, negative or non-finite delay).
    int schedule(const NotificationRequest& request);
    /// Returns false when no notification has that id.
    bool cancel(int id);
    void cancelAll();

    /// Every scheduled notification in scheduling order.
    const std::vector<Notification>& all() const;
    /// Those whose due time is later than `now`.
    std::vector<Notification> pendingAt(const DateTime& now) const;
    /// One line per pending notification: "<id> <due> <title>: <text>", for the command line.
    std::vector<std::string> describe(const DateTime& now) const;

    /// False after a write failed (logged once); the next change retries.
    bool healthy() const;
    std::filesystem::path file() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
