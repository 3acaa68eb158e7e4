#pragma once

#include "Engine/Core/Component.h"

// Puts a particle effect into the sprites' depth order: the sorting order
// of its renderer becomes -2 x its z rounded (halves to even), the rule the
// player and the villagers sort by.
class ParticleEffectSort : public engine::Component {
public:
    static int OrderFor(float z);
    void Start() override;
};
