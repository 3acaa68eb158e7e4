/*
 * Checks that Image keeps reads, writes, blits and fills within its bounds and blends colours
 * correctly. The tests build small images of known colours, work across or past their edges, then
 * compare single pixels, sizes or the number CountInk returns, so a clipping error of one pixel
 * changes a result.
 */
#include <gtest/gtest.h>

#include "Engine/Rendering/Image.h"

using engine::Color;
using engine::Image;
using engine::Pixel;
using engine::PixelRect;

namespace {
constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};
}  // namespace

TEST(ImageTest, AccessOutsideTheImageIsIgnored) {
    Image image(4, 3, Blue);
    // These three writes each miss by one step: x below 0, x equal to the width, y equal to the
    // height. Only (3, 2), the last valid pixel, may change.
    image.SetPixel(-1, 0, Red);
    image.SetPixel(4, 0, Red);
    image.SetPixel(0, 3, Red);
    image.SetPixel(3, 2, Red);
    EXPECT_EQ(image.GetPixel(3, 2), Red);
    EXPECT_EQ(image.GetPixel(-1, 0), Pixel{});
    EXPECT_EQ(image.GetPixel(4, 2), Pixel{});
    EXPECT_EQ(image.CountInk(image.Bounds()), 12);
    EXPECT_TRUE(Image(0, 5).Empty());
    EXPECT_TRUE(Image(-3, 5).Empty());
}

TEST(ImageTest, BlitBlendsByAlphaAndClipsAtEveryEdge) {
    Image target(4, 4, Blue);
    Image half(3, 3, Pixel{255, 0, 0, 128});
    // Lands partly outside the top-left corner: only its bottom-right 2x2 shows.
    target.Blit(half, -1, -1);
    // Source alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 255 * 127 / 255 = 127; the
    // tolerance of 1 allows for rounding.
    Pixel mixed = target.GetPixel(0, 0);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_EQ(target.GetPixel(2, 2), Blue);

    // Over a transparent target the colour stays straight, not darkened.
    Image clear(2, 2);
    clear.Blit(half, 0, 0);
    EXPECT_EQ(clear.GetPixel(1, 1), (Pixel{255, 0, 0, 128}));

    // Off the far edge entirely: nothing changes.
    Image before = target;
    target.Blit(half, 4, 0);
    target.Blit(half, 0, -3);
    EXPECT_EQ(target.Pixels(), before.Pixels());
}

TEST(ImageTest, TintedAndScaledBlitMultiplyEveryChannel) {
    Image white(2, 1, Pixel{255, 255, 255, 255});
    Image target(4, 2);
    // Stretching 2 x 1 over 4 x 2 must fill all 8 pixels. The tint's 0.5 gives 127.5, which rounds
    // up to 128.
    target.BlitScaled(white, white.Bounds(), {0, 0, 4, 2}, Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(target.CountInk(target.Bounds()), 8);
    EXPECT_EQ(target.GetPixel(3, 1), (Pixel{255, 128, 0, 128}));

    Image part(3, 1);
    part.Blit(white, {1, 0, 5, 1}, 1, 0, Color(0, 0, 1, 1));  // source rect clamped to one pixel
    EXPECT_EQ(part.GetPixel(1, 0), Blue);
    EXPECT_EQ(part.CountInk(part.Bounds()), 1);
}

TEST(ImageTest, ReadRectIsClampedToTheImage) {
    Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        // Storing the coordinates in red and green makes a read from the wrong origin visible.
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    }
    struct Case {
        PixelRect asked;
        PixelRect expected;
    };
    // In the second case x runs from -2 to 8 and y from 3 to 13, which clamps to 4 x 1 at (0, 3).
    // The last two start at the width or have a negative width, so they must come back empty.
    for (const Case& c : {Case{{1, 1, 2, 2}, {1, 1, 2, 2}}, Case{{-2, 3, 10, 10}, {0, 3, 4, 1}},
                          Case{{4, 0, 2, 2}, {0, 0, 0, 0}}, Case{{0, 0, -1, 3}, {0, 0, 0, 0}}}) {
        Image part = image.ReadRect(c.asked);
        EXPECT_EQ(part.Width(), c.expected.width);
        EXPECT_EQ(part.Height(), c.expected.height);
        if (!part.Empty()) {
            EXPECT_EQ(part.GetPixel(0, 0), image.GetPixel(c.expected.x, c.expected.y));
        }
    }
}

TEST(ImageTest, FillRectCoversOnlyTheClippedArea) {
    Image image(5, 5);
    image.FillRect({3, 3, 10, 10}, Red);
    EXPECT_EQ(image.CountInk(image.Bounds()), 4);
    image.Fill(Blue);
    EXPECT_EQ(image.CountInk(image.Bounds()), 25);
}
