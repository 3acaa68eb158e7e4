/*
 * Draws laid-out RichText into images and judges the result by counting pixels of a colour, or any
 * ink, inside rectangles. The rectangles come from the layout's own character and ellipsis
 * positions, so a test checks that drawing and layout agree. Render makes an image for the text,
 * while Draw writes into an existing one at a given offset. Counts are compared with loose limits
 * instead of exact pictures, because glyph edges are blended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Engine/Rendering/PngCodec.h"
#include "Engine/Text/TextRasterizer.h"
#include "Tests/Engine/Text/TextFixtures.h"
#include "Tests/Support/TestEngine.h"

using namespace engine;

namespace {

PixelRect Box(const TextCharacter& c) {
    // Positions are rounded down and sizes up: x 3.6 with width 10.2 becomes x 3 with width 11.
    return {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
            static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
}

// Ink of one colour: opaque enough, and near the wanted channels.
int CountColour(const Image& image, const PixelRect& rect, Pixel wanted) {
    int count = 0;
    // Clipping to the image keeps the pixel reads in range for characters that stick out.
    PixelRect clip = rect.Intersect(image.Bounds());
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        for (int x = clip.x; x < clip.x + clip.width; ++x) {
            Pixel p = image.GetPixel(x, y);
            // Each channel may be off by up to 39, so 60 matches a wanted 26 but 66 does not.
            // Faint edge pixels fail the alpha test.
            if (p.a > 200 && std::abs(p.r - wanted.r) < 40 && std::abs(p.g - wanted.g) < 40 &&
                std::abs(p.b - wanted.b) < 40) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

TEST(TextRasterizerTest, DrawsALineInEachLanguage) {
    REQUIRE_FONTS();
    const int rowHeight = 48, width = 520;
    // Eight samples at 48 rows each give a sheet 384 high, with one band per language.
    Image sheet(width, rowHeight * static_cast<int>(std::size(texttest::Samples)), Pixel{255, 255, 255, 255});
    int row = 0;
    for (const auto& sample : texttest::Samples) {
        RichText text;
        text.SetLanguage(sample.language);
        text.SetFontSize(28);
        text.SetColor(Color(0.1f, 0.1f, 0.3f));
        text.SetBoxSize(static_cast<float>(width), static_cast<float>(rowHeight));
        text.SetVerticalAlignment(TextVerticalAlignment::Middle);
        text.SetText(sample.text);
        // A wrapped text would no longer sit in the middle of its own band, so the test stops here
        // instead of counting misplaced ink.
        ASSERT_EQ(text.Layout().Lines().size(), 1u) << sample.language;
        TextRasterizer::Draw(text, sheet, 8, row * rowHeight);
        ++row;
    }
    testing_support::TempFolder folder;
    auto path = folder.File("languages.png");
    ASSERT_TRUE(PngCodec::Save(sheet, path));
    // For a person to look at the shaping: TEATIME_TEST_OUTPUT=<folder> keeps a copy.
    if (const char* keep = std::getenv("TEATIME_TEST_OUTPUT"); keep && *keep) {
        // An empty variable counts as not set.
        PngCodec::Save(sheet, (std::filesystem::path(keep) / "languages.png").string());
    }

    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto saved = PngCodec::Decode(bytes);
    ASSERT_TRUE(saved) << saved.error;
    // By now row holds the number of samples drawn. Counting is done on the decoded file, so
    // saving and loading are checked along with the drawing.
    for (int i = 0; i < row; ++i) {
        PixelRect band{0, i * rowHeight, width, rowHeight};
        // The text colour of 0.1, 0.1, 0.3 times 255 gives 25.5, 25.5, 76.5, rounded here to 26,
        // 26, 77.
        int ink = CountColour(*saved.image, band, Pixel{26, 26, 77, 255});
        EXPECT_GT(ink, 600) << texttest::Samples[i].language;
        // Nothing spills over into the margin rows between lines.
        EXPECT_EQ(CountColour(*saved.image, {0, i * rowHeight, width, 2}, Pixel{26, 26, 77, 255}), 0)
            << texttest::Samples[i].language;
    }
}

TEST(TextRasterizerTest, EachCharacterTakesItsOwnColourAlphaAndOffset) {
    REQUIRE_FONTS();
    RichText text;
    text.SetFontSize(40);
    text.SetText("<color=#FF0000>H</color>M");
    Image before = TextRasterizer::Render(text);
    // The boxes are copied once and used for the later images too, since the changes below touch
    // colour, alpha and offset but not the layout.
    PixelRect h = Box(*text.Character(0)), m = Box(*text.Character(1));
    EXPECT_GT(CountColour(before, h, {255, 0, 0, 255}), 50);
    EXPECT_GT(CountColour(before, m, {255, 255, 255, 255}), 50);
    // The colour tag must end with its letter: no red in the box of the M.
    EXPECT_EQ(CountColour(before, m, {255, 0, 0, 255}), 0);

    text.SetCharacterAlpha(0, 0);
    text.SetCharacterColor(1, Color(0, 0, 1, 1));
    Image recoloured = TextRasterizer::Render(text);
    EXPECT_EQ(recoloured.CountInk(h, 40), 0);
    EXPECT_GT(CountColour(recoloured, m, {0, 0, 255, 255}), 50);

    // An offset moves the character's ink, not its neighbour's.
    text.SetCharacterAlpha(0, 1);
    text.SetCharacterOffset(1, {0, 30, 0});
    // Forty more rows make room for the letter that moves down by 30.
    Image moved(before.Width(), before.Height() + 40);
    TextRasterizer::Draw(text, moved, 0, 0);
    // Raising the alpha again brings the H back in red, so hiding it did not lose its colour.
    EXPECT_GT(CountColour(moved, h, {255, 0, 0, 255}), 50);
    PixelRect below{m.x, m.y + 30, m.width, m.height};
    // The old box and the one 30 px lower overlap when the letter's box is taller than that, so
    // some blue may remain in the old one. The test therefore asks for more ink below, not for
    // none above.
    EXPECT_GT(CountColour(moved, below, {0, 0, 255, 255}), CountColour(moved, m, {0, 0, 255, 255}));
}

TEST(TextRasterizerTest, DrawsSpritesStrikesAndTheEllipsis) {
    REQUIRE_FONTS();
    RichText text;
    text.SetFontSize(32);
    text.SetSpriteAsset(texttest::Icons());
    text.SetText("<sprite=1> <s>Tea</s>");
    Image image = TextRasterizer::Render(text);
    PixelRect sprite = Box(*text.Character(0));
    // Sprite 1 is the solid green icon, so at least 80 percent of its box should be green; a 30 by
    // 30 box needs more than 720 pixels. The rest allows for blended edges.
    EXPECT_GT(CountColour(image, sprite, {0, 255, 0, 255}), sprite.width * sprite.height * 8 / 10);

    // The strike is one unbroken row across the struck word.
    const TextCharacter& t = *text.Character(2);
    const TextCharacter& a = *text.Character(4);
    // One pixel is left out at each end, where the strike may cover a column only in part.
    int left = static_cast<int>(t.x) + 1, right = static_cast<int>(a.x + a.width) - 1;
    bool solidRow = false;
    for (int y = static_cast<int>(t.y); y < static_cast<int>(t.baseline) && !solidRow; ++y) {
        // A row counts when every column in it has strong ink. The gaps between letters break any
        // row that the letters alone make up, so only the strike can pass.
        solidRow = image.CountInk({left, y, right - left, 1}, 200) == right - left;
    }
    EXPECT_TRUE(solidRow);

    RichText cut;
    cut.SetFontSize(24);
    cut.SetBoxSize(150, 40);
    cut.SetOverflowMode(TextOverflowMode::Ellipsis);
    cut.SetText("A sentence much too long for the box");
    Image cutImage = TextRasterizer::Render(cut);
    const auto& ellipsis = cut.Layout().Ellipsis();
    ASSERT_TRUE(ellipsis.has_value());
    // The ellipsis is no character of the text and has no box, so its rectangle is built from its
    // position and measured width.
    PixelRect dots{static_cast<int>(ellipsis->x), 0, ellipsis->font->Measure("…"), 40};
    EXPECT_GT(cutImage.CountInk(dots, 128), 6);
}
