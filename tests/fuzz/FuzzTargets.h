#pragma once
// Entry points that feed arbitrary bytes to the parts of the game that read outside input: scene files,
// automation scripts, the stored-settings file and the command line. The fuzzers call them with
// generated inputs; the replay test calls them with the committed corpus and every regression input.
// Each returns normally for any input; a crash, a sanitizer report or an abort is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

/// Builds the bytes as a scene file (engine and game types registered) and runs a few frames.
void sceneInput(const std::uint8_t* data, std::size_t size);
/// Parses the bytes as a script, checks it against the registry, and checks that every parsed command
/// written back as text parses to the same command.
void scriptInput(const std::uint8_t* data, std::size_t size);
/// Writes the bytes as settings.db in a fresh directory, opens the store, reads and writes through it.
void settingsInput(const std::uint8_t* data, std::size_t size);
/// Splits the bytes at NUL and newline into arguments and parses them as the command line.
void commandLineInput(const std::uint8_t* data, std::size_t size);

/// The entry point of a target by its name ("scene", "script", "settings", "command_line"); null if none.
using Entry = void (*)(const std::uint8_t*, std::size_t);
Entry entryNamed(std::string_view target);

} // namespace fuzzing
