#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Rendering/Image.h"

namespace engine {

// The outcome of decoding bytes that came from outside: an image, or a reason.
struct ImageDecodeResult {
    std::optional<Image> image;
    std::string error;

    explicit operator bool() const { return image.has_value(); }
    static ImageDecodeResult Fail(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

// PNG encode and decode (libpng), and JPEG decode (SDL2_image). Decoders read
// the stated size first and refuse an image over `maxPixels` before allocating
// anything for it, so a hostile header cannot exhaust memory. The PNG decoder
// takes any colour type, bit depth and interlacing to RGBA8 and applies the
// file's gamma chunk (gAMA) for an sRGB screen; without one the samples are
// taken as sRGB.
class PngCodec {
public:
    static constexpr std::size_t DefaultMaxPixels = std::size_t{8192} * 8192;

    // RGBA8 PNG bytes; empty on failure (logged).
    static std::vector<std::uint8_t> Encode(const Image& image);
    static ImageDecodeResult Decode(std::span<const std::uint8_t> bytes, std::size_t maxPixels = DefaultMaxPixels);
    static ImageDecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes,
                                        std::size_t maxPixels = DefaultMaxPixels);
    // PNG or JPEG, told apart by their signatures.
    static ImageDecodeResult DecodeAny(std::span<const std::uint8_t> bytes, std::size_t maxPixels = DefaultMaxPixels);

    static bool LooksLikePng(std::span<const std::uint8_t> bytes);
    static bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

    // Writes the PNG whole or not at all (temporary file, then rename).
    static bool Save(const Image& image, const std::string& path);
};

}  // namespace engine
