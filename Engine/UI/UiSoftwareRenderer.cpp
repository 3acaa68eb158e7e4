#include "Engine/UI/UiSoftwareRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Pixel Modulate(Pixel texel, const Color& color) {
    auto scale = [](std::uint8_t value, float factor) {
        return static_cast<std::uint8_t>(std::clamp(value * factor + 0.5f, 0.0f, 255.0f));
    };
    return {scale(texel.r, color.r), scale(texel.g, color.g), scale(texel.b, color.b), scale(texel.a, color.a)};
}

Pixel Sample(const Image& texture, glm::vec2 uv) {
    int x = static_cast<int>(std::floor(uv.x * texture.Width()));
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
    int x0 = static_cast<int>(std::lround(low.x)), y0 = static_cast<int>(std::lround(low.y));
    int x1 = static_cast<int>(std::lround(high.x)), y1 = static_cast<int>(std::lround(high.y));
    PixelRect area{x0, y0, x1 - x0, y1 - y0};
    return area.Intersect({0, 0, target.Width(), target.Height()});
}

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
    int height = target.Height();
    if (!quad.texture || quad.texture->GetImage().Empty()) {
        target.FillRect({area.x, height - area.y - area.height, area.width, area.height}, Pixel::FromColor(quad.color));
        return;
    }
    const Image& texture = quad.texture->GetImage();
    glm::vec2 low = glm::min(quad.corners[0], quad.corners[2]);
    glm::vec2 size = glm::abs(quad.corners[2] - quad.corners[0]);
    glm::vec2 uvSize = quad.uvMax - quad.uvMin;
    // At the texture's own scale, rows of texels are copied as they are.
    bool straight = std::fabs(size.x - uvSize.x * texture.Width()) < 0.01f &&
                    std::fabs(size.y - uvSize.y * texture.Height()) < 0.01f && low.x == std::floor(low.x) &&
                    low.y == std::floor(low.y);
    if (straight) {
        int sourceX = static_cast<int>(std::lround(quad.uvMin.x * texture.Width())) + area.x - static_cast<int>(low.x);
        int sourceTop = static_cast<int>(std::lround((1.0f - quad.uvMax.y) * texture.Height()));
        int quadTop = static_cast<int>(low.y + size.y);
        int sourceY = sourceTop + (quadTop - (area.y + area.height));
        target.Blit(texture, {sourceX, sourceY, area.width, area.height}, area.x, height - area.y - area.height,
                    quad.color);
        return;
    }
    for (int y = area.y; y < area.y + area.height; ++y) {
        float v = quad.uvMin.y + (y + 0.5f - low.y) / size.y * uvSize.y;
        for (int x = area.x; x < area.x + area.width; ++x) {
            float u = quad.uvMin.x + (x + 0.5f - low.x) / size.x * uvSize.x;
            Pixel texel = Sample(texture, {u, v});
            if (texel.a == 0) continue;
            target.BlendPixel(x, height - 1 - y, Modulate(texel, quad.color));
        }
    }
}

void UiSoftwareRenderer::DrawGeneral(const UiQuad& quad, Image& target, const PixelRect& area) {
    const auto& c = quad.corners;
    const glm::vec2 uvs[4] = {quad.uvMin, {quad.uvMin.x, quad.uvMax.y}, quad.uvMax, {quad.uvMax.x, quad.uvMin.y}};
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    bool textured = quad.texture && !quad.texture->GetImage().Empty();
    Pixel flat = Pixel::FromColor(quad.color);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            for (auto& t : triangles) {
                float whole = Cross(c[t[0]], c[t[1]], c[t[2]]);
                if (std::fabs(whole) < 1e-6f) continue;
                float w0 = Cross(c[t[1]], c[t[2]], p) / whole;
                float w1 = Cross(c[t[2]], c[t[0]], p) / whole;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                Pixel pixel = flat;
                if (textured) {
                    glm::vec2 uv = uvs[t[0]] * w0 + uvs[t[1]] * w1 + uvs[t[2]] * w2;
                    pixel = Modulate(Sample(quad.texture->GetImage(), uv), quad.color);
                }
                if (pixel.a) target.BlendPixel(x, target.Height() - 1 - y, pixel);
                break;
            }
        }
    }
}

}  // namespace engine
