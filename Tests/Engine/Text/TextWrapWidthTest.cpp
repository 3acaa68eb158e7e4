#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Text/TextRasterizer.h"
#include "Tests/Engine/Text/TextFixtures.h"

using namespace engine;

namespace {

// The rightmost column with any ink in a line's band, one past it; 0 for none.
int InkRight(const Image& image, const TextLine& line) {
    int top = std::max(0, static_cast<int>(std::floor(line.top)));
    int bottom = std::min(image.Height(), static_cast<int>(std::ceil(line.top + line.height)));
    for (int x = image.Width() - 1; x >= 0; --x) {
        if (image.CountInk({x, top, 1, bottom - top}) > 0) return x + 1;
    }
    return 0;
}

std::string LineText(RichText& text, const TextLine& line) {
    std::string out;
    for (int i = line.first; i < line.end; ++i) out += text.Character(i)->text;
    return out;
}

struct Wrapped {
    std::string language, text;
    int size, width;
    TextAlignment alignment;
    bool ellipsis = false;  // in a box two lines high, the second ending in "…"
};

// Draws the text into an image wider than its box, so that ink past the box's
// edge is kept, and checks every line's ink against the box.
void ExpectLinesWithinTheBox(const Wrapped& c) {
    RichText text;
    text.SetLanguage(c.language);
    text.SetFontSize(static_cast<float>(c.size));
    text.SetBoxSize(static_cast<float>(c.width), 0);
    text.SetAlignment(c.alignment);
    if (c.ellipsis) {
        text.SetBoxSize(static_cast<float>(c.width), c.size * 2.9f);
        text.SetOverflowMode(TextOverflowMode::Ellipsis);
    }
    text.SetText(c.text);
    const TextLayout& layout = text.Layout();
    Image image(c.width + 4 * c.size, static_cast<int>(std::ceil(layout.ContentHeight())) + 2);
    TextRasterizer::Draw(text, image, 0, 0);
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(InkRight(image, line), c.width)
            << c.language << " at " << c.size << " px in " << c.width << " px (alignment "
            << static_cast<int>(c.alignment) << (c.ellipsis ? ", ellipsis" : "") << "): \"" << LineText(text, line) << "\"";
        EXPECT_LE(line.width, c.width);
    }
}

}  // namespace

// Words are measured one by one to find the breaks, but a line is drawn shaped
// whole; the drawn line must still fit. Right alignment places each line by its
// width, so there a width short of the drawn one shows as ink past the edge; an
// ellipsis is drawn after the shaped line.
TEST(TextWrapWidthTest, DrawnLinesStayInsideTheBox) {
    REQUIRE_FONTS();
    ExpectLinesWithinTheBox({"en", "The kettle is singing and the tea is almost ready.", 18, 346, TextAlignment::Left});
    for (const texttest::Sample& sample : texttest::Samples) {
        std::string paragraph = std::string(sample.text) + " " + sample.text + " " + sample.text;
        for (int size : {18, 24}) {
            for (int width = 90; width <= 420; width += 11) {
                for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right}) {
                    ExpectLinesWithinTheBox({sample.language, paragraph, size, width, alignment});
                }
                ExpectLinesWithinTheBox({sample.language, paragraph, size, width, TextAlignment::Left, true});
            }
        }
    }
}
