#pragma once

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// The teashop kitchen's oven. Until the teashop exists, using it only logs.
class TeashopOvenItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);
    void OnPlayerInteract();
};
