#pragma once

#include "Engine/Core/Component.h"

// Per-sprite shader properties. Until the sprite effects are built there is
// nothing to refresh late in the frame and the hover outline is not drawn.
class SpriteShaderProperties : public engine::Component {
public:
    void AnimationUpdate() {}
    void EnableOutline() {}
    void DisableOutline() {}
};
