/*
 * Draws, copies and measures on an RGBA8 pixel buffer held in main memory. The drawing calls first
 * cut their rectangle to the image with PixelRect::Intersect() and then go pixel by pixel, with
 * blends ending in Over(). Blits apply their tint to the source pixel before it is blended. Pixels
 * lie row after row without gaps, so (x, y) is at y * width + x, and the row copies rely on that.
 */
#include "Engine/Rendering/Image.h"

#include <SDL.h>

#include <cstring>

#include <algorithm>

namespace engine {

namespace {

// Adding 0.5 rounds to nearest where the cast alone would cut down: 0.5 becomes 128. Values
// outside 0..1 are clamped first.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Straight-alpha source-over; both inputs and the result are 0..255.
Pixel Over(Pixel src, Pixel dst) {
    // These shortcuts also protect the division below: past them the source alpha is at least 1,
    // so outA is above zero.
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    float sa = src.a / 255.0f;
    float da = dst.a / 255.0f * (1.0f - sa);
    float outA = sa + da;
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        // Colours are weighted by their share of the alpha and divided by the total, which keeps
        // the result straight. White at alpha 128 over opaque black gives 128 in each channel and
        // alpha 255.
        return static_cast<std::uint8_t>(std::clamp((s * sa + d * da) / outA + 0.5f, 0.0f, 255.0f));
    };
    return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), ToByte(outA)};
}

Pixel Tinted(Pixel p, const Color& tint) {
    return {ToByte(p.r / 255.0f * tint.r), ToByte(p.g / 255.0f * tint.g), ToByte(p.b / 255.0f * tint.b),
            ToByte(p.a / 255.0f * tint.a)};
}

}  // namespace

Pixel Pixel::FromColor(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Color Pixel::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int right = std::min(x + width, other.x + other.width);
    int bottom = std::min(y + height, other.y + other.height);
    // Rectangles that only touch at an edge do not overlap. The zero size makes the callers' loops
    // run no times.
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

Image::Image(int width, int height, Pixel fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill) {
    // If either side is zero both become zero, so the size always agrees with the empty buffer.
    if (_pixels.empty()) _width = _height = 0;
}

Pixel Image::GetPixel(int x, int y) const {
    return Contains(x, y) ? _pixels[static_cast<std::size_t>(y) * _width + x] : Pixel{};
}

void Image::SetPixel(int x, int y, Pixel pixel) {
    if (Contains(x, y)) _pixels[static_cast<std::size_t>(y) * _width + x] = pixel;
}

void Image::BlendPixel(int x, int y, Pixel pixel) {
    if (!Contains(x, y)) return;
    Pixel& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
    dst = Over(pixel, dst);
}

void Image::Fill(Pixel pixel) { std::fill(_pixels.begin(), _pixels.end(), pixel); }

void Image::FillRect(const PixelRect& rect, Pixel pixel, bool blend) {
    PixelRect clip = rect.Intersect(Bounds());
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        for (int x = clip.x; x < clip.x + clip.width; ++x) {
            if (blend) {
                BlendPixel(x, y, pixel);
            } else {
                // Without blending the pixel replaces what was there, alpha included, so this can
                // also clear an area to transparent.
                SetPixel(x, y, pixel);
            }
        }
    }
}

void Image::Blit(const Image& source, int x, int y) { Blit(source, source.Bounds(), x, y, Color::White()); }

void Image::Blit(const Image& source, const PixelRect& sourceRect, int x, int y, const Color& tint) {
    PixelRect src = sourceRect.Intersect(source.Bounds());
    if (src.Empty()) return;
    // Where the clipped source lands, then clipped again to this image.
    PixelRect dest{x + (src.x - sourceRect.x), y + (src.y - sourceRect.y), src.width, src.height};
    PixelRect clip = dest.Intersect(Bounds());
    // A white tint changes nothing, so the conversion to float and back is skipped.
    bool plain = tint == Color::White();
    for (int dy = clip.y; dy < clip.y + clip.height; ++dy) {
        int sy = src.y + (dy - dest.y);
        for (int dx = clip.x; dx < clip.x + clip.width; ++dx) {
            Pixel p = source.GetPixel(src.x + (dx - dest.x), sy);
            BlendPixel(dx, dy, plain ? p : Tinted(p, tint));
        }
    }
}

void Image::BlitScaled(const Image& source, const PixelRect& sourceRect, const PixelRect& destRect, const Color& tint) {
    // Whatever is left of the source after clipping is stretched over the whole destination,
    // unlike in Blit(), where the destination shrinks with it.
    PixelRect src = sourceRect.Intersect(source.Bounds());
    if (src.Empty() || destRect.Empty()) return;
    PixelRect clip = destRect.Intersect(Bounds());
    for (int dy = clip.y; dy < clip.y + clip.height; ++dy) {
        int sy = src.y + static_cast<int>((dy - destRect.y + 0.5f) * src.height / destRect.height);
        for (int dx = clip.x; dx < clip.x + clip.width; ++dx) {
            // Samples at pixel centres, measured from destRect and not from the clipped part, so
            // hanging over the image's edge does not alter the scale. Two source columns stretched
            // over four give 0, 0, 1, 1.
            int sx = src.x + static_cast<int>((dx - destRect.x + 0.5f) * src.width / destRect.width);
            BlendPixel(dx, dy, Tinted(source.GetPixel(std::min(sx, src.x + src.width - 1),
                                                      std::min(sy, src.y + src.height - 1)),
                                      tint));
        }
    }
}

Image Image::ReadRect(const PixelRect& rect) const {
    PixelRect clip = rect.Intersect(Bounds());
    if (clip.Empty()) return {};
    // The copy has the clipped size, and its (0, 0) is the clipped corner, not the corner of
    // `rect` when that lies outside.
    Image out(clip.width, clip.height);
    for (int y = 0; y < clip.height; ++y) {
        auto row = _pixels.begin() + static_cast<std::ptrdiff_t>(clip.y + y) * _width + clip.x;
        std::copy(row, row + clip.width, out._pixels.begin() + static_cast<std::ptrdiff_t>(y) * clip.width);
    }
    return out;
}

int Image::CountInk(const PixelRect& rect, std::uint8_t minAlpha) const {
    PixelRect clip = rect.Intersect(Bounds());
    int count = 0;
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        for (int x = clip.x; x < clip.x + clip.width; ++x) {
            // The loop stays inside the clipped rectangle, so the buffer is read directly. A
            // minAlpha of 0 counts each pixel there.
            if (_pixels[static_cast<std::size_t>(y) * _width + x].a >= minAlpha) ++count;
        }
    }
    return count;
}

Image Image::FromSurface(SDL_Surface* surface) {
    // RGBA32 means the bytes r, g, b, a in memory on any platform, matching Pixel. This makes a
    // new surface, freed below; the one passed in remains the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be wider than its pixels, while the
        // image's rows have no padding.
        std::memcpy(image.Bytes() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
