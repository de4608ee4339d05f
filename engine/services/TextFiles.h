#pragma once
// Small file helpers the services share: whole-file reads, crash-safe replacement, and turning a byte
// offset reported by a parser into the 1-based line a person can find.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file's bytes, or nullopt when it cannot be read (`error` then says why).
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& error);

/// Replaces `path` with `content` so that a crash at any moment leaves either the old or the new file:
/// writes `path`.tmp, flushes it to disk, renames it over `path`, then flushes the directory.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

/// 1-based line of the byte at `offset` (an offset past the end gives the last line).
std::size_t lineAtOffset(std::string_view text, std::size_t offset);

} // namespace engine
