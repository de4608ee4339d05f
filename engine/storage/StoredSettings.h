#pragma once
// The player's saved progress: a small crash-safe key-value store in one file, settings.db, in the
// data directory. Every set is committed at once (a killed process never loses a completed set); reads
// come from an in-memory copy loaded at open, so they are cheap enough to do every frame.
//
// A key holds one value of one type (int, float or string) at a time; reading it as another type gives
// the caller's default. A write that cannot be committed keeps its value in memory and is retried on the
// next write, save(), pause and quit. A damaged or foreign file is moved aside and the game starts on
// defaults; a data directory that cannot be used leaves the settings in memory for the session.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The type a key currently holds. The numbers are stable: the state hash feeds them in.
enum class SettingType : std::uint8_t { Int = 0, Float = 1, String = 2 };

using SettingValue = std::variant<int, float, std::string>;

inline SettingType settingType(const SettingValue& value) {
    return static_cast<SettingType>(value.index());
}

/// What the live database connection reports, for tests and diagnostics.
struct SettingsConnectionInfo {
    std::string journalMode; ///< "wal" when the store is crash-safe
    int synchronous = -1;    ///< 1 = NORMAL: commits survive a process kill, checkpoints sync fully
    int busyTimeoutMs = -1;  ///< how long a write waits for another process's lock
};

struct SettingsOptions {
    /// How long a write waits for a lock held by another process before it counts as failed, in ms.
    int busyTimeoutMs = 2000;
    /// Text put after "settings.db.damaged-" when a bad file is moved aside. Empty means the wall clock
    /// in UTC (yyyymmdd-hhmmss): the one place the store reads real time, and only to name a file.
    std::function<std::string()> damagedStamp;
};

class SettingsStore {
  public:
    /// A store kept in memory only (tools, tests, or when no data directory is given).
    SettingsStore();
    /// Opens (or creates) `dataDir`/settings.db. Never throws: problems are logged in one line and the
    /// store falls back to defaults (damaged file) or to memory (unusable directory).
    explicit SettingsStore(const std::filesystem::path& dataDir, SettingsOptions options = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    /// A moved-from store may only be destroyed or assigned to.
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Any type.
    bool hasKey(std::string_view key) const;
    std::optional<SettingValue> get(std::string_view key) const;

    void setInt(std::string_view key, int value);
    /// NaN cannot be stored; such a set is refused with one warning and the key keeps its value.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Commits pending writes, then checkpoints the log into the database file with a full sync, so a
    /// power loss after this returns loses nothing written before it. Returns healthy().
    bool save();
    /// The app goes to the background or quits: the same as save().
    bool onAppPause() { return save(); }
    bool onQuit() { return save(); }
    /// Commits what it can and closes the file; the values stay readable in memory.
    void close();

    /// True when every value in memory is also committed to the file (always true in memory mode,
    /// false when the data directory could not be used or writes are failing).
    bool healthy() const;
    /// True while the store is backed by an open file.
    bool persistent() const;
    /// The database file ("" in memory mode).
    const std::filesystem::path& file() const;
    std::size_t size() const;

    /// Every entry in ascending byte order of the key: a stable order for the engine's state hash.
    void forEach(const std::function<void(const std::string& key, const SettingValue& value)>& visit) const;
    std::vector<std::pair<std::string, SettingValue>> entries() const;

    std::optional<SettingsConnectionInfo> connectionInfo() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The game-facing store: static calls over the process-wide current SettingsStore. Until open() is
/// called (and after close()) it works on a store in memory.
class StoredSettings {
  public:
    /// Replaces the current store with `dataDir`/settings.db; the previous one is saved and closed.
    static void open(const std::filesystem::path& dataDir, SettingsOptions options = {});
    /// Saves and closes the current store; later calls work on a fresh store in memory.
    static void close();
    /// The current store; open() and close() replace it, so do not keep the reference past them.
    static SettingsStore& current();

    static int getInt(std::string_view key, int defaultValue = 0) {
        return current().getInt(key, defaultValue);
    }
    static float getFloat(std::string_view key, float defaultValue = 0.0f) {
        return current().getFloat(key, defaultValue);
    }
    static std::string getString(std::string_view key, std::string_view defaultValue = {}) {
        return current().getString(key, defaultValue);
    }
    static bool hasKey(std::string_view key) { return current().hasKey(key); }
    static void setInt(std::string_view key, int value) { current().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { current().setFloat(key, value); }
    static void setString(std::string_view key, std::string_view value) { current().setString(key, value); }
    static void deleteKey(std::string_view key) { current().deleteKey(key); }
    static void deleteAll() { current().deleteAll(); }
    static bool save() { return current().save(); }
    static bool healthy() { return current().healthy(); }
    static bool onAppPause() { return current().onAppPause(); }
    static bool onQuit() { return current().onQuit(); }
    static void forEach(const std::function<void(const std::string& key, const SettingValue& value)>& visit) {
        current().forEach(visit);
    }
};

} // namespace engine
