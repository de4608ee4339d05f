#include "engine/anim/JsonTree.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

/// Nesting deeper than this is refused (a damaged file must not exhaust the stack).
constexpr int kMaxDepth = 64;

struct Parser {
    const std::string& s;
    const std::string& file;
    std::size_t i = 0;
    int line = 1;

    [[noreturn]] void fail(const std::string& message) const {
        throw JsonError(file + ":" + std::to_string(line) + ": " + message);
    }
    void skip() {
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') ++line;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') ++i;
            else break;
        }
    }
    bool literal(const char* word) {
        std::size_t n = std::char_traits<char>::length(word);
        if (s.compare(i, n, word) != 0) return false;
        i += n;
        return true;
    }
    std::string string() {
        ++i; // opening quote
        std::string out;
        while (true) {
            if (i >= s.size()) fail("unterminated string");
            const char c = s[i++];
            if (c == '"') return out;
            if (c == '\n') fail("line break inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) fail("unterminated string");
            const char e = s[i++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (i + 4 > s.size()) fail("bad \\u escape");
                unsigned code = 0;
                for (int k = 0; k < 4; ++k) {
                    const char h = s[i++];
                    code <<= 4;
                    if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
                    else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
                    else fail("bad \\u escape");
                }
                // Names in our files are ASCII; anything else is kept as UTF-8 of the code unit.
                if (code < 0x80) out += static_cast<char>(code);
                else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default: fail("bad escape in a string");
            }
        }
    }
    JsonNode value(int depth) {
        if (depth > kMaxDepth) fail("nesting too deep");
        skip();
        if (i >= s.size()) fail("unexpected end of file");
        JsonNode n;
        n.line = line;
        const char c = s[i];
        if (c == '{') {
            n.type = JsonNode::Type::Object;
            ++i;
            skip();
            if (i < s.size() && s[i] == '}') {
                ++i;
                return n;
            }
            while (true) {
                skip();
                if (i >= s.size() || s[i] != '"') fail("expected a quoted key");
                std::string key = string();
                for (const auto& m : n.members)
                    if (m.first == key) fail("key \"" + key + "\" given twice");
                skip();
                if (i >= s.size() || s[i] != ':') fail("expected ':' after \"" + key + "\"");
                ++i;
                n.members.emplace_back(std::move(key), value(depth + 1));
                skip();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '}') {
                    ++i;
                    return n;
                }
                fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            n.type = JsonNode::Type::Array;
            ++i;
            skip();
            if (i < s.size() && s[i] == ']') {
                ++i;
                return n;
            }
            while (true) {
                n.items.push_back(value(depth + 1));
                skip();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') {
                    ++i;
                    return n;
                }
                fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            n.type = JsonNode::Type::String;
            n.text = string();
            return n;
        }
        if (literal("true")) {
            n.type = JsonNode::Type::Bool;
            n.boolean = true;
            return n;
        }
        if (literal("false")) {
            n.type = JsonNode::Type::Bool;
            return n;
        }
        if (literal("null")) return n;
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t start = i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '+' ||
                                    s[i] == '.' || s[i] == 'e' || s[i] == 'E'))
                ++i;
            const std::string num = s.substr(start, i - start);
            char* end = nullptr;
            n.number = std::strtod(num.c_str(), &end);
            if (end != num.c_str() + num.size()) fail("bad number '" + num + "'");
            n.type = JsonNode::Type::Number;
            return n;
        }
        fail(std::string("unexpected character '") + c + "'");
    }
};

} // namespace

const JsonNode* JsonNode::find(const std::string& key) const {
    for (const auto& m : members)
        if (m.first == key) return &m.second;
    return nullptr;
}

JsonNode parseJson(const std::string& text, const std::string& file) {
    Parser p{text, file};
    JsonNode root = p.value(0);
    p.skip();
    if (p.i != text.size()) p.fail("unexpected text after the end");
    return root;
}

std::string readTextFile(const std::string& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonError(label + ":1: cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void failAt(const std::string& label, const JsonNode& node, const std::string& message) {
    throw JsonError(label + ":" + std::to_string(node.line) + ": " + message);
}

} // namespace engine
