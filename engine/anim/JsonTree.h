#pragma once
// Reading animation and controller files: the scene files' JSON tree (every value keeps its line), with
// errors thrown as one "file:line: message" line so a loader can stop at the first one.
#include "engine/scene_io/JsonReader.h"

#include <stdexcept>
#include <string>

namespace engine {

/// A file error: `what()` is the whole "file:line: message" line.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses `text`; throws JsonError naming `file` and the line on malformed input.
JsonNode parseJsonOrThrow(const std::string& text, const std::string& file);
/// The whole file as text; throws JsonError "label:1: cannot be read".
std::string readTextFile(const std::string& path, const std::string& label);

/// Throws JsonError "label:line: message" for `node`.
[[noreturn]] void failAt(const std::string& label, const JsonNode& node, const std::string& message);

} // namespace engine
