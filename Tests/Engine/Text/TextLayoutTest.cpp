/*
 * Lays out RichText objects with real fonts and checks line breaks, alignment, overflow, linking
 * and per-character state. A test sets language, size, box and text, then reads the result through
 * Layout, Character or CharacterCount, or calls Refresh where a linked text or a change event must
 * be up to date. Character indices count clusters and sprites after the tags are taken out, and
 * they are the common key between lines, overflow positions and animation state. Tests that
 * measure text are skipped when the fonts are missing.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Text/RichText.h"
#include "Engine/Text/Utf8.h"
#include "Tests/Engine/Text/TextFixtures.h"
#include "Tests/Support/TestEngine.h"

using namespace engine;

namespace {

const char* Paragraph =
    "The kettle sings while the village wakes. Mira sets out cups, counts the leaves and waits for the first "
    "customer of the day.";

std::string LineText(RichText& text, const TextLine& line) {
    std::string out;
    // The end index is one past the last character, so a forced newline at the end of a line is
    // part of the result.
    for (int i = line.first; i < line.end; ++i) out += text.Character(i)->text;
    return out;
}

// The visible characters of a text, in order.
std::vector<int> LaidOut(RichText& text) {
    // Indices refer to the whole text, so the lists of linked texts can be compared with one
    // another.
    std::vector<int> out;
    for (int i = 0; i < text.CharacterCount(); ++i) {
        if (text.Character(i)->HasInk()) out.push_back(i);
    }
    return out;
}

}  // namespace

TEST(TextLayoutTest, ClustersKeepConjunctsAndMarksWithTheirBase) {
    struct Case {
        const char* text;
        std::size_t clusters;
    };
    for (const Case& c : {Case{"abc", 3}, Case{"e\xCC\x81t\xC3\xA9", 3},   // e + combining acute, t, é
                          Case{"क्षत्रिय", 3},                                 // क्ष, त्रि, य
                          Case{"स्त्री", 1}, Case{"কি ক্ষমা", 4},              // কি, space, ক্ষ, মা
                          Case{"茶时间", 3}, Case{"a\nb", 3}, Case{"\xFF\xFEok", 4}}) {
        // The last case starts with two bytes that are not valid UTF-8; each counts as a cluster
        // of its own, which with "o" and "k" makes four.
        EXPECT_EQ(Utf8::Clusters(c.text).size(), c.clusters) << c.text;
    }
}

TEST(TextLayoutTest, ShapesIndicConjunctsThroughTheirScript) {
    REQUIRE_FONTS();
    // Shaped for its script, a conjunct is one narrow glyph (about 0.3-0.45 of
    // its parts); shaped as the wrong script or glyph by glyph it keeps a
    // visible virama (0.6 and more).
    struct Case {
        const char* language;
        const char* conjunct;
        std::vector<const char*> parts;
    };
    for (const Case& c : {Case{"hi", "क्ष", {"क", "्", "ष"}}, Case{"hi", "स्त्री", {"स", "्", "त", "्", "र", "ी"}},
                          Case{"bn", "ক্ষ", {"ক", "্", "ষ"}}}) {
        Font* font = FontSet::Shared()->Get(c.language, 24);
        ASSERT_NE(font, nullptr);
        int separate = 0;
        for (const char* part : c.parts) separate += font->Measure(part);
        // The limit of 0.55 lies between the two ranges named above, so a visible virama fails and
        // a true conjunct passes.
        EXPECT_LT(font->Measure(c.conjunct), separate * 0.55) << c.conjunct;
    }
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
    REQUIRE_FONTS();
    RichText text;
    text.SetFontSize(20);
    text.SetBoxSize(220, 0);
    text.SetText(Paragraph);
    const TextLayout& layout = text.Layout();
    ASSERT_GE(layout.Lines().size(), 4u);
    float previousTop = -1;
    for (const TextLine& line : layout.Lines()) {
        // One pixel more than the box width of 220 is tolerated.
        EXPECT_LE(line.width, 221) << LineText(text, line);
        EXPECT_GT(line.top, previousTop);
        previousTop = line.top;
        // Lines start on a word, and the character before a line start is a space.
        EXPECT_FALSE(text.Character(line.first)->isWhitespace) << LineText(text, line);
        // The first line has no character before it to look at.
        if (line.first > 0) {
            EXPECT_TRUE(text.Character(line.first - 1)->isWhitespace) << LineText(text, line);
        }
    }
    EXPECT_FALSE(layout.Overflowed());
    // The paragraph has 124 characters, 22 of them spaces, so 102 must have ink. The counted range
    // leaves out the last character, a full stop.
    EXPECT_EQ(LaidOut(text).size(), std::string(Paragraph).size() - std::count(Paragraph, Paragraph + 123, ' '));

    // Without wrapping it is one line, wider than the box.
    text.SetWordWrap(false);
    // Changing the wrap setting must lead to a new layout on the next Layout call, without the
    // text being set again.
    EXPECT_EQ(text.Layout().Lines().size(), 1u);
    EXPECT_GT(text.Layout().Lines()[0].width, 220);
}

TEST(TextLayoutTest, BreaksChineseBetweenCharactersButNotBeforeClosingPunctuation) {
    REQUIRE_FONTS();
    RichText text;
    text.SetLanguage("zh-Hans");
    text.SetFontSize(20);
    // An ideograph is as wide as the font size, so five take 100 px; the 2 px to spare are too few
    // for a sixth.
    text.SetBoxSize(20 * 5 + 2, 0);  // five ideographs a line
    text.SetText("下午茶时间到了，欢迎光临我们的小店。请坐");
    const auto& lines = text.Layout().Lines();
    // Twenty characters at five a line fill four lines; moving a character down to keep
    // punctuation off a line start can only add to that.
    ASSERT_GE(lines.size(), 4u);
    for (const TextLine& line : lines) {
        // The bound allows one character more than the five that fit by width.
        EXPECT_LE(line.end - line.first, 6) << LineText(text, line);
        char32_t first = text.Character(line.first)->codepoint;
        EXPECT_NE(first, U'，');
        EXPECT_NE(first, U'。');
    }
}

TEST(TextLayoutTest, LongWordsBreakAndNewlinesForceLines) {
    REQUIRE_FONTS();
    RichText text;
    text.SetFontSize(20);
    // The word has no space to break at and is wider than 80 px, so it has to be split between
    // letters.
    text.SetBoxSize(80, 0);
    text.SetText("Supercalifragilistic");
    EXPECT_GE(text.Layout().Lines().size(), 3u);
    for (const TextLine& line : text.Layout().Lines()) EXPECT_LE(line.width, 81);

    // With both box sizes 0 there is no width to wrap at, and lines end only where the text forces
    // it.
    text.SetBoxSize(0, 0);
    text.SetText("one\ntwo<br>three\n\nfive");
    std::vector<std::string> lines;
    for (const TextLine& line : text.Layout().Lines()) lines.push_back(LineText(text, line));
    // A line keeps its newline as its last character, a br tag reads as a newline too, and the
    // blank line holds nothing but its own. The last line has none.
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "three\n", "\n", "five"}));
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    REQUIRE_FONTS();
    struct Case {
        TextAlignment horizontal;
        TextVerticalAlignment vertical;
        // The share of the free space that goes before the text: none for left or top, half for
        // the centre, all of it for right or bottom.
        float xFactor, yFactor;
    };
    const float width = 300, height = 200;
    for (const Case& c : {Case{TextAlignment::Left, TextVerticalAlignment::Top, 0, 0},
                          Case{TextAlignment::Center, TextVerticalAlignment::Middle, 0.5f, 0.5f},
                          Case{TextAlignment::Right, TextVerticalAlignment::Bottom, 1, 1}}) {
        RichText text;
        text.SetFontSize(20);
        text.SetBoxSize(width, height);
        text.SetAlignment(c.horizontal);
        text.SetVerticalAlignment(c.vertical);
        text.SetText("Short line\nA somewhat longer second line");
        const TextLayout& layout = text.Layout();
        ASSERT_EQ(layout.Lines().size(), 2u);
        for (const TextLine& line : layout.Lines()) {
            EXPECT_NEAR(line.x, (width - line.width) * c.xFactor, 0.01f);
            EXPECT_NEAR(text.Character(line.first)->x, line.x, 2.0f);
        }
        // The block of lines is aligned as a whole, so checking the first top is enough: content
        // 50 high in the box of 200 starts at 0, 75 or 150.
        EXPECT_NEAR(layout.Lines()[0].top, (height - layout.ContentHeight()) * c.yFactor, 0.01f);
    }
}

TEST(TextLayoutTest, OverflowModesDecideWhatIsShown) {
    REQUIRE_FONTS();
    struct Case {
        TextOverflowMode mode;
        // The first flag says that the layout reports no overflow, the second that an ellipsis is
        // placed.
        bool allLaidOut, ellipsis;
    };
    for (const Case& c : {Case{TextOverflowMode::Overflow, true, false}, Case{TextOverflowMode::Truncate, false, false},
                          Case{TextOverflowMode::Ellipsis, false, true}, Case{TextOverflowMode::Linked, false, false}}) {
        RichText text;
        text.SetFontSize(20);
        text.SetBoxSize(220, 60);  // two lines of a four-line paragraph
        text.SetOverflowMode(c.mode);
        text.SetText(Paragraph);
        const TextLayout& layout = text.Layout();
        // The modes share these assertions, so a failure has to name the mode it came from.
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(!layout.Overflowed(), c.allLaidOut);
        EXPECT_EQ(layout.Ellipsis().has_value(), c.ellipsis);
        // In this mode the lines run on past the box: the content is higher than 60 and there is
        // no cut to check.
        if (c.allLaidOut) {
            EXPECT_GT(layout.ContentHeight(), 60);
            continue;
        }
        EXPECT_EQ(layout.Lines().size(), 2u);
        // This index splits the text in two: characters before it are laid out, those from it on
        // are not. Whitespace is left out of the comparison.
        int overflow = layout.FirstOverflowCharacter();
        for (int i = 0; i < text.CharacterCount(); ++i) {
            if (!text.Character(i)->isWhitespace) {
                EXPECT_EQ(text.Character(i)->laidOut, i < overflow) << i;
            }
        }
        if (c.ellipsis) {
            // The ellipsis takes up room in the line, so its own width counts towards the box. The
            // last line may have to give up characters to make space for it.
            EXPECT_LE(layout.Ellipsis()->x + layout.Ellipsis()->font->Measure("…"), 221);
            // If the first character cut off is 50, the ellipsis follows character 49.
            EXPECT_EQ(layout.Ellipsis()->afterCharacter, overflow - 1);
        }
    }
}

TEST(TextLayoutTest, LinkedOverflowContinuesInTheNextText) {
    REQUIRE_FONTS();
    RichText first, second, third;
    // All three get the same box and font, so that the text flows on under equal conditions and
    // two lines fit in each.
    for (RichText* text : {&first, &second, &third}) {
        text->SetFontSize(20);
        text->SetBoxSize(220, 60);
        text->SetOverflowMode(TextOverflowMode::Linked);
    }
    first.SetLinkedText(&second);
    second.SetLinkedText(&third);
    first.SetText(Paragraph);
    // Refreshing the head of the chain passes the text on; the second and third are never given a
    // text by the test itself.
    first.Refresh();

    int split = first.FirstOverflowCharacter();
    ASSERT_LT(split, first.CharacterCount());
    EXPECT_EQ(second.Text(), first.Text());
    // The next text holds the full string and skips to the split instead of receiving the
    // remainder. Indices therefore mean the same character everywhere in the chain.
    EXPECT_EQ(second.FirstVisibleCharacter(), split);
    EXPECT_EQ(second.CharacterCount(), first.CharacterCount());
    EXPECT_FALSE(second.Character(split - 1)->laidOut);
    EXPECT_TRUE(second.Character(split)->laidOut);
    // The first character shown starts at the left edge of its new box, not where it would have
    // stood in the first one.
    EXPECT_NEAR(second.Character(split)->x, 0, 2);
    EXPECT_EQ(third.FirstVisibleCharacter(), second.FirstOverflowCharacter());

    // Every visible character is shown by exactly one of the three.
    std::set<int> shown;
    for (RichText* text : {&first, &second, &third}) {
        // The insert reports false for an index already in the set, which is how a character drawn
        // by two texts is caught.
        for (int i : LaidOut(*text)) EXPECT_TRUE(shown.insert(i).second) << "shown twice: " << i;
    }
    EXPECT_EQ(shown.size(), LaidOut(first).size() + LaidOut(second).size() + LaidOut(third).size());
    // Three boxes of two lines are enough for the paragraph, so nothing is left over at the end of
    // the chain.
    EXPECT_FALSE(third.Layout().Overflowed());

    // A new source text flows on at once; a short one leaves the link empty.
    first.SetText("Short.");
    first.Refresh();
    // A first visible index equal to the count, one past the last character, means that nothing is
    // left to show.
    EXPECT_EQ(second.FirstVisibleCharacter(), second.CharacterCount());
    EXPECT_TRUE(LaidOut(second).empty());

    // A loop of links is cut, not followed for ever.
    testing_support::LogCapture log;
    third.SetLinkedText(&first);
    // Three copies of the paragraph are too long for the three boxes together, so the last text
    // has overflow to hand on and the link back to the first is really used.
    first.SetText(std::string(Paragraph) + " " + Paragraph + " " + Paragraph);
    first.Refresh();
    // The refresh has to return with the first text settled, although the chain leads back to it.
    EXPECT_FALSE(first.NeedsLayout());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "loop"));
}

TEST(TextLayoutTest, PerCharacterStateForAnimation) {
    REQUIRE_FONTS();
    RichText text;
    text.SetFontSize(20);
    text.SetSpriteAsset(texttest::Icons());
    int changes = 0;
    RichText* changed = nullptr;
    // The event is shared by all RichText objects, so the handler notes which text raised it. The
    // subscription is declared after the locals it captures and is therefore destroyed before
    // them.
    auto subscription = RichText::TextChanged().Subscribe([&](RichText& t) {
        ++changes;
        changed = &t;
    });
    text.SetText("<color=#00FF00>Hi</color> <sprite=1><alpha=#80>!");
    // Tags take no index, while a sprite takes one like a letter.
    EXPECT_EQ(text.CharacterCount(), 5);  // H, i, space, sprite, !
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(changed, &text);

    EXPECT_EQ(text.CharacterColor(0), Color(0, 1, 0, 1));
    EXPECT_FALSE(text.IsSprite(0));
    EXPECT_TRUE(text.IsSprite(3));
    // The colour tag was closed before the sprite, which is back to the default white.
    EXPECT_EQ(text.CharacterColor(3), Color::White());
    // The tag's hexadecimal 80 is 128 of 255, an alpha of about 0.502.
    EXPECT_NEAR(text.CharacterAlpha(4), 128 / 255.0f, 1e-3);
    EXPECT_TRUE(text.Character(2)->isWhitespace);
    EXPECT_EQ(text.Character(5), nullptr);

    // Sprites are as tall as the font's ascent, in line with the letters.
    const TextCharacter* sprite = text.Character(3);
    EXPECT_FLOAT_EQ(sprite->height, static_cast<float>(text.Character(0)->font->Ascent()));
    EXPECT_FLOAT_EQ(sprite->width, sprite->height);
    // y is the top edge and grows downwards, so top plus height is the bottom, which stands on the
    // baseline.
    EXPECT_FLOAT_EQ(sprite->y + sprite->height, text.Character(0)->baseline);
    EXPECT_GT(sprite->x, text.Character(1)->x);

    // The version lets a user of the text see that something changed; it has to rise for colour,
    // alpha and offset changes as well.
    std::uint64_t version = text.Version();
    text.SetCharacterAlpha(0, 0);
    text.SetCharacterColor(1, Color(1, 0, 0, 0.5f));
    text.SetCharacterOffset(4, {3, -2, 0});
    text.SetCharacterAlpha(99, 1);  // outside: ignored
    text.ApplyCharacterChanges();
    EXPECT_GT(text.Version(), version);
    // Setting the alpha leaves the green from the tag alone, while setting a colour on character 1
    // replaces its alpha too.
    EXPECT_EQ(text.CharacterColor(0), Color(0, 1, 0, 0));
    EXPECT_EQ(text.CharacterColor(1), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(text.CharacterOffset(4), glm::vec3(3, -2, 0));

    // A new box keeps the animation state; new text starts it afresh.
    text.SetBoxSize(500, 0);
    text.Refresh();
    // The new layout raises the event a second time, even though the text is the same.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(text.CharacterAlpha(0), 0);
    text.SetText("Hello");
    EXPECT_EQ(text.CharacterColor(0), Color::White());
    // "Hello" has five characters too, so index 4 exists in both texts and would show an offset
    // carried over.
    EXPECT_EQ(text.CharacterOffset(4), glm::vec3(0));
    EXPECT_EQ(changes, 3);

    // The same text again is no change.
    text.SetText("Hello");
    text.Refresh();
    EXPECT_EQ(changes, 3);
}

TEST(TextLayoutTest, MissingSpritesAndGlyphsDoNotBreakLayout) {
    REQUIRE_FONTS();
    testing_support::LogCapture log;
    RichText text;
    text.SetFontSize(20);
    text.SetText("<sprite=7>a<sprite name=\"none\">b");  // no sprite asset at all
    // Sprites that cannot be found still take an index, with no width, so the letters after them
    // keep their positions.
    EXPECT_EQ(text.CharacterCount(), 4);
    EXPECT_EQ(text.Character(0)->width, 0);
    EXPECT_EQ(text.Character(0)->spriteIndex, -1);

    text.SetSpriteAsset(texttest::Icons());
    text.SetText("<sprite name=\"wide\"> <sprite=9>");
    // The icon is 16 by 8 in the atlas; it is scaled to the line's height and keeps its 2:1 shape.
    EXPECT_FLOAT_EQ(text.Character(0)->width, text.Character(0)->height * 2);
    EXPECT_EQ(text.Character(2)->spriteIndex, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sprite 9 is not in sprite asset icons"));
    // This one was logged by the first text, before there was a sprite asset; the capture covers
    // the whole test.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"none\""));

    // A face that cannot be opened falls back to the Latin one, logged.
    text.SetFontFace(FontFace{"/nonexistent/font.ttf", "", "Latn", "", 0});
    text.SetText("still shown");
    EXPECT_GT(text.Character(0)->width, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

TEST(TextLayoutTest, LatinInsideOtherScriptsFallsBackToTheLatinFace) {
    REQUIRE_FONTS();
    RichText text;
    text.SetLanguage("hi");
    text.SetFontSize(20);
    text.SetText("नमस्ते Mira 42");
    std::set<std::string> scripts;
    for (int i = 0; i < text.CharacterCount(); ++i) {
        const TextCharacter* c = text.Character(i);
        if (c->isWhitespace) continue;
        ASSERT_NE(c->font, nullptr);
        // Digits are not letters, so "42" is expected in the Devanagari face like the Hindi words,
        // and only "Mira" in the Latin one. The range check comes first because isalpha is defined
        // only for values that fit an unsigned char.
        bool latin = c->codepoint < 0x80 && std::isalpha(static_cast<int>(c->codepoint));
        EXPECT_EQ(c->font->Script(), latin ? "Latn" : "Deva") << c->text;
        EXPECT_GT(c->width, 0) << c->text;
    }
}
