#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// The villager manager, reached through the object tagged "NpcManager".
// Until the villagers are in the game it answers from the actor field
// "State" alone.
class NpcManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);
    static NpcManager* Instance();

    // The villager's current state; the actor field "State" of `npc`.
    std::string GetNpcState(const std::string& npc);

    void Awake() override;
    void OnDestroy() override;

private:
    static NpcManager* _instance;
};
