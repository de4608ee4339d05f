#pragma once
// A strict JSON reader whose tree keeps the line of every value, so that checks made after parsing
// (unknown field, wrong type, unresolved path) can still say `file:line: message`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonNode {
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    /// The number has an integer value that fits a long long (`integer` holds it).
    bool integral = false;
    /// 1-based line where the value starts (for a member: where its value starts).
    int line = 0;
    double number = 0;
    long long integer = 0;
    std::string key;  // member name when this node is a member of an object
    std::string text; // string value
    /// Array elements, or object members in file order (each with its `key`).
    std::vector<JsonNode> items;

    bool isNull() const { return kind == Kind::Null; }
    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    bool isString() const { return kind == Kind::String; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isBool() const { return kind == Kind::Bool; }
    /// Member by name, or null (objects only; keys are unique, the reader refuses duplicates).
    const JsonNode* find(std::string_view name) const;
    /// "a string", "an object", ... for error messages.
    const char* describe() const;
};

/// Parses `text` into `out`. On failure returns false and sets `error` to "file:line: message".
/// Refuses duplicate keys, trailing commas, comments, control characters in strings, nesting deeper
/// than 200 levels and anything after the top-level value.
bool parseJson(std::string_view text, const std::string& file, JsonNode& out, std::string& error);

/// Appends `s` as a JSON string literal (quotes and escapes included).
void appendJsonString(std::string& out, std::string_view s);

} // namespace engine
