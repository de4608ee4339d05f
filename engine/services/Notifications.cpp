/*
 * Keeps a list of reminders in memory and mirrors it to a JSON file. The constructor loads the
 * file once; each accepted change edits the list and then rewrites the whole file. A failed write
 * leaves the list in memory as it is, so the next successful save also stores what the failed one
 * missed. Queries read memory only and take the current time from the caller, and a reminder whose
 * time has passed stays listed until it is cancelled.
 */
#include "engine/services/Notifications.h"

#include "engine/core/Log.h"
#include "engine/services/Os.h"
#include "engine/services/TextFiles.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Longest delay accepted: ten years, far beyond any reminder, and keeps the due date representable.
constexpr double maxDelaySeconds = 10.0 * 366 * 86400;

// The keys have to match those fromJson reads, and the dates are written in the ISO form that
// DateTime::parse accepts.
Json toJson(const Notification& n) {
    const glm::vec4& c = n.smallIconColour;
    return Json{{"id", n.id},
                {"title", n.title},
                {"text", n.text},
                {"scheduled", n.scheduled.iso()},
                {"due", n.due.iso()},
                {"smallIcon", n.smallIcon},
                {"smallIconColour", {c.x, c.y, c.z, c.w}},
                {"largeIcon", n.largeIcon},
                {"silent", n.silent}};
}

// Throws std::runtime_error (with the reason) for an entry that does not fit.
Notification fromJson(const Json& j) {
    // A missing key or a value that is not a string throws from the JSON library. Like the
    // runtime_error here, that ends in load()'s std::exception handler.
    auto date = [&](const char* key) {
        const auto d = DateTime::parse(j.at(key).get<std::string>());
        if (!d) throw std::runtime_error(str("'", key, "' is not a date-time"));
        return *d;
    };
    Notification n;
    n.id = j.at("id").get<int>();
    // Zero is what schedule() returns for a refused request, so it can't be a stored id.
    if (n.id <= 0) throw std::runtime_error("'id' must be positive");
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.scheduled = date("scheduled");
    n.due = date("due");
    // The icons, the silent flag and the colour may be absent and then take a default, but a value
    // of the wrong type still throws.
    n.smallIcon = j.value("smallIcon", std::string());
    n.largeIcon = j.value("largeIcon", std::string());
    n.silent = j.value("silent", false);
    if (j.contains("smallIconColour")) {
        const auto c = j.at("smallIconColour").get<std::vector<float>>();
        if (c.size() != 4) throw std::runtime_error("'smallIconColour' needs 4 numbers");
        n.smallIconColour = glm::vec4(c[0], c[1], c[2], c[3]);
    }
    return n;
}

} // namespace

struct Notifications::Impl {
    std::filesystem::path file;
    std::vector<Notification> list;
    int nextId = 1;
    bool healthy = true;

    void load() {
        std::error_code ec;
        // A file that does not exist is an ordinary first start: the list stays empty, ids begin
        // at 1 and nothing is logged.
        if (file.empty() || !std::filesystem::exists(file, ec)) return;
        std::string error;
        const auto text = readTextFile(file, error);
        if (!text) {
            Log::error(str(file.string(), ": cannot read: ", error));
            return;
        }
        // Zero means that no line is known. Only a syntax error carries a position; a missing key
        // or bad value is logged without one.
        std::size_t line = 0;
        try {
            const Json root = Json::parse(*text);
            // Entries are collected aside, so one that throws halfway leaves list and nextId
            // untouched.
            std::vector<Notification> loaded;
            int next = root.at("nextId").get<int>();
            for (const Json& entry : root.at("notifications")) {
                loaded.push_back(fromJson(entry));
                // Keeps the next id above every loaded one, even if the stored counter is too low:
                // nextId 3 with an entry of id 7 gives 8.
                next = std::max(next, loaded.back().id + 1);
            }
            list = std::move(loaded);
            nextId = next;
            return;
        } catch (const nlohmann::json::parse_error& e) {
            // The library counts bytes from 1, so byte 1 becomes offset 0. The test for 0 avoids
            // wrapping the unsigned value.
            line = lineAtOffset(*text, e.byte == 0 ? 0 : e.byte - 1);
            error = e.what();
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Kept aside so it can be inspected; the schedule starts over rather than stop the game.
        const std::filesystem::path aside = file.string() + ".damaged";
        std::filesystem::rename(file, aside, ec);
        Log::error(str(file.string(), line ? str(":", line) : std::string(),
                       ": damaged notification schedule (", Log::oneLine(error), "), moved to ",
                       aside.filename().string(), ", starting empty"));
    }

    void save() {
        if (file.empty()) return;
        Json root{{"nextId", nextId}, {"notifications", Json::array()}};
        for (const Notification& n : list)
            root["notifications"].push_back(toJson(n));
        std::string error;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // The replace handler swaps invalid UTF-8 in a title or text for a replacement character;
        // the default handler would throw out of save().
        if (writeFileAtomically(file, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                                error)) {
            healthy = true;
        } else {
            // Logs only on the change from healthy to failing, so a run of failed writes gives one
            // line, and a success in between re-arms it.
            if (healthy) Log::error(str("notifications: ", error));
            healthy = false;
        }
    }
};

Notifications::Notifications(std::filesystem::path dataDirectory) : impl_(std::make_unique<Impl>()) {
    // An empty directory leaves file empty, which load() and save() both take to mean memory only.
    if (!dataDirectory.empty()) impl_->file = dataDirectory / "notifications.json";
    impl_->load();
}

Notifications::~Notifications() = default;

int Notifications::schedule(const NotificationRequest& r) {
    if (r.title.empty() && r.text.empty()) {
        Log::warn("notifications: schedule without title and text ignored");
        return 0;
    }
    // NaN compares false with both limits, so the finite test is what catches it.
    if (!std::isfinite(r.delaySeconds) || r.delaySeconds < 0.0 || r.delaySeconds > maxDelaySeconds) {
        Log::warn(str("notifications: delay ", r.delaySeconds, " s out of range for \"", r.title, "\""));
        return 0;
    }
    Impl& d = *impl_;
    Notification n;
    // The id is taken only after both checks, so a refused request uses none. save() stores the
    // raised counter too, which keeps a cancelled id from coming back after a restart.
    n.id = d.nextId++;
    n.title = r.title;
    n.text = r.text;
    n.scheduled = Os::now();
    n.due = n.scheduled.plusSeconds(r.delaySeconds);
    n.smallIcon = r.smallIcon;
    n.smallIconColour = r.smallIconColour;
    n.largeIcon = r.largeIcon;
    n.silent = r.silent;
    d.list.push_back(n);
    d.save();
    Log::debug(str("notification ", n.id, " \"", n.title, "\" due ", n.due.iso()));
    return n.id;
}

bool Notifications::cancel(int id) {
    Impl& d = *impl_;
    const auto removed = std::erase_if(d.list, [id](const Notification& n) { return n.id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (removed == 0) return false;
    d.save();
    return true;
}

void Notifications::cancelAll() {
    // Leaves nextId alone, so ids of cleared reminders are not given out again.
    impl_->list.clear();
    impl_->save();
}

const std::vector<Notification>& Notifications::all() const {
    // Refers to the live list, so a later schedule or cancel changes what the caller sees and can
    // invalidate its iterators.
    return impl_->list;
}

std::vector<Notification> Notifications::pendingAt(const DateTime& now) const {
    std::vector<Notification> out;
    // The comparison is strict: a reminder due exactly at now no longer counts as pending.
    for (const Notification& n : impl_->list)
        if (n.due > now) out.push_back(n);
    return out;
}

std::vector<std::string> Notifications::describe(const DateTime& now) const {
    std::vector<std::string> out;
    for (const Notification& n : pendingAt(now))
        out.push_back(str(n.id, " ", n.due.iso(), " ", Log::oneLine(n.title), ": ", Log::oneLine(n.text)));
    return out;
}

bool Notifications::healthy() const {
    return impl_->healthy;
}
std::filesystem::path Notifications::file() const {
    return impl_->file;
}

} // namespace engine
