#pragma once

#include <memory>

#include "Engine/Rendering/RenderQueue.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Engine/Rendering/Sprite.h"

namespace engine {

class SpriteMask;

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Draws a sprite at its object: upright and facing the camera by default,
// or lying in the object's local x-y plane when not `upright`. The colour
// multiplies the texture (its alpha fades the sprite), after the material's
// "_Color" and the lights.
class SpriteRenderer : public RendererComponent {
public:
    static void Reflect(TypeBuilder& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        _sprite = std::move(sprite);
        BoundsDataChanged();
    }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    bool Upright() const { return _upright; }
    void SetUpright(bool upright) {
        _upright = upright;
        BoundsDataChanged();
    }
    SpriteMaskInteraction MaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { _maskInteraction = interaction; }

    Bounds GetBounds(const Camera* camera = nullptr) const override;
    void Submit(RenderContext& context) override;

    // The mask that clips this sprite: the first active one under the
    // nearest of its object and its parents that has one.
    SpriteMask* FindMask() const;

protected:
    bool BoundsInputsChanged() override;
    bool ReportsBoundsChanges() const override { return true; }
    bool BoundsFaceCamera() const override { return _upright; }

private:
    void SubmitShadow(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                      const std::shared_ptr<const Texture>& texture, DrawOptions options) const;
    // The wind's sway: the sprite as bands of texel rows, each shifted
    // sideways by the wind at its height, the rows below "_VStart" held
    // still. False when there is no wind.
    bool SubmitSwaying(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                       const std::shared_ptr<const Texture>& texture, Color32 color, const DrawOptions& options) const;
    // Sideways world units of a row at `weight` (0 still, 1 the top) at `time`.
    float WindOffset(float weight, double time) const;
    // Texture pixels that "_MultiplyTex" covers: "_SpriteUVMinMax", else the sprite's rectangle.
    PixelRect MultiplyArea(const Texture& texture) const;
    void SubmitOutline(RenderContext& context, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                       const std::shared_ptr<const Texture>& texture, const DrawOptions& options) const;

    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    bool _upright = true;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    // What the kept bounds were made from; held so that its address stays its own.
    std::shared_ptr<Sprite> _boundsSprite;
    bool _boundsUpright = true;
};

}  // namespace engine
