#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// Puts the player into a state when its scene starts: the village wakes a
// player who arrives asleep from the opening.
class PlayerStateOnStart : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::string State = "Walking";

    void Start() override;
};
