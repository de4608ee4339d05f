#pragma once
// Read-only product settings (store addresses, package id, feedback address, ad durations) from a JSON
// file such as assets/settings.json. Keys are dotted paths: "links.storePage". A damaged file is
// reported by open() as one line naming the file and the line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ConfigFile {
  public:
    /// An empty configuration: every lookup gives its fallback.
    ConfigFile();
    ~ConfigFile();
    ConfigFile(const ConfigFile&);
    ConfigFile& operator=(const ConfigFile&);

    /// Reads `path`; on failure returns nullopt, sets `error` to "<file>:<line>: <reason>" (or
    /// "<file>: <reason>" when no line applies) and logs that line.
    static std::optional<ConfigFile> open(const std::filesystem::path& path, std::string& error);
    /// Same, for text already in memory; `name` stands for the file in messages.
    static std::optional<ConfigFile> parse(std::string_view text, std::string_view name, std::string& error);

    bool has(std::string_view key) const;
    /// A key that is missing gives the fallback; one of the wrong type also logs a line (once per key)
    /// naming the file and the key's line.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    double getNumber(std::string_view key, double fallback = 0.0) const;
    int getInt(std::string_view key, int fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    const std::string& name() const;

  private:
    struct Impl;
    std::shared_ptr<const Impl> impl_; // immutable once read, so copies share it
};

} // namespace engine
