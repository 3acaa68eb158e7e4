#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Bounds.h"
#include "Engine/Rendering/Sprite.h"

namespace engine {

class TypeBuilder;

// Frames the sprites set to show inside a mask: they are clipped to the
// screen rectangle that the mask's sprite covers. The mask draws nothing.
class SpriteMask : public Component {
public:
    static void Reflect(TypeBuilder& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    float AlphaCutoff() const { return _alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { _alphaCutoff = cutoff; }
    bool Upright() const { return _upright; }

    // World bounds of the sprite as the main camera sees it; a point at the
    // object without a sprite.
    Bounds GetBounds() const;

private:
    std::shared_ptr<Sprite> _sprite;
    float _alphaCutoff = 0.2f;
    bool _upright = true;
};

}  // namespace engine
