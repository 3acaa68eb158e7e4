#pragma once

#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/MaterialProperties.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

// Multiplies a second sprite's texture over a sprite (the parts of a
// painting as they are drawn). The renderer stays off from activation until
// the first frame after Init, and for good without a MultiplySprite. The
// picture is composed once and kept by the renderer (the sprite's
// rectangle only), so a frame costs one lookup.
class SpriteMultiply : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::shared_ptr<engine::Sprite> MultiplySprite;

    void Init();
    void onGUI() { Refresh(); }

    void OnEnable() override;
    void Start() override;
    void Update() override { Refresh(); }

    // (lowest u, highest u, lowest v, highest v) of the renderer's sprite.
    glm::vec4 MinMax() const { return _minMax; }

private:
    void Refresh();

    engine::Ref<engine::SpriteRenderer> _spr;
    std::shared_ptr<engine::Sprite> _sp;
    std::optional<engine::MaterialPropertyBlock> _propertyBlock;
    glm::vec4 _minMax{0};
};
