/*
 * Sends player contact, delayed requests and requests with a new name through Trigger, which asks
 * NpcManager to start the conversation named by WithNpc. Without an NpcManager nothing happens.
 */
#include "Scripts/story/TriggerConversation.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/story/NpcManager.h"

TEATIME_COMPONENT(TriggerConversation);

void TriggerConversation::Reflect(engine::TypeBuilder& type) {
    type.Field("WithNpc", &TriggerConversation::WithNpc)
        .Field("DisableCollision", &TriggerConversation::DisableCollision)
        .Field("CollisionConditions", &TriggerConversation::CollisionConditions)
        .Message("Trigger", &TriggerConversation::Trigger)
        .Message("TimedTrigger", &TriggerConversation::TimedTrigger)
        .Message("StartConversationWith", &TriggerConversation::StartConversationWith);
}

void TriggerConversation::Trigger() {
    if (NpcManager* manager = NpcManager::Instance()) manager->StartConversationWith(WithNpc);
}

void TriggerConversation::TimedTrigger(float seconds) {
    // The Ref is tested when the timer ends, so a component gone by then is not called. WithNpc is
    // also read only then.
    engine::Ref<TriggerConversation> self(this);
    Timer::Set(this, seconds)->OnEnd([self] {
        if (self) self->Trigger();
    });
}

void TriggerConversation::StartConversationWith(const std::string& npc) {
    // The name stays, so later contact uses it too.
    WithNpc = npc;
    TimedTrigger(StartDelay);
}

void TriggerConversation::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().Name() != "Player" || DisableCollision) return;
    // Empty conditions always pass; otherwise a missing dialogue manager blocks the conversation.
    if (!CollisionConditions.empty()) {
        engine::DialogueManager* manager = engine::DialogueManager::Instance();
        if (!manager || !manager->System().Lua().IsTrue(CollisionConditions)) return;
    }
    Trigger();
}
