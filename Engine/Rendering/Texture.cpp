/*
 * Keeps an editable image on the CPU and a matching SDL texture made when drawing asks for it.
 * Pixel edits touch the CPU image alone; Apply raises a version number, and Upload compares it
 * with the version it last sent. Upload also rebuilds the SDL texture when the render target or
 * the reduced size changes. The GPU fields are mutable because drawing works on a const texture.
 * Sprites are built from a shared pointer to this object, so a texture that makes them must itself
 * be owned by a shared_ptr.
 */
#include "Engine/Rendering/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Application.h"

#include "Engine/Core/Log.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"

namespace engine {

// Negative sizes become 0, so (-4, 16) asks for an image of 0 x 16.
Texture::Texture(int width, int height) : _image(std::max(width, 0), std::max(height, 0)) {}

Texture::Texture(Image image) : _image(std::move(image)) {}

Texture::~Texture() { ReleaseGpu(); }

std::shared_ptr<Texture> Texture::Create(int width, int height) { return std::make_shared<Texture>(width, height); }

std::shared_ptr<Texture> Texture::FromBytes(std::span<const std::uint8_t> bytes, std::string& error) {
    ImageDecodeResult decoded = PngCodec::DecodeAny(bytes);
    if (!decoded) {
        // `error` is written on failure alone, so callers should test the returned pointer rather
        // than the text.
        error = decoded.error;
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*decoded.image));
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    ImageDecodeResult decoded = PngCodec::DecodeAny(bytes);
    if (!decoded) {
        Log::Error("Texture.LoadImage: " + decoded.error);
        return false;
    }
    SetImage(std::move(*decoded.image));
    return true;
}

void Texture::SetImage(Image image) {
    _image = std::move(image);
    // Without the new version, an image of the same size would leave Upload returning the old
    // pixels.
    Apply();
}

void Texture::Reinitialize(int width, int height) { SetImage(Image(std::max(width, 0), std::max(height, 0))); }

Color Texture::GetPixel(int x, int y) const { return _image.GetPixel(x, y).ToColor(); }

void Texture::SetPixel(int x, int y, const Color& color) { _image.SetPixel(x, y, Pixel::FromColor(color)); }

bool Texture::ReadPixels(const PixelRect& screenRect, int destX, int destY) {
    Image region = Renderer::Current().ReadScreen(screenRect);
    if (region.Empty()) return false;
    // destY counts from the bottom while image rows count from the top. With a height of 100,
    // destY 10 and a region 20 high, top is 70: rows 70 to 89 are written and 10 rows stay below
    // them.
    int top = Height() - destY - region.Height();
    for (int y = 0; y < region.Height(); ++y) {
        for (int x = 0; x < region.Width(); ++x) _image.SetPixel(destX + x, top + y, region.GetPixel(x, y));
    }
    return true;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const { return PngCodec::Encode(_image); }

const SpriteDefinition* Texture::FindAtlasSprite(const std::string& name) const {
    // With duplicate names the first entry wins. The pointer leads into _atlas, so it must not be
    // kept across SetAtlasSprites.
    for (const auto& sprite : _atlas) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

std::shared_ptr<Sprite> Texture::MakeAtlasSprite(const std::string& name) {
    const SpriteDefinition* definition = FindAtlasSprite(name);
    if (!definition) return nullptr;
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns this texture.
    return std::make_shared<Sprite>(shared_from_this(), *definition);
}

void Texture::SetWholeSpriteDefaults(glm::vec2 pivot, float pixelsPerUnit) {
    _wholePivot = pivot;
    _wholePixelsPerUnit = pixelsPerUnit;
}

std::shared_ptr<Sprite> Texture::MakeSprite() { return MakeSprite(_wholePixelsPerUnit, _wholePivot); }

std::shared_ptr<Sprite> Texture::MakeSprite(float pixelsPerUnit, glm::vec2 pivot) {
    auto sprite = Sprite::Create(shared_from_this(), _image.Bounds(), pivot, pixelsPerUnit);
    return sprite;
}

void Texture::ReleaseGpu() const {
    // Destroying an SDL renderer frees its textures too, so once the token has expired the handle
    // is just forgotten; destroying it here would free it twice.
    if (_gpu && !_gpuTarget.expired()) SDL_DestroyTexture(_gpu);
    _gpu = nullptr;
    _gpuTarget.reset();
}

int Texture::ReductionFor(int mipmapLimit) const {
    int steps = 0;
    int width = Width();
    int height = Height();
    // An 8 x 2 image with limit 5 goes to 4 x 1, 2 x 1, 1 x 1 and stops after 3 steps. A limit of
    // 0 or less gives 0.
    while (steps < mipmapLimit && (width > 1 || height > 1)) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++steps;
    }
    return steps;
}

// Each pixel is the mean of the 2 x 2 block it stands for (edge pixels of an
// odd size take what there is), weighted by alpha so that transparent
// neighbours do not darken the edges of a sprite.
Image Texture::Halved(const Image& image) {
    int width = std::max(1, image.Width() / 2);
    int height = std::max(1, image.Height() / 2);
    Image half(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters when a side is 1 pixel long: both samples then read index
                    // 0, and count still reaches 4.
                    int sx = std::min(image.Width() - 1, x * 2 + dx);
                    int sy = std::min(image.Height() - 1, y * 2 + dy);
                    Pixel p = image.GetPixel(sx, sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++count;
                }
            }
            // One opaque pixel with red 255 beside three fully transparent ones sums to 65025 over
            // an alpha of 255, so red stays 255 while alpha becomes 255 / 4, rounded to 64. A
            // block with no alpha at all would divide by zero, hence the 0.
            auto channel = [&](float sum) { return static_cast<std::uint8_t>(a > 0 ? std::lround(sum / a) : 0); };
            half.SetPixel(x, y, Pixel{channel(r), channel(g), channel(b),
                                      static_cast<std::uint8_t>(std::lround(a / count))});
        }
    }
    return half;
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, const std::shared_ptr<int>& targetToken) const {
    if (!renderer || _image.Empty()) return nullptr;
    int reduction = _followsQuality ? ReductionFor(Application::Screen().textureMipmapLimit) : 0;
    int width = Width();
    int height = Height();
    // Must shrink exactly as Halved does, because the update below fills the whole SDL texture
    // from an image of this size.
    for (int i = 0; i < reduction; ++i) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    // An SDL texture belongs to the renderer that made it and cannot be drawn by another.
    if (_gpu && _gpuTarget.lock() != targetToken) ReleaseGpu();
    if (_gpu && (_gpuWidth != width || _gpuHeight != height)) ReleaseGpu();
    if (!_gpu) {
        _gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!_gpu) {
            Log::Error(std::string("Could not make a texture for drawing: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(_gpu, SDL_BLENDMODE_BLEND);
        _gpuTarget = targetToken;
        _gpuWidth = width;
        _gpuHeight = height;
        // _version starts at 1 and grows, so 0 forces the pixel upload below for a new texture.
        _gpuVersion = 0;
    }
    if (_gpuVersion != _version || _gpuReduction != reduction) {
        SDL_SetTextureScaleMode(_gpu, _filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (reduction == 0) {
            SDL_UpdateTexture(_gpu, nullptr, _image.Bytes(), Width() * 4);
        } else {
            Image reduced = Halved(_image);
            // Starts at 1 because the line above has already done the first halving.
            for (int i = 1; i < reduction; ++i) reduced = Halved(reduced);
            SDL_UpdateTexture(_gpu, nullptr, reduced.Bytes(), reduced.Width() * 4);
        }
        _gpuVersion = _version;
        _gpuReduction = reduction;
    }
    return _gpu;
}

}  // namespace engine
