/*
 * Turns JSON text into a tree of nodes by recursive descent, and writes strings back out as JSON
 * literals. The parsing methods share one cursor and one line counter: each starts on the first
 * character of its construct and leaves the cursor just past it, so the caller decides what may
 * follow. An error throws out of the whole recursion and becomes a file and line message at the
 * single entry point, which also empties the half-built tree. Strings are decoded and copied into
 * the nodes, so the tree does not depend on the input text afterwards.
 */
#include "engine/scene_io/JsonReader.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

/// Deep enough for any scene tree we write, shallow enough that recursion cannot exhaust the stack.
constexpr int kMaxDepth = 200;

struct ParseFailed {
    int line;
    std::string message;
};

// Single use: the cursor and line counter are not rewound, and the text must stay alive until
// parseDocument returns.
class Parser {
  public:
    Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void parseDocument(JsonNode& out) {
        skipSpace();
        if (p_ == end_) fail("empty document");
        parseValue(out, 0);
        skipSpace();
        if (p_ != end_) fail("unexpected text after the end of the document");
    }

  private:
    [[noreturn]] void fail(std::string message) { throw ParseFailed{line_, std::move(message)}; }

    // The one place that counts lines up. That is enough because a raw line break inside a string
    // is an error, so every accepted line break passes through here.
    void skipSpace() {
        while (p_ != end_) {
            const char c = *p_;
            if (c == '\n')
                ++line_;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++p_;
        }
    }

    static std::string shown(char c) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return "a non-printing character";
        return std::string("'") + c + "'";
    }

    // Callers have already skipped white space, so line_ is the line the value starts on. The
    // top-level value has depth 0 and each member or element adds one, so depth 200 still parses
    // and 201 fails.
    void parseValue(JsonNode& out, int depth) {
        if (depth > kMaxDepth) fail("nesting deeper than 200 levels");
        out.line = line_;
        if (p_ == end_) fail("unexpected end of the document");
        switch (*p_) {
        case '{':
            parseObject(out, depth);
            return;
        case '[':
            parseArray(out, depth);
            return;
        case '"':
            out.kind = JsonNode::Kind::String;
            parseString(out.text);
            return;
        case 't':
            literal("true");
            out.kind = JsonNode::Kind::Bool;
            out.boolean = true;
            return;
        case 'f':
            literal("false");
            out.kind = JsonNode::Kind::Bool;
            out.boolean = false;
            return;
        case 'n':
            literal("null");
            out.kind = JsonNode::Kind::Null;
            return;
        default:
            if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return parseNumber(out);
            fail("unexpected " + shown(*p_) + " where a value should be");
        }
    }

    void literal(std::string_view word) {
        // The length is tested first so that the comparison cannot read past the end. Letters
        // after the word are left for the caller: in [truex] the array then fails on 'x'.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            fail("unknown word (expected true, false or null)");
        p_ += word.size();
    }

    void parseObject(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Object;
        ++p_;
        skipSpace();
        // Only an empty object may close here. After a comma the loop insists on a key, so
        // {"a":1,} fails with "expected a quoted key".
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return;
        }
        for (;;) {
            skipSpace();
            if (p_ == end_ || *p_ != '"')
                fail(p_ == end_ ? "unexpected end inside an object" : "expected a quoted key");
            const int keyLine = line_;
            std::string key;
            parseString(key);
            for (const JsonNode& m : out.items)
                if (m.key == key) {
                    line_ = keyLine;
                    fail("duplicate key \"" + key + "\"");
                }
            skipSpace();
            if (p_ == end_ || *p_ != ':') fail("expected ':' after a key");
            ++p_;
            skipSpace();
            out.items.emplace_back();
            // The reference stays valid during the recursion because the nested call adds items to
            // this member, not to out.items.
            JsonNode& member = out.items.back();
            member.key = std::move(key);
            parseValue(member, depth + 1);
            skipSpace();
            if (p_ == end_) fail("unexpected end inside an object");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                return;
            }
            fail("expected ',' or '}' in an object, found " + shown(*p_));
        }
    }

    void parseArray(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Array;
        ++p_;
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return;
        }
        for (;;) {
            skipSpace();
            // The element is appended before it is parsed, and a trailing comma as in [1,] is
            // refused by parseValue, which finds ']' where a value should be.
            out.items.emplace_back();
            parseValue(out.items.back(), depth + 1);
            skipSpace();
            if (p_ == end_) fail("unexpected end inside an array");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                return;
            }
            fail("expected ',' or ']' in an array, found " + shown(*p_));
        }
    }

    // Reads exactly four digits, most significant first: 00e9 builds 0, 0, 0xe, 0xe9. The result
    // is one UTF-16 unit; pairing surrogates is left to the caller.
    unsigned hex4() {
        if (end_ - p_ < 4) fail("unfinished \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                fail("bad hex digit in a \\u escape");
        }
        return v;
    }

    // The first byte tells the sequence length and each further byte holds six bits. U+00E9 takes
    // the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Surrogates must be combined
    // or refused before the call.
    static void appendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80)
            s += static_cast<char>(cp);
        else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Appends to out, so callers pass an empty string. Plain characters are not copied singly: run
    // marks the start of the pending stretch, which is flushed at an escape or at the closing
    // quote. Bytes from 0x80 up are copied unchanged, without a UTF-8 check.
    void parseString(std::string& out) {
        ++p_; // opening quote
        const char* run = p_;
        for (;;) {
            if (p_ == end_) fail("unterminated string");
            const char c = *p_;
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                fail(c == '\n' ? "unterminated string (line break inside)"
                               : "control character inside a string");
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            ++p_;
            if (p_ == end_) fail("unterminated string");
            const char e = *p_++;
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        fail("lone high surrogate in a \\u escape");
                    p_ += 2;
                    const unsigned lo = hex4();
                    if (lo < 0xDC00 || lo > 0xDFFF) fail("bad low surrogate in a \\u escape");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("lone low surrogate in a \\u escape");
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                fail("unknown escape \\" + std::string(1, e));
            }
            // The next stretch starts after the escape; with the old start the raw escape sequence
            // would be copied again as text.
            run = p_;
        }
    }

    void parseNumber(JsonNode& out) {
        const char* start = p_;
        bool fraction = false;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !(*p_ >= '0' && *p_ <= '9')) fail("expected a digit");
        if (*p_ == '0') {
            ++p_;
            if (p_ != end_ && *p_ >= '0' && *p_ <= '9') fail("numbers cannot start with 0");
        } else {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
        }
        if (p_ != end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (p_ == end_ || !(*p_ >= '0' && *p_ <= '9')) fail("expected a digit after '.'");
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !(*p_ >= '0' && *p_ <= '9')) fail("expected a digit in the exponent");
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
        }
        out.kind = JsonNode::Kind::Number;
        // Integers get an exact parse first, since a double holds only 53 significant bits:
        // 9007199254740993 would become 9007199254740992. A value that does not fit a long long
        // falls through to the double parse.
        if (!fraction) {
            long long v = 0;
            auto r = std::from_chars(start, p_, v);
            if (r.ec == std::errc() && r.ptr == p_) {
                out.integral = true;
                out.integer = v;
                out.number = static_cast<double>(v);
                return;
            }
        }
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) fail("number out of range");
        out.number = d;
        // 2^63 itself does not fit; anything below it with no fraction does.
        if (d == std::floor(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            // Reached by whole numbers written with an exponent or a zero fraction: 1e3 and 2.0
            // become 1000 and 2, while 1e20 is too large and stays a plain number.
            out.integral = true;
            out.integer = static_cast<long long>(d);
        }
    }

    const char* p_;
    const char* end_;
    int line_ = 1;
};

} // namespace

const JsonNode* JsonNode::find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (const JsonNode& m : items)
        if (m.key == name) return &m;
    return nullptr;
}

const char* JsonNode::describe() const {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "a value";
}

bool parseJson(std::string_view text, const std::string& file, JsonNode& out, std::string& error) {
    // The tree is reset at the start and again on failure, so the caller sees either the full tree
    // or a Null node, whatever was passed in. Other exceptions, such as running out of memory,
    // pass through.
    out = JsonNode{};
    try {
        Parser(text).parseDocument(out);
        return true;
    } catch (const ParseFailed& f) {
        error = file + ":" + std::to_string(f.line) + ": " + f.message;
        out = JsonNode{};
        return false;
    }
}

// Bytes that need no escape, non-ASCII ones included, pass unchanged, so parseJson reads the
// literal back to the same bytes.
void appendJsonString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace engine
