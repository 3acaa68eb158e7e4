#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class Animator;
class ConversationActor;
class GameObject;
class RectTransform;
class RendererComponent;
class SpriteRenderer;
class TypeBuilder;
class UiSubtitlePanel;
}  // namespace engine

class ClickContinue;
class InventoryUIItem;
class PlayerController;

// A tea-time guest on a seat of the evening teashop. Used by the player it
// opens its speech bubble and runs its conversation; the conversation's
// sequences call the methods below by name (request, offer, serve, pay) and
// its conditions read the guest through the conversation bridge. Nothing of
// a visit is saved: request, timer and servings last as long as the scene.
class CustomerBehaviour : public InteractableItem {
public:
    static constexpr int MaxServings = 3;
    static constexpr float ServedSeconds = 30;
    static constexpr float AlertSeconds = 3;
    static constexpr float MusicFadeSeconds = 5;
    static constexpr float NametagScale = 0.9f;
    static constexpr float ViewMargin = 0.01f;

    static void Reflect(engine::TypeBuilder& type);

    // From the object's settings.
    engine::Ref<engine::Animator> PoseAnimator;
    glm::vec3 DefaultTagsPosition{0};
    std::string StartingPose;
    std::string HighlightPose;

    void Start() override;
    void LateUpdate() override;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    void OnConversationStart();
    void OnConversationEnd();

    // Sequence methods, each with at most one text argument.
    void StartConversation(const std::string& title);
    void ChangePose(const std::string& pose);
    void ShowAlert(const std::string& text);
    void GiveItem(const std::string& key);
    void BuyItem(const std::string& key);
    void TakeItem(const std::string& key);
    void GiveMoney(const std::string& amount);
    void TakeMoney(const std::string& amount);
    void SetFoodRequest(const std::string& key) { _foodRequest = key; }
    void CreateFoodRequest();
    void StartTimer(const std::string& seconds);
    void OfferFood(const std::string& category);
    void FoodServed();

    // What conversation conditions ask of the guest.
    std::string GetFoodRequest() const { return _foodRequest.empty() ? "none" : _foodRequest; }
    bool IsTimerRunning() const { return static_cast<bool>(_timer); }
    bool CanServeFood() const { return _timesServed < MaxServings; }

    engine::RendererComponent* InitRenderer();
    static bool IsOutOfCameraView(const glm::vec3& point);

    const std::string& ActorName() const { return _actorName; }
    int TimesServed() const { return _timesServed; }
    bool StartingConversation() const { return _startingConversation; }
    engine::GameObject* Bubble() const { return _bubbleHandle.Get(); }
    engine::RectTransform* DialoguePanel() const { return _dialoguePanel.Get(); }
    // The sale the offer window runs for the chosen item.
    void SellOffered(InventoryUIItem* item);
    void OfferClosed();

private:
    engine::Task<> ShowNametag(std::uint64_t request);
    engine::Task<> OpenBubble(std::string title);
    void StartConversationNow(const std::string& title);
    void AbandonConversation(const std::string& title, const std::string& why);
    void ReleaseBubble();
    void PlayPose(const std::string& pose);
    engine::GameObject* Child(const char* name, const engine::GameObject* besides = nullptr) const;
    engine::SpriteRenderer* FoodRenderer() const;
    engine::ConversationActor* Actor() const;
    void SendInventoryClosed();

    engine::Ref<PlayerController> _player;
    engine::Ref<engine::UiSubtitlePanel> _subtitlePanel;
    engine::Ref<ClickContinue> _continue;
    engine::Ref<engine::GameObject> _bubbleHandle;
    engine::Ref<engine::RectTransform> _dialoguePanel;
    glm::vec3 _dialogueWorldPoint{0};
    std::string _actorName;
    std::string _foodRequest;
    engine::Ref<Timer> _timer;
    int _timesServed = 0;
    std::int32_t _sortOrderOffset = 0;
    // From the use that loads the bubble until the conversation starts (or
    // is given up), so a second use cannot open a second bubble.
    bool _startingConversation = false;
    bool _playerNear = false;
    std::uint64_t _nametagRequest = 0;
};
