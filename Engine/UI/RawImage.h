#pragma once

#include <memory>

#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/UI/Graphic.h"

namespace engine {

// A whole texture (a downloaded avatar, a captured picture) over the
// rectangle, showing the part given by the UV rectangle.
class RawImage : public Graphic {
public:
    static void Reflect(TypeBuilder& type);

    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { _texture = std::move(texture); }
    // x, y, width, height in 0..1 of the texture, from its lower left.
    const UiRect& UvRect() const { return _uvRect; }
    void SetUvRect(const UiRect& rect) { _uvRect = rect; }

    void Populate(const UiMeshContext& context) override;
    glm::vec2 PreferredSize() override;

private:
    std::shared_ptr<engine::Texture> _texture;
    UiRect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
