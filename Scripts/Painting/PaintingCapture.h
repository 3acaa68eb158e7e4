#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Rendering/Image.h"

namespace engine {
class Camera;
class Sprite;
class SpriteMask;
class Texture;
class Transform;
}  // namespace engine

// Reading the framed part of the drawn screen: the rectangle of a sprite
// mask's bounds as the camera sees it, its pixels, and the PNG or sprite made
// of them. Call after the frame has been drawn (at the end of the frame).
class PaintingCapture {
public:
    // The first active sprite mask on `root` or below it, or none.
    static engine::SpriteMask* FirstActiveMask(engine::Transform* root);
    // Pixels, origin at the bottom left: from the screen point of the bounds'
    // low corner, sized by the difference of the two corners' screen points,
    // each truncated towards zero. Clamped to the screen when `clampToScreen`
    // (a zoomed frame reaches past it); none when nothing is left.
    static std::optional<engine::PixelRect> ScreenRect(const engine::SpriteMask& mask, const engine::Camera& camera,
                                                       bool clampToScreen = false);
    // The screen's pixels of `rect` in a texture of its size, rows upright.
    static std::shared_ptr<engine::Texture> Read(const engine::PixelRect& rect);
    // PNG bytes of the framed area; empty when nothing could be read.
    static std::string CapturePng(const engine::SpriteMask& mask, const engine::Camera& camera,
                                  bool clampToScreen = false);
    // A sprite of the whole texture as wide in the world as `worldWidth`,
    // pivot at its centre, border 2, named "Screenshot".
    static std::shared_ptr<engine::Sprite> ScreenshotSprite(std::shared_ptr<engine::Texture> texture,
                                                            float worldWidth);
};
