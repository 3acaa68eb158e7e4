#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Rendering/Image.h"

namespace engine {

// A picture for UI images: a rectangle of a texture, with the border that a
// sliced image keeps unstretched (left, bottom, right, top, in pixels).
struct UiSprite {
    std::shared_ptr<const Image> texture;
    PixelRect rect;
    glm::vec4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100;

    static std::shared_ptr<UiSprite> FromImage(std::shared_ptr<const Image> image, glm::vec4 border = {0, 0, 0, 0});
    // Texture coordinates of the rectangle, (0, 0) at the texture's lower left.
    glm::vec2 UvMin() const;
    glm::vec2 UvMax() const;

    // A sprite by content address. Until the renderer's sprites take over
    // (set with SetLoader), a whole PNG file is one sprite; null with a logged
    // error when it cannot be read.
    static std::shared_ptr<const UiSprite> Load(const std::string& address);
    static std::shared_ptr<const Image> LoadTexture(const std::string& address);
    using Loader = std::function<std::shared_ptr<const UiSprite>(const std::string& address)>;
    static void SetLoader(Loader loader);
};

}  // namespace engine
