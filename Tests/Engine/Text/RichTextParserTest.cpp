/*
 * Feeds marked-up text to RichTextParser and checks the runs that come back, each holding text or
 * a sprite with its style. Describe turns a run into a short string and Parsed does so for a whole
 * text, so the main table can list inputs beside readable results. The remaining tests look at a
 * sprite's style fields and at the plain text form directly.
 */
#include <gtest/gtest.h>

#include "Engine/Text/RichTextParser.h"

using engine::Color;
using engine::RichTextParser;
using engine::RichTextRun;
using Kind = engine::RichTextRun::Kind;

namespace {

// One run written compactly: its text (sprites as "[N]" or "[name]") and the
// style fields a case looks at.
std::string Describe(const RichTextRun& run) {
    // Style marks are appended in a fixed order, and fields at their default add nothing, so
    // expected strings must follow this same order. A sprite without a name is written by its
    // index.
    std::string out;
    if (run.kind == Kind::Sprite) {
        out = "[" + (run.spriteName.empty() ? std::to_string(run.spriteIndex) : run.spriteName) + "]";
    } else {
        out = run.text;
    }
    const auto& s = run.style;
    if (s.bold) out += "|b";
    if (s.italic) out += "|i";
    if (s.strikethrough) out += "|s";
    if (s.underline) out += "|u";
    // Alpha is the low byte of the packed colour, so shifting by 8 leaves the 24 bits of red,
    // green and blue. Half-transparent red, 0xff000080, becomes "|#16711680/128".
    if (s.color) out += "|#" + std::to_string(s.color->ToRgba32() >> 8) + "/" + std::to_string(s.color->ToRgba32() & 0xff);
    // Adding 0.5 before the cast rounds to the nearest byte, so float error cannot turn 128 into
    // 127.
    if (s.alpha != 1) out += "|a" + std::to_string(static_cast<int>(s.alpha * 255 + 0.5f));
    if (s.size) out += "|px" + std::to_string(static_cast<int>(*s.size));
    if (s.sizePercent != 100) out += "|%" + std::to_string(static_cast<int>(s.sizePercent));
    return out;
}

std::vector<std::string> Parsed(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& run : RichTextParser::Parse(text)) out.push_back(Describe(run));
    return out;
}

constexpr std::uint32_t Red = 0xff0000;

}  // namespace

TEST(RichTextParserTest, TagsTheGameUses) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    // Describe prints colours in decimal, so the expected text is built from the constant in the
    // same way.
    const std::string red = "|#" + std::to_string(Red) + "/255";
    // Nesting matters here: in the doubled bold case the inner closing tag leaves bold on, and
    // since x and y then share a style they must come back as one run, "xy|b". Closing an inner
    // colour brings back the outer one.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"<sprite=0> 120", {"[0]", " 120"}},
        {"<sprite index=2> Prepare", {"[2]", " Prepare"}},
        {"<sprite name=\"tea_cup\">x", {"[tea_cup]", "x"}},
        {"<sprite name=coin>", {"[coin]"}},
        {"a<b>b</b>c", {"a", "b|b", "c"}},
        {"<i>x</i><s>y</s><u>z</u>", {"x|i", "y|s", "z|u"}},
        {"<b><b>x</b>y</b>z", {"xy|b", "z"}},
        {"<color=#FF0000>r</color>", {"r" + red}},
        {"<COLOR=#ff000080>r", {"r|#" + std::to_string(Red) + "/128"}},
        {"<color=red>r", {"r" + red}},
        {"<color=\"red\">r", {"r" + red}},
        {"<#f00>r", {"r" + red}},
        {"<color=red>a<color=#0000FF>b</color>c</color>d",
         {"a" + red, "b|#255/255", "c" + red, "d"}},
        {"<alpha=#80>half</alpha>full", {"half|a128", "full"}},
        {"<size=20>a</size><size=150%>b", {"a|px20", "b|%150"}},
        {"<size=10px>a", {"a|px10"}},
        {"line<br>next", {"line\nnext"}},
        {"<noparse><b>x</b></noparse>", {"<b>x</b>"}},
        // Not ours, or malformed: kept as text, style untouched.
        {"<wave>hi</wave>", {"<wave>hi</wave>"}},
        {"<color=#12345>x", {"<color=#12345>x"}},
        {"<color=nocolour>x", {"<color=nocolour>x"}},
        {"<sprite=x>", {"<sprite=x>"}},
        {"<sprite=-1>", {"<sprite=-1>"}},
        {"<sprite>", {"<sprite>"}},
        {"<size=-3>a", {"<size=-3>a"}},
        {"<alpha=#GG>a", {"<alpha=#GG>a"}},
        {"<b=1>a", {"<b=1>a"}},
        {"a < b > c", {"a < b > c"}},
        {"1 < 2", {"1 < 2"}},
        {"<<b>x", {"<", "x|b"}},
        {"<sprite name=\"open>", {"<sprite name=\"open>"}},
        {"</b>stray</color>", {"stray"}},
        {"(circ)Hi", {"(circ)Hi"}},
    };
    for (const Case& c : cases) {
        // Comparing the whole list also catches an extra empty run or text split in the wrong
        // place.
        EXPECT_EQ(Parsed(c.text), c.runs) << "text: " << c.text;
    }
}

TEST(RichTextParserTest, SpritesKeepTheSurroundingStyle) {
    auto runs = RichTextParser::Parse("<alpha=#40><size=50%><sprite=3>");
    // The two style tags produce no runs of their own, so the sprite is the only one.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, Kind::Sprite);
    EXPECT_NEAR(runs[0].style.alpha, 0x40 / 255.0f, 1e-4);
    // With the size at 50%, a base of 40 resolves to 20.
    EXPECT_FLOAT_EQ(runs[0].style.ResolveSize(40), 20);
}

TEST(RichTextParserTest, PlainTextDropsTagsAndMarksSprites) {
    // The sprite leaves a single three-byte UTF-8 character in its place, so its position in the
    // text is kept, while the bold tags vanish.
    EXPECT_EQ(RichTextParser::PlainText("<b>Hi</b> <sprite=1>!"), "Hi \xEF\xBF\xBC!");
}
