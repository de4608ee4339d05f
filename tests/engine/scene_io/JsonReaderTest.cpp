/*
 * Tests engine::parseJson() and appendJsonString() with small documents written in the code. On
 * success the parser fills a tree of JsonNode values that know their source line; objects and
 * arrays both keep their children in items. On failure it returns false and sets an error of the
 * form name:line: message.
 */
#include "engine/scene_io/JsonReader.h"

#include <gtest/gtest.h>

using engine::JsonNode;

namespace {

TEST(JsonReader, EveryValueKeepsItsLine) {
    const std::string text = "{\n  \"a\": 1,\n  \"list\": [\n    true,\n    \"x\"\n  ],\n  \"n\": null\n}";
    JsonNode doc;
    std::string error;
    ASSERT_TRUE(engine::parseJson(text, "f.json", doc, error)) << error;
    EXPECT_EQ(doc.line, 1);
    EXPECT_EQ(doc.find("a")->line, 2);
    const JsonNode& list = *doc.find("list");
    EXPECT_EQ(list.line, 3);
    EXPECT_EQ(list.items[0].line, 4);
    EXPECT_EQ(list.items[1].line, 5);
    EXPECT_EQ(doc.find("n")->line, 7);
    EXPECT_EQ(doc.items[1].key, "list"); // members keep file order
}

TEST(JsonReader, ReadsNumbersStringsAndEscapes) {
    JsonNode doc;
    std::string error;
    ASSERT_TRUE(engine::parseJson(
        R"([-0, 12, 1.5e2, -9223372036854775808, 1e300, "a\"\\\/\n\u00e9\ud83d\ude00"])", "f", doc, error))
        << error;
    EXPECT_TRUE(doc.items[1].integral);
    EXPECT_EQ(doc.items[1].integer, 12);
    EXPECT_TRUE(doc.items[2].integral); // 150 has no fraction, whatever its spelling
    EXPECT_EQ(doc.items[2].integer, 150);
    // The lowest long long has no positive counterpart, so reading the digits as a positive long
    // long and negating them afterwards would overflow.
    EXPECT_EQ(doc.items[3].integer, std::numeric_limits<long long>::min());
    // 1e300 is a whole number but far beyond long long, so it is offered only as a double.
    EXPECT_FALSE(doc.items[4].integral);
    EXPECT_DOUBLE_EQ(doc.items[4].number, 1e300);
    EXPECT_EQ(doc.items[5].text, "a\"\\/\n\xc3\xa9\xf0\x9f\x98\x80");
}

TEST(JsonReader, MalformedDocumentsNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"", 1, "empty document"},
        {"{\n\"a\": 1,\n}", 3, "expected a quoted key"},
        {"[1,\n2,\n]", 3, "where a value should be"},
        {"{\"a\": 1\n\"b\": 2}", 2, "expected ',' or '}'"},
        {"{\"a\": 1,\n \"a\": 2}", 2, "duplicate key \"a\""},
        {"[\"abc\n\"]", 1, "line break inside"},
        {"[\"\\q\"]", 1, "unknown escape"},
        {"[\"\\ud800\"]", 1, "lone high surrogate"},
        {"[01]", 1, "cannot start with 0"},
        {"[1.]", 1, "digit after '.'"},
        {"[1e400]", 1, "out of range"},
        {"[tru]", 1, "unknown word"},
        {"// c\n{}", 1, "where a value should be"},
        {"{}\n\n{}", 3, "after the end"},
        {"[1,\n[2,\n", 3, "unexpected end"},
        {"\"abc", 1, "unterminated string"},
    };
    for (const Case& c : cases) {
        JsonNode doc;
        std::string error;
        EXPECT_FALSE(engine::parseJson(c.text, "bad.json", doc, error)) << c.text;
        // rfind() from position 0 can match only at the start, so the name and line must open the
        // message.
        EXPECT_EQ(error.rfind("bad.json:" + std::to_string(c.line) + ": ", 0), 0u)
            << c.text << " -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

// A parser that recursed without a limit would run out of stack on 100000 brackets. The limit must
// still let 150 levels through.
TEST(JsonReader, DeepNestingFailsInsteadOfOverflowing) {
    JsonNode doc;
    std::string error;
    EXPECT_FALSE(engine::parseJson(std::string(100000, '['), "deep.json", doc, error));
    EXPECT_NE(error.find("nesting deeper"), std::string::npos) << error;
    EXPECT_TRUE(engine::parseJson(std::string(150, '[') + std::string(150, ']'), "ok.json", doc, error));
}

TEST(JsonReader, WrittenStringsReadBack) {
    // Holds a tab, quotes, a backslash, a control character that JSON forbids unescaped, and a
    // two-byte UTF-8 letter. Comparing after reading back leaves the spelling of the escapes open.
    const std::string s = std::string("tab\there \"q\" back\\slash \x01 end") + "\xc3\xa9";
    std::string text;
    engine::appendJsonString(text, s);
    JsonNode doc;
    std::string error;
    ASSERT_TRUE(engine::parseJson(text, "f", doc, error)) << error;
    EXPECT_EQ(doc.text, s);
}

} // namespace
