#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/MaterialProperties.h"
#include "Scripts/Utils/OutlineFader.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

// The sprite effects of a world object: the hover outline that marks what
// the player can use, the shadow's placement, the sprite's bounds and UV
// limits and the wind's sway. Everything is written into the renderer's own
// property block (read back first, so values others set survive), never
// into a copy of the shared material. Objects with an animator re-read the
// limits late in each frame, when the animation changed the sprite.
class SpriteShaderProperties : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    engine::Color OutlineColour1{0.86f, 0.78f, 0.69f, 1};
    glm::vec2 ShadowPivot{0, 0};
    glm::vec2 ShadowScale{1, 1};
    bool WindEnabled = false;
    float WindIntensity = 0;
    float WindSpeed = 1;
    float WindTurbulence = 0;
    float WindTurbulenceSpeed = 1;
    float WindSpriteRigidity = 0;

    void EnableOutline();
    void DisableOutline();
    void SpriteChanged();
    void AnimationUpdate();
    void GetSpriteUV();
    void MaterialUpdate();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const engine::Color& OutlineColour() const { return _outline.Colour(); }
    const OutlineFader& Outline() const { return _outline; }
    glm::vec4 UVLimits() const { return _minMaxUV; }
    glm::vec4 BoundsSize() const { return _boundsSize; }
    float WindFactor() const { return _windFactor; }

    // (lowest v, highest v, lowest u, highest u) over the points, each pass
    // starting from lowest 1 and highest 0.
    static glm::vec4 UVLimitsOf(const std::vector<glm::vec2>& uv);

private:
    engine::Ref<engine::SpriteRenderer> _spr;
    std::shared_ptr<engine::Sprite> _sp;
    engine::MaterialPropertyBlock _propertyBlock;
    OutlineFader _outline{this, [this](const engine::Color&) { MaterialUpdate(); }};
    glm::vec4 _minMaxUV{0};
    glm::vec4 _boundsSize{0};
    std::vector<glm::vec2> _uv;
    float _windFactor = 0.001f;
    bool _registered = false;
};
