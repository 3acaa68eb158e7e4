/*
 * Rasterises quads on the CPU in list order, each blended over what the earlier ones left.
 * DrawQuad drops quads without alpha, gets the clipped pixel area from Area, then picks a path:
 * axis-aligned quads fill the area row by row from precomputed texel columns, others test each
 * pixel centre against two triangles. Both paths count rows upwards like the screen and flip to
 * the image's top-first rows only when they address a target pixel.
 */
#include "Engine/UI/UiSoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

Pixel Modulate(Pixel texel, const Color& color) {
    // The 0.5 turns the truncating cast into rounding, and the clamp stops factors above 1 from
    // wrapping the byte: 200 at factor 2 becomes 255, not 144.
    auto scale = [](std::uint8_t value, float factor) {
        return static_cast<std::uint8_t>(std::clamp(value * factor + 0.5f, 0.0f, 255.0f));
    };
    return {scale(texel.r, color.r), scale(texel.g, color.g), scale(texel.b, color.b), scale(texel.a, color.a)};
}

Pixel Sample(const Image& texture, glm::vec2 uv) {
    int x = static_cast<int>(std::floor(uv.x * texture.Width()));
    // v grows upwards while image rows grow downwards. v = 1 gives row 0; v = 0 gives Height(),
    // one past the end, which the clamp below brings back to the last row.
    int y = static_cast<int>(std::floor((1.0f - uv.y) * texture.Height()));
    x = std::clamp(x, 0, texture.Width() - 1);
    y = std::clamp(y, 0, texture.Height() - 1);
    return texture.GetPixel(x, y);
}

// Screen pixels the quad may touch, clipped, in screen rows (y up).
PixelRect Area(const UiQuad& quad, const Image& target) {
    glm::vec2 low = quad.corners[0], high = quad.corners[0];
    for (auto& corner : quad.corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    if (quad.clipped) {
        low = glm::max(low, quad.clip.Min());
        high = glm::min(high, quad.clip.Max());
    }
    // Rounding the edges selects the pixels whose centres lie between them: 1.4 to 3.6 becomes 1
    // to 4, which is pixels 1, 2 and 3. Quads that share an edge round it alike, so they neither
    // overlap nor leave a gap.
    int x0 = static_cast<int>(std::lround(low.x)), y0 = static_cast<int>(std::lround(low.y));
    int x1 = static_cast<int>(std::lround(high.x)), y1 = static_cast<int>(std::lround(high.y));
    PixelRect area{x0, y0, x1 - x0, y1 - y0};
    return area.Intersect({0, 0, target.Width(), target.Height()});
}

// Source over destination, straight alpha; the screen below is nearly always opaque.
inline void BlendOver(Pixel& dst, Pixel src) {
    if (src.a == 255) {
        dst = src;
        return;
    }
    if (src.a == 0) return;
    if (dst.a == 255) {
        // Integer path for an opaque destination, whose alpha stays 255. Adding 127 rounds the
        // division to nearest: 200 at alpha 128 over 100 is (25600 + 12700 + 127) / 255 = 150.
        int a = src.a, keep = 255 - a;
        dst.r = static_cast<std::uint8_t>((src.r * a + dst.r * keep + 127) / 255);
        dst.g = static_cast<std::uint8_t>((src.g * a + dst.g * keep + 127) / 255);
        dst.b = static_cast<std::uint8_t>((src.b * a + dst.b * keep + 127) / 255);
        return;
    }
    float sa = src.a / 255.0f, da = dst.a / 255.0f;
    // src.a is at least 1 here, so out is above zero and mix can divide by it.
    float out = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::clamp((s * sa + d * da * (1 - sa)) / out + 0.5f, 0.0f, 255.0f));
    };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<std::uint8_t>(out * 255 + 0.5f)};
}

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of the line from
// a to b, with y up, and zero when it lies on it.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void UiSoftwareRenderer::Draw(const UiDrawList& list, Image& target) {
    for (const UiQuad& quad : list.quads) DrawQuad(quad, target);
}

void UiSoftwareRenderer::DrawQuad(const UiQuad& quad, Image& target) {
    if (quad.color.a <= 0) return;
    PixelRect area = Area(quad, target);
    if (area.Empty()) return;
    if (quad.AxisAligned()) {
        DrawAxisAligned(quad, target, area);
    } else {
        DrawGeneral(quad, target, area);
    }
}

void UiSoftwareRenderer::DrawAxisAligned(const UiQuad& quad, Image& target, const PixelRect& area) {
    int height = target.Height(), width = target.Width();
    Pixel* pixels = target.Pixels().data();
    // Without a usable texture the quad is a solid rectangle of its colour.
    if (!quad.texture || quad.texture->GetImage().Empty()) {
        Pixel flat = Pixel::FromColor(quad.color);
        for (int y = area.y; y < area.y + area.height; ++y) {
            Pixel* row = pixels + static_cast<std::size_t>(height - 1 - y) * width;
            for (int x = area.x; x < area.x + area.width; ++x) BlendOver(row[x], flat);
        }
        return;
    }
    const Image& texture = quad.texture->GetImage();
    const Pixel* texels = texture.Pixels().data();
    int textureWidth = texture.Width(), textureHeight = texture.Height();
    // Corners 0 and 2 are opposite each other, so they alone give the quad's extent.
    glm::vec2 low = glm::min(quad.corners[0], quad.corners[2]);
    glm::vec2 size = glm::abs(quad.corners[2] - quad.corners[0]);
    glm::vec2 uvSize = quad.uvMax - quad.uvMin;
    // A white tint would leave texels unchanged, so Modulate can be skipped for each pixel.
    bool plain = quad.color == Color::White();
    // Texel columns are the same on every row: work them out once.
    std::vector<int> columns(static_cast<std::size_t>(area.width));
    for (int i = 0; i < area.width; ++i) {
        // Samples at the pixel's centre and measures from the quad's own edge, not the clipped
        // area's, so clipping does not shift the picture. With low.x 10, size 4, a 4-texel texture
        // and u from 0 to 1, pixel 10 gives 0.125 * 4 = 0.5, column 0, and pixel 13 gives 3.5,
        // column 3.
        float u = quad.uvMin.x + (area.x + i + 0.5f - low.x) / size.x * uvSize.x;
        columns[i] = std::clamp(static_cast<int>(std::floor(u * textureWidth)), 0, textureWidth - 1);
    }
    for (int y = area.y; y < area.y + area.height; ++y) {
        float v = quad.uvMin.y + (y + 0.5f - low.y) / size.y * uvSize.y;
        int texelRow = std::clamp(static_cast<int>(std::floor((1.0f - v) * textureHeight)), 0, textureHeight - 1);
        const Pixel* source = texels + static_cast<std::size_t>(texelRow) * textureWidth;
        // The pointer already includes area.x, so i indexes both row and columns.
        Pixel* row = pixels + static_cast<std::size_t>(height - 1 - y) * width + area.x;
        for (int i = 0; i < area.width; ++i) {
            Pixel texel = source[columns[i]];
            if (texel.a == 0) continue;
            BlendOver(row[i], plain ? texel : Modulate(texel, quad.color));
        }
    }
}

void UiSoftwareRenderer::DrawGeneral(const UiQuad& quad, Image& target, const PixelRect& area) {
    const auto& c = quad.corners;
    // Same order as the corners: lower-left, upper-left, upper-right, lower-right.
    const glm::vec2 uvs[4] = {quad.uvMin, {quad.uvMin.x, quad.uvMax.y}, quad.uvMax, {quad.uvMax.x, quad.uvMin.y}};
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    bool textured = quad.texture && !quad.texture->GetImage().Empty();
    Pixel flat = Pixel::FromColor(quad.color);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            for (auto& t : triangles) {
                float whole = Cross(c[t[0]], c[t[1]], c[t[2]]);
                // A triangle collapsed to a line has no area to divide by.
                if (std::fabs(whole) < 1e-6f) continue;
                // Barycentric weights. Dividing by the signed whole makes them positive inside for
                // either winding, so mirrored or flipped quads are drawn too.
                float w0 = Cross(c[t[1]], c[t[2]], p) / whole;
                float w1 = Cross(c[t[2]], c[t[0]], p) / whole;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                Pixel pixel = flat;
                if (textured) {
                    glm::vec2 uv = uvs[t[0]] * w0 + uvs[t[1]] * w1 + uvs[t[2]] * w2;
                    pixel = Modulate(Sample(quad.texture->GetImage(), uv), quad.color);
                }
                if (pixel.a) BlendOver(target.Pixels()[static_cast<std::size_t>(target.Height() - 1 - y) * target.Width() + x], pixel);
                // A pixel centre on the shared diagonal passes both triangle tests; stopping at
                // the first keeps a translucent quad from blending there twice.
                break;
            }
        }
    }
}

}  // namespace engine
