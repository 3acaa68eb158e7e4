#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Core/Color.h"

struct SDL_Surface;

namespace engine {

// One RGBA8 pixel, straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel FromColor(const Color& color);
    Color ToColor() const;
    friend constexpr bool operator==(const Pixel&, const Pixel&) = default;
};

// A rectangle of whole pixels; x and y are its top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersect(const PixelRect& other) const;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// An RGBA8 pixel buffer, rows top to bottom. Every access outside the image is
// ignored (writes) or reads as transparent, so callers never need to clip.
class Image {
public:
    // A copy of an SDL surface's pixels in RGBA order; empty if it cannot be converted.
    static Image FromSurface(SDL_Surface* surface);

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    PixelRect Bounds() const { return {0, 0, _width, _height}; }
    std::size_t PixelCount() const { return _pixels.size(); }

    const std::vector<Pixel>& Pixels() const { return _pixels; }
    std::vector<Pixel>& Pixels() { return _pixels; }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(_pixels.data()); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel pixel);
    // Source-over blend of one pixel.
    void BlendPixel(int x, int y, Pixel pixel);

    void Fill(Pixel pixel);
    void FillRect(const PixelRect& rect, Pixel pixel, bool blend = true);

    // Draws `source` with its top-left corner at (x, y), blending by its alpha.
    void Blit(const Image& source, int x, int y);
    // Draws part of `source` at (x, y), each pixel multiplied by `tint`.
    void Blit(const Image& source, const PixelRect& sourceRect, int x, int y, const Color& tint);
    // Draws part of `source` stretched into `destRect` (nearest sample), tinted.
    void BlitScaled(const Image& source, const PixelRect& sourceRect, const PixelRect& destRect, const Color& tint);

    // A copy of `rect` clamped to the image; empty when they do not overlap.
    Image ReadRect(const PixelRect& rect) const;

    // Pixels whose alpha is at least `minAlpha` inside `rect`.
    int CountInk(const PixelRect& rect, std::uint8_t minAlpha = 1) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace engine
