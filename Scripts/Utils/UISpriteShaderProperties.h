#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Utils/OutlineFader.h"

namespace engine {
class Graphic;
class TypeBuilder;
}  // namespace engine

// The hover outline of a UI image (the map's buttons): the image is the
// outline itself, transparent until the outline is enabled, and fades and
// pulses like a sprite's outline through its colour.
class UISpriteShaderProperties : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    engine::Color OutlineColour1{0.86f, 0.78f, 0.69f, 1};

    void EnableOutline();
    void DisableOutline();
    void MaterialUpdate();

    void Awake() override;
    void OnDestroy() override;

    const engine::Color& OutlineColour() const { return _outline.Colour(); }

private:
    engine::Ref<engine::Graphic> _spr;
    OutlineFader _outline{this, [this](const engine::Color&) { MaterialUpdate(); }};
};
