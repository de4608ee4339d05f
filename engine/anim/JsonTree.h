#pragma once
// A small JSON reader that keeps the line of every value, so that errors in animation and controller
// files can be reported as "file:line: message".
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct JsonNode {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    int line = 1;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonNode> items;                        // array elements
    std::vector<std::pair<std::string, JsonNode>> members; // object members in file order

    const JsonNode* find(const std::string& key) const;
    bool isNumber() const { return type == Type::Number; }
    bool isString() const { return type == Type::String; }
};

/// A file error: `what()` is the whole "file:line: message" line.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses `text`; throws JsonError naming `file` and the line on malformed input.
JsonNode parseJson(const std::string& text, const std::string& file);
/// The whole file as text; throws JsonError "label:1: cannot be read".
std::string readTextFile(const std::string& path, const std::string& label);

/// Throws JsonError "label:line: message" for `node`.
[[noreturn]] void failAt(const std::string& label, const JsonNode& node, const std::string& message);

} // namespace engine
