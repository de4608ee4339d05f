/*
 * Turns automation script text into a list of typed commands, and turns those commands back into
 * script text. Control runs from loadScript, which reads the file, to parseScript, which splits it
 * into lines. Each line goes through tokenize and then a fresh LineParser, whose recursive descent
 * yields one ScriptAction or one error message. A bad line doesn't stop the run: its error is
 * collected and the next line is parsed. Once every line is read, a second pass marks the commands
 * that come before time first advances. The toText functions write the same grammar the parser
 * reads, so a change to the syntax has to be made on both sides.
 */
#include "engine/app/Script.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// ---------------------------------------------------------------- lexing

struct Token {
    // Separates "true" or "via" written in quotes from the bare word. The parser matches keywords,
    // numbers and operators against unquoted tokens, so quoting makes such text plain data.
    bool quoted = false;
    std::string text;   ///< unescaped content for a quoted token, the raw word otherwise
    std::string suffix; ///< member steps written right after a closing quote: "Path".active
};

/// A token as it may appear inside a message: escaped, shortened, in single quotes.
std::string shown(std::string_view text) {
    // The limit counts bytes of the raw text. It is applied before Log::oneLine, so the result can
    // be longer than 40 characters once that has rewritten it.
    constexpr std::size_t maxShown = 40;
    std::string out = Log::oneLine(text.substr(0, maxShown));
    if (text.size() > maxShown) out += "...";
    return "'" + out + "'";
}

// A quoted token is quoted again with its escapes and followed by its suffix, so the message shows
// it much as the script wrote it. The result then passes through the shortening above as one
// piece.
std::string shown(const Token& token) {
    if (!token.quoted) return shown(token.text);
    return shown(quoteScriptString(token.text) + token.suffix);
}

/// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed (overlong forms,
/// surrogates and code points above U+10FFFF included).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    // The cast to unsigned keeps bytes from 0x80 up positive, which the comparisons and masks
    // below rely on.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    // The smallest code point that needs this many bytes. A decoded value below it is an overlong
    // form: C0 80 decodes to 0, which is under 0x80, and is rejected.
    unsigned min = 0;
    unsigned code = 0;
    if ((c & 0xe0) == 0xc0) length = 2, min = 0x80, code = c & 0x1f;
    else if ((c & 0xf0) == 0xe0) length = 3, min = 0x800, code = c & 0x0f;
    else if ((c & 0xf8) == 0xf0) length = 4, min = 0x10000, code = c & 0x07;
    else return 0;
    // Must come before the loop, which reads length - 1 further bytes without a bounds check of
    // its own.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Each continuation byte has the form 10xxxxxx and adds six bits. For C3 A9 the lead byte
        // leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// Expects a code point already checked by the caller, since it tests neither the surrogate range
// nor the upper limit. For 0xE9 it takes the two-byte branch: 0xC0 | 3 is C3 and 0x80 | 0x29 is
// A9.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// Returns -1 for a character that is not a hex digit, so callers can test for a digit and read its
// value with the same call.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a byte for which isControl is true. A carriage return gets its own wording because
// parseScript has already removed one at the end of the line, so one seen here stands elsewhere.
std::string controlCharName(unsigned char c) {
    if (c == 0) return "a NUL byte";
    if (c == '\r') return "a carriage return not ending the line";
    static const char* hex = "0123456789abcdef";
    return std::string("control character \\x") + hex[c >> 4] + hex[c & 15];
}

// Covers tab as well. The tokenizer skips blanks before it tests for control characters, so a tab
// between tokens is fine, while a tab inside a string has to be written as an escape.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

/// Splits one line (without its line ending) into tokens; a '#' at the start of a token begins a
/// comment. Returns false with `error` set on the first problem.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    // The whole line is checked for UTF-8 first, comments included. After that the tokenizer can
    // work byte by byte, because in valid UTF-8 no byte of a multi-byte character equals an ASCII
    // quote, blank or backslash. The column reported counts bytes from 1, not characters.
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = utf8Length(line, i);
        if (n == 0) {
            static const char* hex = "0123456789abcdef";
            auto c = static_cast<unsigned char>(line[i]);
            error = std::string("invalid UTF-8 (byte 0x") + hex[c >> 4] + hex[c & 15] + " at column " +
                    std::to_string(i + 1) + ")";
            return false;
        }
        i += n;
    }
    std::size_t i = 0;
    // The rest of a token up to the next blank: a bare token, or what directly follows a string.
    const auto readBare = [&](std::string& out) {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // Rejects a quote in the middle of a word, as in a"b", and also one straight after a
            // closed string, because the suffix is read by this function too.
            if (line[i] == '"') {
                error = "a string directly follows another token; separate them with a space";
                return false;
            }
            if (isControl(static_cast<unsigned char>(line[i]))) {
                error = controlCharName(static_cast<unsigned char>(line[i]));
                return false;
            }
            out += line[i++];
        }
        return true;
    };
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Reached only where a token would start, so the '#' in a#b stays part of the word. The
        // tokens before the comment are kept.
        if (c == '#') return true;
        if (isControl(static_cast<unsigned char>(c))) {
            error = controlCharName(static_cast<unsigned char>(c));
            return false;
        }
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (isControl(static_cast<unsigned char>(d))) {
                    error = controlCharName(static_cast<unsigned char>(d)) + " inside a string (write an escape)";
                    return false;
                }
                if (d != '\\') {
                    token.text += d;
                    ++i;
                    continue;
                }
                // A backslash as the last character has nothing to escape. Leaving the loop with
                // closed still false reports it as an unterminated string.
                if (i + 1 >= line.size()) break;
                char e = line[i + 1];
                i += 2;
                switch (e) {
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                case 'n': token.text += '\n'; break;
                case 'r': token.text += '\r'; break;
                case 't': token.text += '\t'; break;
                case 'x': {
                    // The bounds checks yield -1 at the end of the line, so a cut-off escape such
                    // as \x4 takes the same error path as a wrong digit.
                    int hi = i < line.size() ? hexDigit(line[i]) : -1;
                    int lo = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "\\x needs two hex digits";
                        return false;
                    }
                    int code = hi * 16 + lo;
                    if (code == 0 || code > 0x7f) {
                        error = "\\x escapes cover \\x01 to \\x7f (use \\u{...} beyond)";
                        return false;
                    }
                    token.text += static_cast<char>(code);
                    i += 2;
                    break;
                }
                case 'u': {
                    if (i >= line.size() || line[i] != '{') {
                        error = "\\u needs a code point in braces, like \\u{e9}";
                        return false;
                    }
                    ++i;
                    unsigned code = 0;
                    std::size_t digits = 0;
                    // Stopping after six digits keeps the value within 24 bits, so it can't
                    // overflow. A seventh digit is then found where the closing brace should be
                    // and is reported below.
                    while (i < line.size() && hexDigit(line[i]) >= 0 && digits < 6) {
                        code = code * 16 + static_cast<unsigned>(hexDigit(line[i]));
                        ++i;
                        ++digits;
                    }
                    if (digits == 0 || i >= line.size() || line[i] != '}') {
                        error = "\\u needs one to six hex digits in braces, like \\u{e9}";
                        return false;
                    }
                    ++i;
                    // Applies the same limits as utf8Length, so the string content stays valid
                    // UTF-8 after unescaping.
                    if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
                        error = "\\u{...} is not a valid code point";
                        return false;
                    }
                    appendUtf8(token.text, code);
                    break;
                }
                default:
                    error = "unknown escape " + shown(std::string("\\") + e) +
                            " (known: \\\" \\\\ \\n \\r \\t \\xHH \\u{H})";
                    return false;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
            // Takes whatever touches the closing quote, so "Door".open becomes one token with the
            // suffix .open. With a blank or the end of the line next, the suffix stays empty.
            if (!readBare(token.suffix)) return false;
        } else {
            if (!readBare(token.text)) return false;
        }
        // An empty string "" is pushed as well. The parser decides by context whether it is
        // allowed.
        tokens.push_back(std::move(token));
    }
    return true;
}

// ---------------------------------------------------------------- numbers

enum class NumberStatus { Ok, NotANumber, OutOfRange };

/// Strict decimal syntax: [+-]digits[.digits][(e|E)[+-]digits]. Without '.' or exponent it is an
/// integer (64-bit); otherwise a finite double.
NumberStatus parseNumber(std::string_view text, ScriptValue& out) {
    // The syntax is checked by hand before from_chars sees the text. This rules out forms such as
    // 1., .5, inf and nan, and it means that a later from_chars failure can be reported as a range
    // problem.
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return NumberStatus::NotANumber;
    bool isFloat = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return NumberStatus::NotANumber;
        isFloat = true;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return NumberStatus::NotANumber;
        isFloat = true;
    }
    if (i != text.size()) return NumberStatus::NotANumber;
    // from_chars rejects a leading '+'.
    std::string_view body = text[0] == '+' ? text.substr(1) : text;
    const char* first = body.data();
    const char* last = body.data() + body.size();
    if (!isFloat) {
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(first, last, value);
        // The text is known to be a plain digit string here, so what is left to fail is the size:
        // 9223372036854775808 is one above the largest 64-bit integer and ends up here.
        if (ec != std::errc() || end != last) return NumberStatus::OutOfRange;
        out = value;
        return NumberStatus::Ok;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return NumberStatus::OutOfRange;
    out = value;
    return NumberStatus::Ok;
}

// to_chars without a precision writes the shortest text that reads back as the same double, and it
// ignores the locale. A whole value comes out without a decimal point, so 2.0 gives "2".
std::string formatDouble(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

/// A double written so that it reads back as a float, not an integer.
std::string formatFloat(double value) {
    std::string text = formatDouble(value);
    // Without this, 2.0 would be written as "2" and parsed again as an integer. Text such as 1e+30
    // already has an exponent and is left alone.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Compares ASCII ranges directly, so the result doesn't depend on the locale and bytes of
// non-ASCII characters are not identifier characters.
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

bool isIdentifier(std::string_view text) {
    if (text.empty() || !isIdentStart(text[0])) return false;
    for (char c : text)
        if (!isIdentChar(c)) return false;
    return true;
}

// ---------------------------------------------------------------- parsing one line

class LineParser {
public:
    // Needs at least one token, because command() reads the first one without a check. parseScript
    // skips blank and comment lines before it gets here. One parser serves one line.
    explicit LineParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    /// Parses the command; on failure returns empty and error() says why.
    std::optional<ScriptAction> command();
    const std::string& error() const { return error_; }

private:
    // Not changed after construction, so the pointers handed out by peek stay valid while pos_
    // moves on.
    std::vector<Token> tokens_;
    // Index of the next unread token. The parse functions move it past a token once they have
    // accepted it, so after a failure it normally still points at the token that got() should
    // show.
    std::size_t pos_ = 0;
    // Holds the first failure of the line. An empty string means that nothing has failed so far.
    std::string error_;

    bool atEnd() const { return pos_ >= tokens_.size(); }
    // Returns null past the end of the line, so callers test the pointer before they look at the
    // token.
    const Token* peek(std::size_t ahead = 0) const {
        return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
    }
    bool peekWord(std::string_view word) const {
        const Token* t = peek();
        return t && !t->quoted && t->text == word;
    }
    // Keeps the first message, which is closest to the cause, and drops later ones. It returns
    // false in every case so that bool functions can write "return fail(...)".
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    std::string got() const { return atEnd() ? std::string("end of line") : shown(tokens_[pos_]); }

    bool acceptWord(std::string_view word) {
        if (!peekWord(word)) return false;
        ++pos_;
        return true;
    }
    bool expectWord(std::string_view word, std::string_view context) {
        if (acceptWord(word)) return true;
        return fail(std::string(context) + " expects '" + std::string(word) + "', got " + got());
    }
    /// One of `choices` as an unquoted word; returns its index.
    std::optional<std::size_t> choice(std::initializer_list<std::string_view> choices, std::string_view context) {
        // The index returned is the position in the list, and command() casts it straight to enums
        // such as TouchAction and KeyAction. The order of the words must therefore match the order
        // of the enumerators.
        if (const Token* t = peek(); t && !t->quoted) {
            std::size_t index = 0;
            for (auto c : choices) {
                if (t->text == c) {
                    ++pos_;
                    return index;
                }
                ++index;
            }
        }
        std::string list;
        for (auto c : choices) {
            if (!list.empty()) list += '|';
            list += c;
        }
        fail(std::string(context) + " expects " + list + ", got " + got());
        return std::nullopt;
    }
    std::optional<std::string> string(std::string_view what) {
        const Token* t = peek();
        if (!t || !t->quoted) {
            fail("expected " + std::string(what) + " as a quoted string, got " + got());
            return std::nullopt;
        }
        // A suffix makes sense after an object path in a member reference, which memberRef reads
        // itself. Everywhere else "abc".x is an error and not a string followed by something to
        // ignore.
        if (!t->suffix.empty()) {
            fail("unexpected " + shown(t->suffix) + " after the string");
            return std::nullopt;
        }
        ++pos_;
        return t->text;
    }
    std::optional<std::string> nonEmptyString(std::string_view what) {
        auto text = string(what);
        if (text && text->empty()) {
            fail(std::string(what) + " must not be empty");
            return std::nullopt;
        }
        return text;
    }
    std::optional<double> number(std::string_view what) {
        const Token* t = peek();
        ScriptValue value;
        NumberStatus status = t && !t->quoted ? parseNumber(t->text, value) : NumberStatus::NotANumber;
        if (status == NumberStatus::OutOfRange) {
            fail(std::string(what) + " " + shown(t->text) + " is out of range");
            return std::nullopt;
        }
        if (status != NumberStatus::Ok) {
            fail("expected " + std::string(what) + " (a number), got " + got());
            return std::nullopt;
        }
        ++pos_;
        // Whole numbers are accepted where a double is wanted, so both 3 and 3.0 work for a
        // coordinate or a tolerance.
        if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
        return std::get<double>(value);
    }
    std::optional<std::int64_t> integer(std::string_view what, std::int64_t min, std::int64_t max) {
        const Token* t = peek();
        ScriptValue value;
        NumberStatus status = t && !t->quoted ? parseNumber(t->text, value) : NumberStatus::NotANumber;
        // A number with a decimal point or exponent is refused even if its value is whole, so 3.0
        // is not accepted as a count.
        if (status == NumberStatus::Ok && !std::holds_alternative<std::int64_t>(value))
            status = NumberStatus::NotANumber;
        if (status == NumberStatus::NotANumber) {
            fail("expected " + std::string(what) + " (a whole number), got " + got());
            return std::nullopt;
        }
        // When the number didn't fit 64 bits, value was never set. max is just a filler that keeps
        // std::get from throwing, and the status test on the next line still reports the error.
        std::int64_t n = status == NumberStatus::Ok ? std::get<std::int64_t>(value) : max;
        if (status == NumberStatus::OutOfRange || n < min || n > max) {
            fail(std::string(what) + " " + shown(t->text) + " is out of range (" + std::to_string(min) + " to " +
                 std::to_string(max) + ")");
            return std::nullopt;
        }
        ++pos_;
        return n;
    }
    /// `2s`, `0.5s` or `250ms`: finite, not negative, at most ScriptLimits::maxSeconds.
    std::optional<double> duration(std::string_view what) {
        const Token* t = peek();
        std::string_view text = t && !t->quoted ? std::string_view(t->text) : std::string_view();
        double scale = 1;
        std::string_view body;
        // The ms ending must be tested first because it also ends in s: 250ms gives the body 250
        // and the scale 0.001, so 0.25 seconds. A bare "ms" is too short for this branch, leaves
        // the body "m" in the next one and fails as not a number.
        if (text.size() > 2 && text.ends_with("ms")) body = text.substr(0, text.size() - 2), scale = 0.001;
        else if (text.size() > 1 && text.ends_with("s")) body = text.substr(0, text.size() - 1);
        ScriptValue value;
        NumberStatus status = body.empty() ? NumberStatus::NotANumber : parseNumber(body, value);
        if (status == NumberStatus::NotANumber) {
            fail("expected " + std::string(what) + " like 2s or 250ms, got " + got());
            return std::nullopt;
        }
        if (status == NumberStatus::OutOfRange) {
            fail(std::string(what) + " " + shown(text) + " is out of range");
            return std::nullopt;
        }
        double seconds = 0;
        if (status == NumberStatus::Ok)
            seconds = scale * (std::holds_alternative<double>(value) ? std::get<double>(value)
                                                                     : static_cast<double>(std::get<std::int64_t>(value)));
        if (seconds < 0) {
            fail(std::string(what) + " " + shown(text) + " must not be negative");
            return std::nullopt;
        }
        // Written as a negated comparison so that a NaN would be refused too.
        if (!(seconds <= ScriptLimits::maxSeconds)) {
            fail(std::string(what) + " " + shown(text) + " is longer than the limit of " +
                 formatDouble(ScriptLimits::maxSeconds) + "s");
            return std::nullopt;
        }
        ++pos_;
        return seconds + 0.0; // folds -0 into 0
    }
    std::optional<double> coordinate(std::string_view what) {
        auto value = number(what);
        if (value && std::fabs(*value) > ScriptLimits::maxCoordinate) {
            // number() has already moved past the token, so step back to show it in the message.
            --pos_;
            fail(std::string(what) + " " + shown(tokens_[pos_].text) + " is out of range (at most " +
                 std::to_string(static_cast<long long>(ScriptLimits::maxCoordinate)) + " pixels from the origin)");
            return std::nullopt;
        }
        return value;
    }
    std::optional<ScreenPoint> point(std::string_view what) {
        auto x = coordinate(std::string(what) + " x");
        if (!x) return std::nullopt;
        auto y = coordinate(std::string(what) + " y");
        if (!y) return std::nullopt;
        return ScreenPoint{*x, *y};
    }
    // The kind of the next token decides the form. A quoted string is an object path with an
    // optional camera, and otherwise two coordinates must follow. Exactly one of path and point is
    // filled in, and aimText tells the two forms apart by point.
    std::optional<ScriptAim> aim() {
        ScriptAim result;
        if (const Token* t = peek(); t && t->quoted) {
            auto path = nonEmptyString("an object path");
            if (!path) return std::nullopt;
            result.path = *path;
            if (acceptWord("via")) {
                auto camera = nonEmptyString("a camera path");
                if (!camera) return std::nullopt;
                result.camera = *camera;
            }
            return result;
        }
        auto p = point("the position");
        if (!p) return std::nullopt;
        result.point = *p;
        return result;
    }
    // The spelling fixes the type that is stored: 1 is an integer, 1.0 a double, true a bool and
    // "1" a string. Other bare words are refused, so a forgotten pair of quotes is reported.
    std::optional<ScriptValue> value() {
        const Token* t = peek();
        if (!t) {
            fail("expected a value, got end of line");
            return std::nullopt;
        }
        if (t->quoted) {
            auto text = string("a value");
            if (!text) return std::nullopt;
            return ScriptValue(*text);
        }
        if (t->text == "true" || t->text == "false") {
            ++pos_;
            return ScriptValue(t->text == "true");
        }
        ScriptValue v;
        switch (parseNumber(t->text, v)) {
        case NumberStatus::Ok: ++pos_; return v;
        case NumberStatus::OutOfRange: fail("number " + shown(t->text) + " is out of range"); return std::nullopt;
        case NumberStatus::NotANumber: break;
        }
        fail("expected a value (a number, true, false or a quoted string), got " + got());
        return std::nullopt;
    }
    // Splits a path such as .items[2].name into the steps items, [2] and name. A name step carries
    // the index -1 and an index step carries an empty name, and toText(MemberRef) relies on that
    // to write them back.
    bool steps(std::string_view text, std::vector<MemberStep>& out) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '.') {
                std::size_t start = ++i;
                while (i < text.size() && isIdentChar(text[i])) ++i;
                std::string_view name = text.substr(start, i - start);
                if (!isIdentifier(name)) return fail("expected a member name after '.' in " + shown(text));
                out.push_back({std::string(name), -1});
            } else if (text[i] == '[') {
                std::size_t start = ++i;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
                if (i == start || i >= text.size() || text[i] != ']')
                    return fail("expected [index] with a whole number in " + shown(text));
                std::int64_t index = 0;
                auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, index);
                (void)end;
                // from_chars catches what doesn't fit 64 bits, and the second test narrows the
                // value to the 32 bits that a step stores. The value can't be negative because
                // only digits were scanned.
                if (ec != std::errc() || index > std::numeric_limits<std::int32_t>::max())
                    return fail("index in " + shown(text) + " is out of range");
                // Refuses "Path"[0] or Type[0], where there is no member yet to index. It also
                // guarantees that the first step is a name, which callCommand depends on.
                if (out.empty()) return fail("an index needs a member before it in " + shown(text));
                out.push_back({std::string(), static_cast<std::int32_t>(index)});
                ++i;
            } else {
                return fail("unexpected " + shown(text.substr(i, 1)) + " in member path " + shown(text));
            }
        }
        return true;
    }
    /// `Type.member...`, `"Path".member...` or `"Path:Type".member...`, with at least one step.
    std::optional<MemberRef> memberRef(std::string_view what) {
        const Token* t = peek();
        if (!t) {
            fail("expected " + std::string(what) + ", got end of line");
            return std::nullopt;
        }
        MemberRef ref;
        std::string_view rest;
        if (t->quoted) {
            std::string_view text = t->text;
            // Splits at the last colon, and only if an identifier follows it. "Canvas/Play:Button"
            // gives the path Canvas/Play and the type Button, while "Door: left" stays one path
            // because of the blank after the colon.
            auto colon = text.rfind(':');
            if (colon != std::string_view::npos && isIdentifier(text.substr(colon + 1))) {
                ref.target.path = std::string(text.substr(0, colon));
                ref.target.type = std::string(text.substr(colon + 1));
            } else {
                ref.target.path = std::string(text);
            }
            // Catches both "" and a string like ":Button", which has a type but no path. A type on
            // its own is written without quotes.
            if (ref.target.path.empty()) {
                fail("empty object path in " + shown(*t));
                return std::nullopt;
            }
            rest = t->suffix;
        } else {
            std::string_view text = t->text;
            std::size_t i = 0;
            while (i < text.size() && isIdentChar(text[i])) ++i;
            if (!isIdentifier(text.substr(0, i))) {
                fail("expected " + std::string(what) + " (Type.member, \"Path\".member or \"Path:Type\".member), got " +
                     shown(text));
                return std::nullopt;
            }
            ref.target.type = std::string(text.substr(0, i));
            // The rest starts at the first character that can't belong to an identifier, so
            // Player.health leaves .health for steps().
            rest = text.substr(i);
        }
        if (rest.empty()) {
            fail("expected " + std::string(what) + " with a .member after " + shown(*t));
            return std::nullopt;
        }
        if (!steps(rest, ref.steps)) return std::nullopt;
        ++pos_;
        return ref;
    }
    std::optional<CompareOp> compareOp() {
        static const std::pair<std::string_view, CompareOp> ops[] = {
            {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
            {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
        // Compares the whole token, so <= is not mistaken for <. It also means that an operator
        // needs blanks around it, because tokens are split at blanks alone.
        if (const Token* t = peek(); t && !t->quoted)
            for (auto& [text, op] : ops)
                if (t->text == text) {
                    ++pos_;
                    return op;
                }
        fail("expected a comparison (== != < <= > >=), got " + got());
        return std::nullopt;
    }
    /// Values up to the end or a `~ tolerance`, then the tolerance; checks they suit the operator.
    bool comparison(ScriptCondition& c, std::size_t maxValues) {
        // Stops at "within" without consuming it, because waitCommand expects to read that word
        // after the condition.
        while (!atEnd() && !peekWord("~") && !peekWord("within")) {
            if (c.values.size() == maxValues)
                return fail("too many values to compare (at most " + std::to_string(maxValues) + ")");
            auto v = value();
            if (!v) return false;
            c.values.push_back(std::move(*v));
        }
        if (c.values.empty()) return fail("expected a value to compare with, got " + got());
        // One bool or string among the values makes the whole comparison non-numeric, which then
        // allows == and != only and no tolerance.
        bool numeric = true;
        for (auto& v : c.values)
            if (!std::holds_alternative<std::int64_t>(v) && !std::holds_alternative<double>(v)) numeric = false;
        if (!numeric && c.op != CompareOp::Eq && c.op != CompareOp::Ne)
            return fail("only numbers can be ordered with < <= > >=");
        if (acceptWord("~")) {
            auto tolerance = number("a tolerance");
            if (!tolerance) return false;
            if (*tolerance < 0) return fail("a tolerance must not be negative");
            if (!numeric) return fail("a tolerance applies to numbers only");
            c.tolerance = *tolerance;
        }
        return true;
    }
    std::optional<ScriptCondition> condition();
    std::optional<ScriptAction> waitCommand();
    std::optional<ScriptAction> dragCommand();
    std::optional<ScriptAction> callCommand();
    std::optional<ScriptAction> settingsCommand();
    std::optional<ScriptAction> expectCommand();
};

// Parses the condition shared by "expect" and "wait until". The cases that take a single string
// leave it in text and meet at the end. The others fill in the condition and return on their own.
std::optional<ScriptCondition> LineParser::condition() {
    ScriptCondition c;
    if (acceptWord("not")) {
        if (peekWord("not") || peekWord("no")) {
            fail("one 'not' is enough");
            return std::nullopt;
        }
        c.negated = true;
    } else if (acceptWord("no")) {
        c.negated = true;
        // "no" is allowed before "ad" alone. expectWord consumes that word, so the position goes
        // back by one to let choice() below read it as the condition's keyword.
        if (!expectWord("ad", "'no'")) return std::nullopt;
        --pos_;
    }
    const Token* t = peek();
    if (!t) {
        fail("expected a condition, got end of line");
        return std::nullopt;
    }
    // None of the condition keywords contains a dot or a bracket, so a word that has one must be a
    // member reference. A quoted token can only be the start of one.
    bool looksLikeMember = t->quoted || t->text.find_first_of(".[") != std::string::npos;
    if (looksLikeMember) {
        auto ref = memberRef("a member");
        if (!ref) return std::nullopt;
        c.kind = ScriptCondition::Kind::Member;
        c.member = std::move(*ref);
        auto op = compareOp();
        if (!op) return std::nullopt;
        c.op = *op;
        if (!comparison(c, ScriptLimits::maxValues)) return std::nullopt;
        return c;
    }
    using Kind = ScriptCondition::Kind;
    auto kind = choice({"scene", "timescale", "setting", "log", "ad", "sound", "notification", "analytics", "opened"},
                       "a condition");
    if (!kind) return std::nullopt;
    std::optional<std::string> text;
    switch (*kind) {
    case 0:
        c.kind = Kind::Scene;
        text = nonEmptyString("a scene name");
        break;
    case 1: {
        c.kind = Kind::TimeScale;
        // The operator is optional here. When the next token doesn't start with an operator
        // character, c.op keeps the default set by ScriptCondition, and "timescale 0.5" goes
        // straight to the number.
        if (const Token* next = peek(); next && !next->quoted && next->text.find_first_of("=!<>") == 0) {
            auto op = compareOp();
            if (!op) return std::nullopt;
            c.op = *op;
        }
        auto scale = number("a time scale");
        if (!scale) return std::nullopt;
        if (*scale < 0) {
            fail("a time scale must not be negative");
            return std::nullopt;
        }
        // Stored as a double even if the script wrote a whole number, so "timescale == 1" is
        // written back as "timescale == 1.0".
        c.values.push_back(*scale);
        if (acceptWord("~")) {
            auto tolerance = number("a tolerance");
            if (!tolerance) return std::nullopt;
            if (*tolerance < 0) {
                fail("a tolerance must not be negative");
                return std::nullopt;
            }
            c.tolerance = *tolerance;
        }
        return c;
    }
    case 2: {
        text = nonEmptyString("a setting key");
        if (!text) return std::nullopt;
        c.text = *text;
        // Checked before the operator because it takes the place of the whole comparison.
        if (acceptWord("absent")) {
            c.kind = Kind::SettingAbsent;
            return c;
        }
        c.kind = Kind::Setting;
        auto op = compareOp();
        if (!op) return std::nullopt;
        c.op = *op;
        if (!comparison(c, 1)) return std::nullopt;
        // values[0] exists at this point, since comparison() fails when it has read no value.
        if (std::holds_alternative<bool>(c.values[0])) {
            fail("stored settings hold numbers and strings, not true/false");
            return std::nullopt;
        }
        return c;
    }
    case 3:
        c.kind = Kind::LogContains;
        if (!expectWord("contains", "'log'")) return std::nullopt;
        text = nonEmptyString("the log text");
        break;
    case 4: {
        c.kind = Kind::Ad;
        const Token* k = peek();
        // An ad kind is an unquoted identifier without capital letters, so a misspelled "Banner"
        // is refused here and doesn't become a condition that can't match.
        bool valid = k && !k->quoted && isIdentifier(k->text);
        if (valid)
            for (char ch : k->text)
                if (ch >= 'A' && ch <= 'Z') valid = false;
        if (!valid) {
            fail("expected an ad kind like interstitial or banner_show, got " + got());
            return std::nullopt;
        }
        c.text = k->text;
        ++pos_;
        // The placement is optional, so another token is read as one unless it is the "within"
        // that belongs to "wait until". With no placement given, c.placement stays empty.
        if (!atEnd() && !peekWord("within")) {
            auto placement = integer("an ad placement", 0, std::numeric_limits<std::int32_t>::max());
            if (!placement) return std::nullopt;
            c.placement = *placement;
        }
        return c;
    }
    case 5:
        c.kind = Kind::Sound;
        text = nonEmptyString("a sound path");
        break;
    case 6:
        c.kind = Kind::Notification;
        text = nonEmptyString("a notification title");
        break;
    case 7:
        c.kind = Kind::Analytics;
        text = nonEmptyString("an analytics event name");
        break;
    default:
        c.kind = Kind::Opened;
        text = nonEmptyString("an address");
        break;
    }
    // An empty text means that nonEmptyString or expectWord has already recorded the error.
    if (!text) return std::nullopt;
    c.text = std::move(*text);
    return c;
}

// The forms are told apart by their first word, except for frames: "wait 3 frames" and "wait 3s"
// both begin with a value, so the parser looks one token further. "until" always needs a time
// limit, which keeps a condition that never holds from waiting forever.
std::optional<ScriptAction> LineParser::waitCommand() {
    if (acceptWord("real")) {
        auto seconds = duration("a wait");
        if (!seconds) return std::nullopt;
        return script::Wait{*seconds, true};
    }
    if (acceptWord("until")) {
        script::WaitUntil w;
        auto c = condition();
        if (!c) return std::nullopt;
        w.condition = std::move(*c);
        if (!expectWord("within", "'wait until <condition>'")) return std::nullopt;
        w.real = acceptWord("real");
        auto seconds = duration("a time limit");
        if (!seconds) return std::nullopt;
        w.seconds = *seconds;
        return w;
    }
    if (const Token* next = peek(1); next && !next->quoted && (next->text == "frames" || next->text == "frame")) {
        auto frames = integer("a frame count", 0, ScriptLimits::maxFrames);
        if (!frames) return std::nullopt;
        // integer() consumed the count. This skips the word "frame" or "frames" that the
        // look-ahead has already checked.
        ++pos_;
        return script::WaitFrames{*frames};
    }
    auto seconds = duration("a wait");
    if (!seconds) return std::nullopt;
    return script::Wait{*seconds, false};
}

std::optional<ScriptAction> LineParser::dragCommand() {
    script::Drag d;
    auto from = aim();
    if (!from) return std::nullopt;
    d.from = std::move(*from);
    auto way = choice({"to", "by"}, "'drag'");
    if (!way) return std::nullopt;
    // With "by", the destination is kept as an offset from the start. It isn't resolved here,
    // because a start given as an object path has no coordinates yet.
    d.relative = *way == 1;
    auto to = point(d.relative ? "the offset" : "the destination");
    if (!to) return std::nullopt;
    d.to = *to;
    if (!expectWord("in", "'drag'")) return std::nullopt;
    auto seconds = duration("a drag duration");
    if (!seconds) return std::nullopt;
    d.seconds = *seconds;
    return d;
}

std::optional<ScriptAction> LineParser::callCommand() {
    auto ref = memberRef("a method (Type.method, \"Path\".method or \"Path:Type\".method)");
    if (!ref) return std::nullopt;
    // A chain such as Type.a.b or Type.a[0] parses as a member reference but doesn't name one
    // method. The first step can't be an index, so a single step is always a name.
    if (ref->steps.size() != 1) {
        fail("call expects one method name after the target, got " + shown(toText(*ref)));
        return std::nullopt;
    }
    script::Call call{std::move(ref->target), std::move(ref->steps[0].name), {}};
    while (!atEnd()) {
        if (call.args.size() == ScriptLimits::maxCallArgs) {
            fail("a method takes at most " + std::to_string(ScriptLimits::maxCallArgs) + " arguments");
            return std::nullopt;
        }
        auto v = value();
        if (!v) return std::nullopt;
        call.args.push_back(std::move(*v));
    }
    return call;
}

std::optional<ScriptAction> LineParser::settingsCommand() {
    auto what = choice({"set", "delete", "clear"}, "'settings'");
    if (!what) return std::nullopt;
    // Returns without looking for further tokens. command() reports whatever is left on the line.
    if (*what == 2) return script::SettingsClear{};
    auto key = nonEmptyString("a setting key");
    if (!key) return std::nullopt;
    if (*what == 1) return script::SettingsDelete{*key};
    auto v = value();
    if (!v) return std::nullopt;
    if (std::holds_alternative<bool>(*v)) {
        fail("stored settings hold numbers and strings, not true/false");
        return std::nullopt;
    }
    // The parser reads 64-bit integers while a stored setting has 32 bits, so 3000000000 is
    // refused here and not cut down later.
    if (auto* i = std::get_if<std::int64_t>(&*v);
        i && (*i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())) {
        fail("setting value " + std::to_string(*i) + " does not fit a stored int (32 bits)");
        return std::nullopt;
    }
    // Checks the magnitude only. A double within the range of float may still lose digits when it
    // is stored as one.
    if (auto* d = std::get_if<double>(&*v); d && std::fabs(*d) > std::numeric_limits<float>::max()) {
        fail("setting value " + formatFloat(*d) + " does not fit a stored float");
        return std::nullopt;
    }
    return script::SettingsSet{*key, std::move(*v)};
}

std::optional<ScriptAction> LineParser::expectCommand() {
    auto c = condition();
    if (!c) return std::nullopt;
    return script::Expect{std::move(*c)};
}

// Dispatches on the first word and afterwards applies the checks that hold for all commands: no
// error recorded and no tokens left over. The branches can therefore leave result empty on failure
// and need not check for the end of the line.
std::optional<ScriptAction> LineParser::command() {
    const Token& first = tokens_[pos_];
    if (first.quoted) {
        fail("expected a command, got " + shown(first));
        return std::nullopt;
    }
    const std::string name = first.text;
    ++pos_;
    std::optional<ScriptAction> result;
    if (name == "wait") {
        result = waitCommand();
    } else if (name == "load") {
        if (auto scene = nonEmptyString("a scene name")) result = script::Load{*scene};
    } else if (name == "restart") {
        result = script::Restart{};
    } else if (name == "tap") {
        if (auto at = aim()) result = script::Tap{std::move(*at)};
    } else if (name == "hold") {
        if (auto at = aim())
            if (auto seconds = duration("a hold duration")) result = script::Hold{std::move(*at), *seconds};
    } else if (name == "drag") {
        result = dragCommand();
    } else if (name == "touch") {
        // Each step runs only if the one before it succeeded, and the first failure has set the
        // error. The phase index is cast to TouchAction, so the words must stay in that enum's
        // order.
        if (auto phase = choice({"down", "move", "up", "cancel"}, "'touch'"))
            if (auto id = integer("a touch id", 0, ScriptLimits::maxTouchId))
                if (auto at = point("the position"))
                    result = script::Touch{static_cast<TouchAction>(*phase), static_cast<int>(*id), *at};
    } else if (name == "mouse") {
        if (auto what = choice({"move", "down", "up"}, "'mouse'")) {
            if (*what == 0) {
                if (auto at = point("the position")) result = script::MouseMove{*at};
            } else if (auto button = choice({"left", "right", "middle"}, "'mouse down/up'")) {
                if (auto at = point("the position"))
                    result = script::MouseButtonEvent{*what == 1, static_cast<MouseButton>(*button), *at};
            }
        }
    } else if (name == "key") {
        if (auto action = choice({"down", "up", "tap"}, "'key'")) {
            const Token* t = peek();
            // A key name may be bare or quoted, which is why this doesn't use string(). The quotes
            // are needed for names that contain blanks or start with '#'.
            if (!t || !t->suffix.empty() || t->text.empty())
                fail("expected a key name, got " + got());
            else {
                ++pos_;
                result = script::Key{static_cast<KeyAction>(*action), t->text};
            }
        }
    } else if (name == "call") {
        result = callCommand();
    } else if (name == "set") {
        if (auto ref = memberRef("a member")) {
            script::Set set{std::move(*ref), {}};
            // A failed value() doesn't move the position, so the test of error_ is what ends the
            // loop on bad input.
            while (!atEnd() && error_.empty()) {
                if (set.values.size() == ScriptLimits::maxValues) {
                    fail("too many values (at most " + std::to_string(ScriptLimits::maxValues) + ")");
                } else if (auto v = value()) {
                    set.values.push_back(std::move(*v));
                }
            }
            // If a value was malformed, this call changes nothing, because fail() keeps the
            // earlier and more exact message.
            if (set.values.empty()) fail("'set' expects a value after the member");
            if (error_.empty()) result = std::move(set);
        }
    } else if (name == "get") {
        if (auto ref = memberRef("a member")) result = script::Get{std::move(*ref)};
    } else if (name == "settings") {
        result = settingsCommand();
    } else if (name == "ads") {
        if (auto mode = choice({"fill", "nofill", "off"}, "'ads'")) result = script::Ads{static_cast<AdFill>(*mode)};
    } else if (name == "pause" || name == "focus") {
        if (auto on = choice({"on", "off"}, name == "pause" ? "'pause'" : "'focus'")) {
            if (name == "pause") result = script::Pause{*on == 0};
            else result = script::Focus{*on == 0};
        }
    } else if (name == "expect") {
        result = expectCommand();
    } else if (name == "screenshot") {
        if (auto file = nonEmptyString("a file name")) result = script::Screenshot{*file};
    } else if (name == "quit") {
        result = script::Quit{};
    } else {
        fail("unknown command " + shown(name));
        return std::nullopt;
    }
    // The error is tested as well as the result, so an action is never returned from a line that
    // recorded a failure.
    if (!result || !error_.empty()) return std::nullopt;
    // Catches extra words after a complete command, such as "restart now".
    if (!atEnd()) {
        fail("unexpected " + got() + " after the command");
        return std::nullopt;
    }
    return result;
}

const char* opText(CompareOp op) {
    switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
    }
    return "==";
}

// Always written in seconds, so a duration read as 250ms comes back as 0.25s.
std::string durationText(double seconds) { return formatDouble(seconds) + "s"; }

// Uses formatDouble and not formatFloat, since number() takes whole numbers too and 100 reads
// better than 100.0.
std::string pointText(const ScreenPoint& p) { return formatDouble(p.x) + " " + formatDouble(p.y); }

std::string aimText(const ScriptAim& aim) {
    if (aim.point) return pointText(*aim.point);
    std::string text = quoteScriptString(aim.path);
    if (!aim.camera.empty()) text += " via " + quoteScriptString(aim.camera);
    return text;
}

std::string valuesText(const std::vector<ScriptValue>& values) {
    std::string text;
    for (auto& v : values) {
        text += ' ';
        text += toText(v);
    }
    return text;
}

// Writes a condition in the form condition() reads. The result has one normal form: "not ad" is
// written as "no ad", and timescale is written with its operator even if the script left it out.
std::string conditionText(const ScriptCondition& c) {
    using Kind = ScriptCondition::Kind;
    std::string text = c.negated ? (c.kind == Kind::Ad ? "no " : "not ") : "";
    auto tolerance = [&] { return c.tolerance ? " ~ " + formatFloat(*c.tolerance) : std::string(); };
    switch (c.kind) {
    case Kind::Scene: return text + "scene " + quoteScriptString(c.text);
    case Kind::TimeScale:
        return text + "timescale " + opText(c.op) + valuesText(c.values) + tolerance();
    case Kind::Setting:
        return text + "setting " + quoteScriptString(c.text) + " " + opText(c.op) + valuesText(c.values) +
               tolerance();
    case Kind::SettingAbsent: return text + "setting " + quoteScriptString(c.text) + " absent";
    case Kind::Member: return text + toText(c.member) + " " + opText(c.op) + valuesText(c.values) + tolerance();
    case Kind::LogContains: return text + "log contains " + quoteScriptString(c.text);
    case Kind::Ad: return text + "ad " + c.text + (c.placement ? " " + std::to_string(*c.placement) : "");
    case Kind::Sound: return text + "sound " + quoteScriptString(c.text);
    case Kind::Notification: return text + "notification " + quoteScriptString(c.text);
    case Kind::Analytics: return text + "analytics " + quoteScriptString(c.text);
    case Kind::Opened: return text + "opened " + quoteScriptString(c.text);
    }
    return text;
}

// Leaves a key name bare where the tokenizer would read it back as one unquoted token, and quotes
// it otherwise. A '#' matters in first place only, because further inside a word it doesn't begin
// a comment.
std::string keyNameText(const std::string& name) {
    bool plain = !name.empty() && name[0] != '"' && name[0] != '#';
    for (unsigned char ch : name)
        if (ch == ' ' || ch == '\t' || ch == '"' || isControl(ch)) plain = false;
    return plain ? name : quoteScriptString(name);
}

// Joins several lambdas into one object with all their call operators, so std::visit picks the
// lambda that matches the type held.
template <class... F> struct Overload : F... {
    using F::operator()...;
};
template <class... F> Overload(F...) -> Overload<F...>;

} // namespace

// The counterpart of the string part of tokenize. Control characters without a short escape become
// \xHH, so 0x1B is written as \x1b. Bytes from 0x80 up pass through unchanged, which keeps UTF-8
// text readable.
std::string quoteScriptString(std::string_view text) {
    std::string out = "\"";
    static const char* hex = "0123456789abcdef";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (isControl(c)) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Keeps the type visible in the text: a double always has a point or an exponent, and a string
// always has quotes, so value() reads back the same kind.
std::string toText(const ScriptValue& value) {
    return std::visit(Overload{[](bool b) { return std::string(b ? "true" : "false"); },
                               [](std::int64_t i) { return std::to_string(i); },
                               [](double d) { return formatFloat(d); },
                               [](const std::string& s) { return quoteScriptString(s); }},
                      value);
}

// A target without a path is a bare type name. With both parts, path and type share one pair of
// quotes, as in "Canvas/Play:Button", which is the form memberRef splits again.
std::string toText(const ScriptTarget& target) {
    if (target.path.empty()) return target.type;
    return quoteScriptString(target.type.empty() ? target.path : target.path + ":" + target.type);
}

std::string toText(const MemberRef& member) {
    std::string text = toText(member.target);
    for (auto& step : member.steps) {
        if (step.index >= 0) {
            text += '[';
            text += std::to_string(step.index);
            text += ']';
        } else {
            text += '.';
            text += step.name;
        }
    }
    return text;
}

// There is no catch-all lambda here, so a new action type won't compile until it has its text. The
// word tables are indexed by enum value and must keep the same order as the enums and the choice()
// lists in command().
std::string toText(const ScriptAction& action) {
    using namespace script;
    return std::visit(
        Overload{
            [](const Wait& w) { return std::string("wait ") + (w.real ? "real " : "") + durationText(w.seconds); },
            [](const WaitFrames& w) { return "wait " + std::to_string(w.frames) + " frames"; },
            [](const WaitUntil& w) {
                return "wait until " + conditionText(w.condition) + " within " + (w.real ? "real " : "") +
                       durationText(w.seconds);
            },
            [](const Load& l) { return "load " + quoteScriptString(l.scene); },
            [](const Restart&) { return std::string("restart"); },
            [](const Tap& t) { return "tap " + aimText(t.at); },
            [](const Hold& h) { return "hold " + aimText(h.at) + " " + durationText(h.seconds); },
            [](const Drag& d) {
                return "drag " + aimText(d.from) + (d.relative ? " by " : " to ") + pointText(d.to) + " in " +
                       durationText(d.seconds);
            },
            [](const Touch& t) {
                static const char* phases[] = {"down", "move", "up", "cancel"};
                return std::string("touch ") + phases[static_cast<int>(t.phase)] + " " + std::to_string(t.id) +
                       " " + pointText(t.at);
            },
            [](const MouseMove& m) { return "mouse move " + pointText(m.at); },
            [](const MouseButtonEvent& m) {
                static const char* buttons[] = {"left", "right", "middle"};
                return std::string("mouse ") + (m.down ? "down " : "up ") + buttons[static_cast<int>(m.button)] +
                       " " + pointText(m.at);
            },
            [](const Key& k) {
                static const char* actions[] = {"down", "up", "tap"};
                return std::string("key ") + actions[static_cast<int>(k.action)] + " " + keyNameText(k.name);
            },
            [](const Call& c) { return "call " + toText(MemberRef{c.target, {{c.method, -1}}}) + valuesText(c.args); },
            [](const Set& s) { return "set " + toText(s.member) + valuesText(s.values); },
            [](const Get& g) { return "get " + toText(g.member); },
            [](const SettingsSet& s) { return "settings set " + quoteScriptString(s.key) + " " + toText(s.value); },
            [](const SettingsDelete& s) { return "settings delete " + quoteScriptString(s.key); },
            [](const SettingsClear&) { return std::string("settings clear"); },
            [](const Ads& a) {
                static const char* modes[] = {"fill", "nofill", "off"};
                return std::string("ads ") + modes[static_cast<int>(a.mode)];
            },
            [](const Pause& p) { return std::string("pause ") + (p.on ? "on" : "off"); },
            [](const Focus& f) { return std::string("focus ") + (f.on ? "on" : "off"); },
            [](const Expect& e) { return "expect " + conditionText(e.condition); },
            [](const Screenshot& s) { return "screenshot " + quoteScriptString(s.file); },
            [](const Quit&) { return std::string("quit"); },
        },
        action);
}

// Tells parseScript which commands end the prelude. The last lambda takes every other type, so a
// new action that advances time must be listed here by hand; the compiler won't point it out.
bool advancesTime(const ScriptAction& action) {
    using namespace script;
    return std::visit(Overload{[](const Wait&) { return true; }, [](const WaitFrames&) { return true; },
                               [](const WaitUntil&) { return true; }, [](const Load&) { return true; },
                               [](const Restart&) { return true; }, [](const Tap&) { return true; },
                               [](const Hold&) { return true; }, [](const Drag&) { return true; },
                               [](const Touch&) { return true; }, [](const MouseMove&) { return true; },
                               [](const MouseButtonEvent&) { return true; }, [](const Key&) { return true; },
                               [](const auto&) { return false; }},
                      action);
}

// Commands from good lines are returned even if other lines failed, so a caller must look at
// errors before it runs the script.
ScriptResult parseScript(std::string_view fileName, std::string_view text) {
    ScriptResult result;
    result.script.file = std::string(fileName);
    const std::string file = Log::oneLine(fileName);
    // Once maxErrors messages are stored, the next one is replaced by a single closing note. That
    // makes the list one longer than the limit, neither test holds any more, and later errors are
    // dropped.
    auto report = [&](int line, const std::string& message) {
        if (result.errors.size() < ScriptLimits::maxErrors)
            result.errors.push_back(file + ":" + std::to_string(line) + ": " + Log::oneLine(message));
        else if (result.errors.size() == ScriptLimits::maxErrors)
            result.errors.push_back(file + ": too many errors, stopped reporting");
    };
    if (text.size() > ScriptLimits::maxFileBytes) {
        result.errors.push_back(file + ": script larger than " + std::to_string(ScriptLimits::maxFileBytes >> 20) +
                                " MiB");
        return result;
    }
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first word and make
    // that command unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNo;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moves on before any of the "continue" statements below can run. After a last line
        // without a line feed, start is one past the size, which ends the loop.
        start = end + 1;
        // Accepts CRLF files by removing one carriage return. It comes before the length check, so
        // the line ending doesn't count toward the limit.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > ScriptLimits::maxLineBytes) {
            report(lineNo, "line longer than " + std::to_string(ScriptLimits::maxLineBytes) + " bytes");
            continue;
        }
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(line, tokens, error)) {
            report(lineNo, error);
            continue;
        }
        if (tokens.empty()) continue;
        LineParser parser(std::move(tokens));
        auto action = parser.command();
        if (!action) {
            report(lineNo, parser.error().empty() ? "malformed command" : parser.error());
            continue;
        }
        // The prelude flag is a placeholder here and gets its value in the pass below.
        result.script.commands.push_back({std::move(*action), lineNo, false});
    }
    // For the commands settings set, load, set, restart, set, the flags are true, false, false,
    // false, true. The load ends the first prelude, and the restart is not part of one itself but
    // opens a new one for what follows.
    bool prelude = true;
    for (auto& command : result.script.commands) {
        bool advances = advancesTime(command.action);
        command.prelude = prelude && !advances;
        if (advances) prelude = false;
        // A restart begins a fresh process state, so what follows it sets that state up again.
        if (std::holds_alternative<script::Restart>(command.action)) prelude = true;
    }
    return result;
}

// Reads the file in binary mode, so line endings reach parseScript unchanged. Each failure in
// reading returns a single error and no commands.
ScriptResult loadScript(const std::string& path) {
    ScriptResult result;
    result.script.file = path;
    std::error_code ec;
    // Tested separately because on some platforms a directory can be opened like a file and fails
    // only when it is read, which would give a less helpful message.
    if (std::filesystem::is_directory(path, ec)) {
        result.errors.push_back(Log::oneLine(path) + ": cannot read the script: it is a directory");
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.errors.push_back(Log::oneLine(path) + ": cannot read the script: " + std::strerror(errno));
        return result;
    }
    std::string text;
    char buffer[1 << 16];
    // The last chunk is usually shorter than the buffer, which makes read() report failure
    // although bytes arrived. The gcount() test keeps those bytes, and the next round reads none
    // and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after every chunk and not just at the end, so an oversized or endless input
        // stops at most one buffer past the limit and doesn't fill the memory.
        if (text.size() > ScriptLimits::maxFileBytes) {
            result.errors.push_back(Log::oneLine(path) + ": script larger than " +
                                    std::to_string(ScriptLimits::maxFileBytes >> 20) + " MiB");
            return result;
        }
    }
    // Reaching the end of the file sets the eof and fail bits but not the bad bit, so this singles
    // out a real read error.
    if (in.bad()) {
        result.errors.push_back(Log::oneLine(path) + ": cannot read the script");
        return result;
    }
    return parseScript(path, text);
}

} // namespace engine
