#pragma once

#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Core/WiredEvent.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class GameObject;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine

// A usable object whose reactions are wired in content: walking up, walking
// away and using it raise events, and the public actions below are what
// those events call. Using it is gated by a Lua condition (walking up too,
// with ConditionOnTrigger); a refusal shows an alert for AlertSeconds.
// A conversation it starts is held with the object itself (the easel): the
// player's input continues it until it ends, then goes back to the world.
class DynamicObject : public InteractableItem {
public:
    static constexpr float AlertSeconds = 3;

    static void Reflect(engine::TypeBuilder& type);

    std::string Conditions;
    std::string FalseAlertMessage;
    bool ConditionOnTrigger = false;
    engine::WiredEvent OnPlayerTrigger;
    engine::WiredEvent OnPlayerTriggerExit;
    engine::WiredEvent OnPlayerInteracted;
    engine::WiredEvent OnDetailClosed;
    engine::WiredEvent OnFalseInteraction;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    void PlayAnimation(const std::string& state);
    void OpenShop(const std::string& shopTag);
    void OpenPotteryShop();
    void OpenCraftingShop();
    void ShowDetail(const std::string& imageAddress);
    void EnableChild(engine::GameObject* child);
    void DisableChild(engine::GameObject* child);
    void RunScript(const std::string& code);
    void StartConversationWith(const std::string& npc);
    void StartConversation(const std::string& title);
    void OpenPainting(const std::string& paintingKey);
    void SendTriggerToTag(const std::string& tag, const std::string& message);
    void Show();
    void Hide();
    void ChangeVisibility(bool visibility);

    bool InConversation() const { return _inConversation; }
    void ConversationInput(const engine::InputActionContext& context);
    void OnConversationEnd(engine::Ref<engine::GameObject> actor);
    void OnDestroy() override;

private:
    bool ConditionHolds() const;

    bool _inConversation = false;
};
