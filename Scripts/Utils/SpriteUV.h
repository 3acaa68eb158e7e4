#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// Gives the sprite's shader the v range of its sprite in the atlas and the
// fraction below which the wind leaves it still.
class SpriteUV : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    float StartingPoint = 0;

    void Start() override;

    glm::vec2 MinMax() const { return _minMax; }

private:
    glm::vec2 _minMax{0};
};
