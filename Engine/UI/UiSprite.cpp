/*
 * Makes sprites from images or from content addresses. Load hands the address to the custom loader
 * when one is set; otherwise LoadTexture reads and decodes the file, logging and returning null on
 * failure, and FromImage wraps the result as one full-size sprite.
 */
#include "Engine/UI/UiSprite.h"

#include <span>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/PngCodec.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a loader can be set even during static
// initialisation. While it is empty, Load takes the built-in path.
UiSprite::Loader& CustomLoader() {
    static UiSprite::Loader loader;
    return loader;
}
}  // namespace

std::shared_ptr<UiSprite> UiSprite::FromImage(std::shared_ptr<const Image> image, glm::vec4 border) {
    auto sprite = std::make_shared<UiSprite>();
    // Bounds must be read before the image is moved away below. A null image keeps the default
    // rect.
    if (image) sprite->rect = image->Bounds();
    sprite->texture = std::move(image);
    sprite->border = border;
    return sprite;
}

glm::vec2 UiSprite::UvMin() const {
    if (!texture || texture->Empty()) return {0, 0};
    // The rect counts rows from the top, texture coordinates from the bottom, so the lower edge is
    // y + height. In a texture 64 high, a rect with y 16 and height 16 spans v from 1 - 32/64 =
    // 0.5 to 1 - 16/64 = 0.75.
    return {static_cast<float>(rect.x) / texture->Width(),
            1.0f - static_cast<float>(rect.y + rect.height) / texture->Height()};
}

glm::vec2 UiSprite::UvMax() const {
    if (!texture || texture->Empty()) return {1, 1};
    return {static_cast<float>(rect.x + rect.width) / texture->Width(),
            1.0f - static_cast<float>(rect.y) / texture->Height()};
}

void UiSprite::SetLoader(Loader loader) { CustomLoader() = std::move(loader); }

std::shared_ptr<const Image> UiSprite::LoadTexture(const std::string& address) {
    std::string bytes, error;
    if (!AssetLoader::Current().ReadBytes(address, bytes, error)) {
        Log::Error("UI texture \"" + address + "\" could not be read: " + error);
        return nullptr;
    }
    auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ImageDecodeResult decoded = PngCodec::DecodeAny(data);
    if (!decoded) {
        Log::Error("UI texture \"" + address + "\" is not a usable image: " + decoded.error);
        return nullptr;
    }
    return std::make_shared<const Image>(std::move(*decoded.image));
}

std::shared_ptr<const UiSprite> UiSprite::Load(const std::string& address) {
    if (CustomLoader()) return CustomLoader()(address);
    auto texture = LoadTexture(address);
    return texture ? FromImage(std::move(texture)) : nullptr;
}

}  // namespace engine
