/*
 * Checks PngCodec by encoding and decoding images in memory and by feeding it PNG and JPEG bytes
 * built here with libpng and SDL_image. Pattern supplies images for round trips, WritePng makes
 * PNG variants with a chosen depth, interlacing and gamma, and WithPngSize forges a header.
 * Failure cases check that a decode returns a false result, and several also look at its error
 * text. The save test goes through a temporary folder to cover the file on disk as well.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Engine/Rendering/PngCodec.h"
#include "Tests/Support/TestEngine.h"

using engine::Image;
using engine::PngCodec;
using engine::Pixel;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Every pixel different, alpha included, so a swapped channel or row shows.
Image Pattern(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For the 37 x 19 round trip the products stay within a byte: 36 * 7 = 252 and 18 * 13
            // = 234. Larger images wrap, which does no harm where only the pixel count matters.
            image.SetPixel(x, y, Pixel{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                       static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x - y)});
        }
    }
    return image;
}

// Rewrites the IHDR size of PNG bytes and its CRC, so only the size is wrong.
Bytes WithPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // PNG stores integers with the high byte first, so the shifts run 24, 16, 8, 0.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    // The 8-byte signature and IHDR's 4-byte length and 4-byte type put the width at 16 and the
    // height at 20. The CRC at 29 covers the type and the 13 data bytes, 17 in all from offset 12,
    // so it must be computed after both sizes are written.
    put(16, width);
    put(20, height);
    put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

Bytes EncodeJpeg(const Image& image) {
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it. SDL takes a non-const pointer, hence the cast; saving only reads through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Bytes()), image.Width(),
                                                              image.Height(), 32, image.Width() * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    // A memory stream cannot grow, so the buffer has its full size up front and must not be
    // resized while the stream is in use.
    Bytes buffer(1 << 20);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    int result = IMG_SaveJPG_RW(surface, stream, 0, 95);
    // The stream position is the number of bytes written and has to be read before the stream
    // closes. A failed save yields an empty buffer, which the caller asserts against.
    buffer.resize(result == 0 ? static_cast<std::size_t>(SDL_RWtell(stream)) : 0);
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return buffer;
}

// A 16-bit PNG written by libpng, each sample distinct in both bytes, so a
// lost pass or a byte taken from the wrong half shows.
struct Png16 {
    int colorType;
    int channels;
};

// Rows must be packed without padding, because the stride is the total size divided by the height.
// 16-bit samples go in high byte first, as PNG stores them. A gamma of 0 leaves the gAMA chunk
// out.
Bytes WritePng(int width, int height, int colorType, int depth, int interlace, const std::vector<std::uint8_t>& rows,
               double gamma = 0) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            // libpng hands back the pointer given to png_set_write_fn, here the output vector, and
            // each block is appended in order.
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (gamma > 0) png_set_gAMA(png, info, gamma);
    png_write_info(png, info);
    std::size_t stride = rows.size() / height;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) pointers.push_back(const_cast<png_bytep>(rows.data() + y * stride));
    // Writing the whole image in one call lets libpng run the seven Adam7 passes itself; writing
    // row by row would need a loop over the passes here.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

// Adam7 images decode to the same pixels as the plain image of the same samples.
TEST(PngCodecTest, InterlacedSixteenBitImagesDecodeLikePlainOnes) {
    const Png16 kinds[] = {{PNG_COLOR_TYPE_GRAY, 1}, {PNG_COLOR_TYPE_RGB, 3}, {PNG_COLOR_TYPE_GRAY_ALPHA, 2},
                           {PNG_COLOR_TYPE_RGB_ALPHA, 4}};
    const int width = 32, height = 32;
    for (const auto& kind : kinds) {
        std::vector<std::uint8_t> rows;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < kind.channels; ++c) {
                    // Alpha, where the colour type has it, is the last channel.
                    bool alpha = c == kind.channels - 1 && (kind.colorType & PNG_COLOR_MASK_ALPHA);
                    // The high byte varies with x and the low byte with y. For colour it may wrap,
                    // as at x = 31, c = 2, where 248 + 80 = 328 becomes 72; both encodings get the
                    // same bytes, so the comparison still holds.
                    rows.push_back(alpha ? 255 - static_cast<std::uint8_t>(x) : static_cast<std::uint8_t>(x * 8 + c * 40));
                    rows.push_back(static_cast<std::uint8_t>(y * 8 + c));
                }
            }
        }
        auto plain = PngCodec::Decode(WritePng(width, height, kind.colorType, 16, PNG_INTERLACE_NONE, rows));
        auto interlaced = PngCodec::Decode(WritePng(width, height, kind.colorType, 16, PNG_INTERLACE_ADAM7, rows));
        ASSERT_TRUE(plain) << plain.error;
        ASSERT_TRUE(interlaced) << interlaced.error;
        // At x = 5, y = 0 the first channel is high byte 5 * 8 = 40 and low byte 0. This fixed
        // value catches an error that both decodes share, which comparing them with each other
        // would miss.
        EXPECT_EQ(plain.image->GetPixel(5, 0).r, 40) << "colour type " << kind.colorType;
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Pixel a = plain.image->GetPixel(x, y), b = interlaced.image->GetPixel(x, y);
                wrong += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            }
        }
        EXPECT_EQ(wrong, 0) << "colour type " << kind.colorType;
    }
}

// A gAMA chunk of 1.0 marks linear samples: shown on an sRGB screen, mid grey brightens.
TEST(PngCodecTest, TheFilesGammaIsApplied) {
    std::vector<std::uint8_t> grey(4 * 4, 128);
    auto asStated = PngCodec::Decode(WritePng(4, 4, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, grey));
    auto linear = PngCodec::Decode(WritePng(4, 4, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, grey, 1.0));
    ASSERT_TRUE(asStated && linear);
    EXPECT_EQ(asStated.image->GetPixel(1, 1).r, 128);
    // 128 / 255 is about 0.502, and raising it to 1 / 2.2 gives about 0.73, or 186 of 255. The
    // bound of 180 leaves room for slightly different transfer curves.
    EXPECT_GT(linear.image->GetPixel(1, 1).r, 180);
    EXPECT_EQ(linear.image->GetPixel(1, 1).a, 255);
}

TEST(PngCodecTest, RoundTripKeepsEveryPixel) {
    // Unequal sides make a swapped width and height show.
    Image original = Pattern(37, 19);
    Bytes png = PngCodec::Encode(original);
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(PngCodec::LooksLikePng(png));
    auto decoded = PngCodec::Decode(png);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.image->Width(), 37);
    EXPECT_EQ(decoded.image->Height(), 19);
    EXPECT_EQ(decoded.image->Pixels(), original.Pixels());
}

TEST(PngCodecTest, BadBytesAreRefusedWithAReason) {
    Bytes good = PngCodec::Encode(Pattern(16, 16));
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    Bytes corrupted = good;
    // The IEND chunk takes the last 12 bytes and the preceding CRC 4 more, so 20 from the end
    // falls before that CRC.
    corrupted[corrupted.size() - 20] ^= 0xFF;  // inside the image data: its CRC no longer matches
    Bytes signatureOnly(good.begin(), good.begin() + 8);
    Bytes text = {'h', 'e', 'l', 'l', 'o'};
    for (const Bytes& bad : {Bytes{}, text, signatureOnly, truncated, corrupted}) {
        auto result = PngCodec::Decode(bad);
        EXPECT_FALSE(result) << "accepted " << bad.size() << " bytes";
        EXPECT_FALSE(result.error.empty());
    }
    // These bytes are a valid PNG, so this checks that the JPEG path refuses another format.
    EXPECT_FALSE(PngCodec::DecodeJpeg(good));
    EXPECT_FALSE(PngCodec::DecodeAny(text));
}

TEST(PngCodecTest, SizeLimitRefusesBeforeDecoding) {
    Bytes png = PngCodec::Encode(Pattern(100, 100));
    // The limit counts pixels and is inclusive: 100 * 100 = 10000 passes at 10000 and fails at
    // 9999.
    EXPECT_FALSE(PngCodec::Decode(png, 9999));
    EXPECT_TRUE(PngCodec::Decode(png, 10000));
    // A header that claims 4 billion pixels is refused at once, not allocated.
    auto huge = PngCodec::Decode(WithPngSize(png, 65535, 65535));
    EXPECT_FALSE(huge);
    // Looking for the limit in the message shows that the size caused the refusal, not the lack of
    // enough image data for the claimed size.
    EXPECT_NE(huge.error.find("limit"), std::string::npos) << huge.error;
}

TEST(PngCodecTest, JpegDecodesWithTheSameRules) {
    // JPEG is lossy, so a single flat colour and a tolerance of 12 keep the comparison steady.
    // JPEG carries no alpha, so decoding must supply 255.
    Image original(24, 16, Pixel{200, 40, 40, 255});
    Bytes jpeg = EncodeJpeg(original);
    ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
    auto decoded = PngCodec::DecodeAny(jpeg);
    ASSERT_TRUE(decoded) << decoded.error;
    ASSERT_EQ(decoded.image->Width(), 24);
    Pixel centre = decoded.image->GetPixel(12, 8);
    EXPECT_NEAR(centre.r, 200, 12);
    EXPECT_NEAR(centre.g, 40, 12);
    EXPECT_EQ(centre.a, 255);

    EXPECT_FALSE(PngCodec::DecodeJpeg(jpeg, 24 * 16 - 1));
    Bytes truncated(jpeg.begin(), jpeg.begin() + 6);
    EXPECT_FALSE(PngCodec::DecodeJpeg(truncated));
}

TEST(PngCodecTest, SaveWritesWholeFileOrNothing) {
    testing_support::TempFolder folder;
    auto path = folder.File("pattern.png");
    ASSERT_TRUE(PngCodec::Save(Pattern(8, 8), path));
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(PngCodec::Decode(bytes));
    // A temporary file left beside the finished one would show here.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // The parent folder does not exist, so the save must report failure; an image with no pixels
    // must fail too.
    EXPECT_FALSE(PngCodec::Save(Pattern(8, 8), folder.File("missing/x.png")));
    EXPECT_FALSE(PngCodec::Save(Image(), folder.File("empty.png")));
}

// The rendering tests share this folder with other files; whichever of them
// brings a main() of its own wins over this one.
__attribute__((weak)) int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
