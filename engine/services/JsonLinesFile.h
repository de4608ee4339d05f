#pragma once
// An append-only file of one JSON object per line (ads.jsonl, analytics.jsonl). Each line is written
// whole and flushed at once, so a killed process leaves complete lines only. A file that cannot be
// opened or written is reported once with its name and the service goes on without it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonLinesFile {
  public:
    JsonLinesFile();
    /// Appends to `path`; an empty path keeps nothing (a service used without a data directory).
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(JsonLinesFile&&) noexcept;
    JsonLinesFile& operator=(JsonLinesFile&&) noexcept;

    /// Writes `line` (one JSON object without the newline) and a newline.
    void append(std::string_view line);
    const std::filesystem::path& path() const;
    bool healthy() const;
    /// False without a path or after a failure: callers may skip building the line.
    bool enabled() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
