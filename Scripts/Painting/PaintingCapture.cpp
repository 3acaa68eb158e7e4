/*
 * Projects a sprite mask's bounds to a pixel rectangle, reads those pixels into a texture and
 * encodes them. CapturePng runs these steps in order and returns an empty string as soon as one
 * yields nothing. ScreenshotSprite stands apart and wraps a texture the caller already has. No
 * state is kept between calls.
 */
#include "Scripts/Painting/PaintingCapture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/Texture.h"

engine::SpriteMask* PaintingCapture::FirstActiveMask(engine::Transform* root) {
    if (!root) return nullptr;
    std::vector<engine::SpriteMask*> masks;
    root->GetGameObject().GetComponentsInChildren<engine::SpriteMask>(masks);
    for (engine::SpriteMask* mask : masks) {
        if (mask->IsActiveAndEnabled()) return mask;
    }
    return nullptr;
}

std::optional<engine::PixelRect> PaintingCapture::ScreenRect(const engine::SpriteMask& mask,
                                                             const engine::Camera& camera, bool clampToScreen) {
    engine::Bounds bounds = mask.GetBounds();
    // Projecting just two opposite corners relies on the camera facing the frame squarely.
    glm::vec3 a = camera.WorldToScreenPoint(bounds.center - bounds.extents);
    glm::vec3 b = camera.WorldToScreenPoint(bounds.center + bounds.extents);
    // The screen rectangle's origin is the low corner, cut to whole pixels as
    // its size is, so that the read never starts half a pixel early.
    engine::PixelRect rect{static_cast<int>(std::trunc(a.x)), static_cast<int>(std::trunc(a.y)),
                           static_cast<int>(std::trunc(b.x - a.x)), static_cast<int>(std::trunc(b.y - a.y))};
    // Corners (-20.5, 10.2) and (100.9, 60.9) give x -20, y 10, size 121 x 50; on an 80 x 60
    // screen the clamp leaves 0, 10, 80 x 50. Without it, a rectangle reaching off the screen is
    // returned whole.
    if (clampToScreen) rect = rect.Intersect({0, 0, camera.PixelWidth(), camera.PixelHeight()});
    if (rect.Empty()) return std::nullopt;
    return rect;
}

std::shared_ptr<engine::Texture> PaintingCapture::Read(const engine::PixelRect& rect) {
    auto texture = engine::Texture::Create(rect.width, rect.height);
    if (!texture->ReadPixels(rect, 0, 0)) return nullptr;
    texture->Apply();
    return texture;
}

std::string PaintingCapture::CapturePng(const engine::SpriteMask& mask, const engine::Camera& camera,
                                        bool clampToScreen) {
    std::optional<engine::PixelRect> rect = ScreenRect(mask, camera, clampToScreen);
    if (!rect) {
        engine::Log::Error("The painting's frame is not on the screen; nothing was captured");
        return {};
    }
    std::shared_ptr<engine::Texture> texture = Read(*rect);
    if (!texture) return {};
    std::vector<std::uint8_t> png = texture->EncodeToPNG();
    // The string is a byte container: PNG data holds zero bytes, so use its size and never treat
    // it as C text.
    return std::string(png.begin(), png.end());
}

std::shared_ptr<engine::Sprite> PaintingCapture::ScreenshotSprite(std::shared_ptr<engine::Texture> texture,
                                                                  float worldWidth) {
    if (!texture || worldWidth <= 0) return nullptr;
    // A texture 400 pixels wide shown 2 units wide has 200 pixels per unit; at 300 pixels high it
    // stands 1.5 units tall, so the proportions hold.
    float pixelsPerUnit = static_cast<float>(texture->Width()) / worldWidth;
    // Taken before the texture is moved from in the next call.
    engine::PixelRect whole{0, 0, texture->Width(), texture->Height()};
    auto sprite = engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit, glm::vec4(2.0f));
    if (sprite) sprite->SetName("Screenshot");
    return sprite;
}
