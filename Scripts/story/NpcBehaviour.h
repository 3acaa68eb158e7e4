#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Scripts/shell/InteractableItem.h"
#include "Scripts/story/CharacterStatesObject.h"
#include "Scripts/Utils/Timer.h"

namespace engine {
class Animator;
class ConversationActor;
class GameObject;
class RectTransform;
class RendererComponent;
class TypeBuilder;
class UiSubtitlePanel;
}  // namespace engine

class ClickContinue;
class InventoryUIItem;
class PlayerController;

// A villager. The manager makes it and hands it the state that applies now;
// it moves to a new state only where the player cannot see it happen, keeps
// the state in its actor's fields so that it survives saving, and sorts its
// sprites by depth. Near the player it shows its nametag and outline; talked
// to, it walks the player to its talk spot, opens its speech bubble (or its
// close-up) and runs its conversation.
//
// The code is split by concern: NpcBehaviour.cpp (initialisation, states,
// visibility and depth), NpcBehaviourConversation.cpp (tags, talking,
// bubbles and close-ups) and NpcBehaviourSequences.cpp (what conversation
// sequences ask of the villager: poses, gifts, trades, money, a food
// request, a timer, calling the player over).
class NpcBehaviour : public InteractableItem {
public:
    using State = CharacterStatesObject::State;

    static constexpr float ViewMargin = 0.01f;
    static constexpr float DefaultMusicVolume = 0.3f;
    static constexpr float MusicFadeSeconds = 5;

    static void Reflect(engine::TypeBuilder& type);

    // From the object's settings.
    engine::Ref<engine::Animator> PoseAnimator;
    glm::vec3 PlayerPositionLocal{0};
    glm::vec3 DefaultTagsPosition{0};
    std::string StartingPose;
    std::string HighlightPose;
    std::string CloseupSpeechBubble;
    std::shared_ptr<CharacterStatesObject> StatesObject;
    std::string BlockingWayCondition;
    std::string BlockingWayPose;
    engine::Ref<engine::GameObject> BlockingObstacle;

    // States (NpcBehaviour.cpp).
    engine::Task<> Init();
    void SetState(const State* state, bool skipCameraCheck);
    void SetStateByName(const std::string& name);
    // The applied state's name; none without one.
    const std::string* CurrentState() const { return _currentState ? &_currentState->Name : nullptr; }
    // What conversation conditions ask of the villager being talked to:
    // the food request ("none" when there is none) and the timer.
    std::string GetFoodRequest() const { return _foodRequest.empty() ? "none" : _foodRequest; }
    bool IsTimerRunning() const { return _timer && _timer->Counting(); }
    const State* CurrentStateEntry() const { return _currentState; }
    const std::string& ActorName() const { return _actorName; }
    bool CheckVisibility(const State* state) const;
    static bool IsOutOfCameraView(const glm::vec3& point);
    void SaveStateInActor(const std::string& stateName);
    void SetSpriteOrder();
    engine::RendererComponent* InitRenderer();
    bool Started() const { return _started; }

    // Conversations (NpcBehaviourConversation.cpp).
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    void OnConversationStart();
    void OnConversationEnd();
    void StartConversation();
    void PrepareForConversation(const std::string& title);
    void OpenSpeechBubble(const std::string& title, std::function<void(const std::string&)> onComplete);
    void StartConversationNow(const std::string& title);
    void SetBubblePosition();
    void CheckForBlockingCondition();
    void CheckForImportantResponse();
    void CloseupFadeActive(bool active);
    void ShiftToCloseup();
    void EndCloseup();
    void CloseupReady();
    void CloseupEnded();
    bool StartingConversation() const { return _startingConversation; }
    bool InCloseup() const { return _enableCloseup; }
    engine::GameObject* Bubble() const { return _bubbleHandle.Get(); }
    engine::GameObject* PlayerCloseup() const { return _playerBubbleHandle.Get(); }
    engine::RectTransform* DialoguePanel() const { return _dialoguePanel.Get(); }

    // Sequence methods (NpcBehaviourSequences.cpp), each called by name with
    // at most one text. Amounts and times are read whole; a text that is no
    // such number is refused with an error naming the method, and nothing
    // changes.
    void ChangePose(std::string pose);
    void ChangePlayerPose(std::string pose);
    void SellForageItem(std::string tag);
    void SellProduce();
    void OfferFood(std::string category);
    void ShowAlert(std::string name);
    void GiveCollectible(std::string address);
    void GiveReference(std::string key);
    void GiveItem(std::string key);
    void BuyItem(std::string key);
    void TakeItem(std::string key);
    void GiveMoney(std::string amount);
    void TakeMoney(std::string amount);
    void SetFoodRequest(std::string request);
    void StartTimer(std::string seconds);
    void CallPlayer();
    // The inventory windows' actions and close callback.
    void SellItem(InventoryUIItem* uiItem);
    void SellMultiItem(InventoryUIItem* uiItem, std::int64_t count);
    void OnInventoryClosed();
    // Where the player stands to talk, in world space.
    glm::vec3 TalkSpot() const;
    static void ReflectSequenceMethods(engine::TypeBuilder& type);

    void Start() override;
    void LateUpdate() override;
    void OnBecameVisible();
    void OnBecameInvisible();

private:
    engine::Task<> ChangeState(const State* newState);
    engine::Task<> OpenSpeechBubbleTask(std::string title, std::function<void(const std::string&)> onComplete);
    engine::Task<> OpenPlayerCloseup(std::shared_ptr<bool> done);
    engine::Task<> OpenVillagerBubble(std::string address, std::shared_ptr<bool> done);
    engine::Task<> ShowNametag(std::uint64_t request);
    engine::Task<> ShowResponseTag(std::uint64_t request);
    engine::Task<> ShowCloseupFade();
    void PlayPose(const std::string& pose);
    void PlayCurrentPose();
    glm::vec3 TagsPosition() const;
    engine::GameObject* Child(const char* name, const engine::GameObject* besides = nullptr) const;
    engine::ConversationActor* Actor() const;
    void SetIdleDirection(float facing);
    void AbandonConversation(const std::string& title, const std::string& why);
    void EndCloseupObjects();
    void ReleaseBubble();
    void SendLater(const char* message);

    engine::Ref<PlayerController> _player;
    engine::Ref<engine::UiSubtitlePanel> _subtitlePanel;
    engine::Ref<ClickContinue> _continue;
    engine::Ref<engine::RectTransform> _dialoguePanel;
    glm::vec3 _dialogueWorldPoint{0};
    bool _allowcheckForResponses = true;
    bool _enableCloseup = false;
    bool _startingConversation = false;
    const State* _currentState = nullptr;
    std::string _actorName;
    std::string _foodRequest;
    engine::Ref<Timer> _timer;
    engine::Ref<engine::Animator> _defaultPoseAnimator;
    engine::Ref<engine::Animator> _playerPoseAnimator;
    engine::Ref<engine::GameObject> _bubbleHandle;
    engine::Ref<engine::GameObject> _playerBubbleHandle;
    engine::Ref<engine::RendererComponent> _renderer;
    std::int32_t _sortOrderOffset = 0;
    engine::Ref<engine::GameObject> _closeupFadeObject;
    bool _started = false;
    bool _rendererFixed = false;
    // Raised by every request for a tag and when the player leaves, so a
    // tag that arrives for an older request is thrown away.
    std::uint64_t _nametagRequest = 0;
    std::uint64_t _responseTagRequest = 0;
    bool _playerNear = false;
};
