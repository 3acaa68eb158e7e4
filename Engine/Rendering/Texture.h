#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Rendering/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

// How a sprite inside a packed texture is cut out; see SpriteAtlas.
struct SpriteDefinition {
    std::string name;
    PixelRect rect;              // pixels, origin at the texture's top left
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of the rect from its bottom left
    float pixelsPerUnit = 100;
    glm::vec4 border{0.0f};      // left, bottom, right, top in pixels
};

enum class FilterMode { Point = 0, Bilinear = 1 };

// Pixels the renderer can draw: an Image on the CPU, uploaded to the render
// target's renderer when first drawn and again after every Apply.
class Texture : public Asset, public std::enable_shared_from_this<Texture> {
public:
    Texture() = default;
    Texture(int width, int height);
    explicit Texture(Image image);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height);
    // PNG or JPEG bytes from outside; null and `error` when they do not decode.
    static std::shared_ptr<Texture> FromBytes(std::span<const std::uint8_t> bytes, std::string& error);

    int Width() const { return _image.Width(); }
    int Height() const { return _image.Height(); }
    const Image& GetImage() const { return _image; }

    // Replaces the pixels with decoded PNG or JPEG bytes, resizing; false
    // (logged, pixels kept) when they do not decode.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    void SetImage(Image image);
    // Resizes to transparent pixels.
    void Reinitialize(int width, int height);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Pixel edits reach the screen after Apply.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

    // Copies `screenRect` of the drawn screen (pixels, origin at the bottom
    // left, clamped to the screen) into this texture at (destX, destY), where
    // destY counts from the texture's bottom. False when nothing was drawn.
    bool ReadPixels(const PixelRect& screenRect, int destX, int destY);
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Content textures follow the global texture quality (the screen
    // settings' mip limit): each step draws them from an image of half the
    // size. Textures made in code (text pictures, captures) stay sharp.
    bool FollowsTextureQuality() const { return _followsQuality; }
    void SetFollowsTextureQuality(bool follows) { _followsQuality = follows; }
    // Steps of halving applied for a limit, never below one pixel.
    int ReductionFor(int mipmapLimit) const;
    static Image Halved(const Image& image);

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter) { _filter = filter; }

    // Sprites packed in this texture ("sheet.png.atlas.json" beside it).
    const std::vector<SpriteDefinition>& AtlasSprites() const { return _atlas; }
    void SetAtlasSprites(std::vector<SpriteDefinition> sprites) { _atlas = std::move(sprites); }
    // Pivot and pixels per unit of a sprite of the whole texture (the atlas
    // file's defaults; the centre and 100 without one).
    void SetWholeSpriteDefaults(glm::vec2 pivot, float pixelsPerUnit);
    const SpriteDefinition* FindAtlasSprite(const std::string& name) const;
    // A new sprite of an atlas entry, or null when there is none of that name.
    std::shared_ptr<Sprite> MakeAtlasSprite(const std::string& name);
    // A new sprite of the whole texture with the whole-sprite defaults.
    std::shared_ptr<Sprite> MakeSprite();
    std::shared_ptr<Sprite> MakeSprite(float pixelsPerUnit, glm::vec2 pivot);

    // The renderer's copy on the current target, uploaded when stale. The
    // token identifies the target; it expires when the target goes away.
    SDL_Texture* Upload(SDL_Renderer* renderer, const std::shared_ptr<int>& targetToken) const;

private:
    void ReleaseGpu() const;

    Image _image;
    std::uint64_t _version = 1;
    FilterMode _filter = FilterMode::Point;
    std::vector<SpriteDefinition> _atlas;
    glm::vec2 _wholePivot{0.5f, 0.5f};
    float _wholePixelsPerUnit = 100;

    mutable SDL_Texture* _gpu = nullptr;
    mutable std::weak_ptr<int> _gpuTarget;
    mutable std::uint64_t _gpuVersion = 0;
    mutable int _gpuWidth = 0;
    mutable int _gpuHeight = 0;
    mutable int _gpuReduction = 0;
    bool _followsQuality = false;
};

}  // namespace engine
