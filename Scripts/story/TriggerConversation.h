#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class Collider;
class TypeBuilder;
}  // namespace engine

// Starts a villager's conversation when the player walks into the object's
// trigger volume (while `CollisionConditions` holds), or when content calls
// Trigger, TimedTrigger or StartConversationWith.
class TriggerConversation : public engine::Component {
public:
    static constexpr float StartDelay = 0.3f;

    static void Reflect(engine::TypeBuilder& type);

    std::string WithNpc;
    bool DisableCollision = false;
    std::string CollisionConditions;

    void Trigger();
    void TimedTrigger(float seconds);
    void StartConversationWith(const std::string& npc);

    void OnTriggerEnter(engine::Collider& other) override;
};
