#pragma once

#include "Engine/Core/Component.h"

// Per-sprite shader properties. Until the sprite effects are built there is
// nothing to refresh late in the frame.
class SpriteShaderProperties : public engine::Component {
public:
    void AnimationUpdate() {}
    // The hover outline of a usable object; drawn once the sprite effects are.
    void EnableOutline() {}
    void DisableOutline() {}
};
