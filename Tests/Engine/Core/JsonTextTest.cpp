/*
 * Feeds short and hostile texts to ParseJson and the two quoting helpers and checks what comes
 * back. Refused texts run through one table, so a new refusal needs only a new row. Each result
 * starts from a known value, which shows whether a failed parse touched its output.
 */
#include <gtest/gtest.h>

#include "Engine/Assets/JsonText.h"

namespace {

// Nested(2) gives "[[]]", so the depth is also the column of the last opening bracket.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// What the library lets through or throws out of range is refused like a
// syntax error: a positioned message, the output untouched, nothing thrown.
TEST(JsonTextTest, RefusesWhatTheLibraryWouldLetThroughWithItsPosition) {
    struct Case {
        std::string text;
        const char* position;
        const char* reason;
    };
    // The texts with a NUL carry an explicit length, since a plain literal would end at the NUL.
    // With 128 levels allowed, the 129th bracket is the first one refused, hence column 129.
    const Case cases[] = {
        {"1e9999", "line 1, column", "too large for a double"},
        {"{\n  \"x\": -1e9999\n}", "line 2, column", "too large for a double"},
        {std::string("123\0garbage", 11), "line 1, column 4", "NUL byte"},
        {std::string("{\"objects\": []}\n\0{{{", 20), "line 2, column 1", "NUL byte"},
        {"{\"a\": 1,\n \"b\": {\"c\": 2, \"c\": 3}}", "line 2, column", "\"c\" appears twice"},
        {Nested(100000), "line 1, column 129", "nest more than 128 deep"},
        {"{\"name\": \"" + std::string(100000, 'x'), "line 1, column", "last read"},
    };
    for (const auto& c : cases) {
        nlohmann::json out = "untouched";
        std::string error;
        EXPECT_FALSE(engine::ParseJson(c.text, "Scenes/Bad.scene", out, error)) << c.reason;
        EXPECT_EQ(out, "untouched") << c.reason;
        // Searching backwards from index 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind("Scenes/Bad.scene: " + std::string(c.position), 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_LT(error.size(), 200u) << c.reason;
    }
}

TEST(JsonTextTest, AcceptsWhatIsWithinTheRules) {
    // A repeated key is refused only within one object, so "a" may recur in nested or sibling
    // ones. A number too small for a double passes, unlike one too large, and the last text is the
    // largest unsigned 64-bit integer.
    const std::string texts[] = {Nested(engine::MaxJsonDepth), "{\"a\": {\"a\": 1}, \"b\": [{\"a\": 2}, {\"a\": 3}]}",
                                 "1e-9999", "-0.0", "18446744073709551615"};
    for (const auto& text : texts) {
        nlohmann::json out;
        std::string error;
        EXPECT_TRUE(engine::ParseJson(text, "x.json", out, error)) << text.substr(0, 40) << ": " << error;
    }
    nlohmann::json out;
    std::string error;
    ASSERT_TRUE(engine::ParseJson("{\"b\": [1, {\"c\": null}], \"a\": \"t\"}", "x.json", out, error));
    EXPECT_EQ(out, nlohmann::json::parse("{\"a\": \"t\", \"b\": [1, {\"c\": null}]}"));
}

TEST(JsonTextTest, QuotesAreCutToAFewDozenCharacters) {
    EXPECT_EQ(engine::QuoteText("Lamp"), "\"Lamp\"");
    EXPECT_EQ(engine::QuoteText(std::string(5000, 'x')), "\"" + std::string(40, 'x') + "\"...");
    // Written out in full this array would take 10001 characters.
    EXPECT_LT(engine::QuoteJson(nlohmann::json(std::vector<int>(5000, 7))).size(), 50u);
    EXPECT_EQ(engine::QuoteJson(nlohmann::json::array({1, 2})), "[1,2]");
}

}  // namespace
