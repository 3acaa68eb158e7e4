#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// A villager. Until the villagers are in the game it carries only what the
// conversation bridge asks of a speaker: no food request and no timer.
class NpcBehaviour : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    // The food request, "none" when there is none.
    std::string GetFoodRequest() const { return "none"; }
    bool IsTimerRunning() const { return false; }
};
