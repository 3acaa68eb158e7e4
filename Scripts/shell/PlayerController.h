#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/PointerEventData.h"
#include "Scripts/saving/SaveResult.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class InputDevice;
class NavMeshAgent;
class PlayerInput;
class RectTransform;
class RendererComponent;
class TypeBuilder;
enum class InputDeviceChange;
}  // namespace engine

class AudioPlay;
class PlayerCam;
struct PlayerPlacement;
class SpriteShaderProperties;
class Timer;

// The one player object's controller and the single entry of all player
// input. Input goes to exactly one handler at a time: the world handler
// (HandleInputAction) or whatever a screen attached. It also counts the open
// blocking screens, steers the navigation agent, holds the player state and
// probes for the nearest usable object.
//
// Its code is split by concern: PlayerController.cpp (life cycle and shared
// pieces), PlayerControllerInput.cpp (routing, blocking screens, HUD, devices),
// PlayerControllerMovement.cpp (steering, states, the probe),
// PlayerControllerSaving.cpp (the save gate, item helpers, start-up state and
// story-data fix-ups).
class PlayerController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    PlayerController();

    static PlayerController* Instance();
    static std::vector<SpriteShaderProperties*>& LateUpdateBehaviours();
    static void AddLateUpdateBehaviour(SpriteShaderProperties* item);
    static void RemoveLateUpdateBehaviour(SpriteShaderProperties* item);

    // Editor-set.
    engine::AssetReference DefaultActions;
    engine::AssetReference SwitchActions;
    glm::vec3 TagsPosition{0, 2, 0};
    engine::Ref<engine::Animator> CharacterAnimator;
    engine::Event<const std::string&> OnControlsChanged;
    std::shared_ptr<engine::AnimatorController> CoracleMovementAnimator;
    std::shared_ptr<engine::AnimatorController> DreamAnimator;

    // Input routing.
    std::string InputControlScheme();
    void AttachInput(const engine::InputActionHandler& handler);
    void DetachInput();
    void SetHandleInputActive(bool active);
    void OnBlockingUIOpened(bool opened);
    void HandleInputAction(const engine::InputActionContext& context);
    void OnEscape();
    void OnInventory();
    void OnQuestLog();
    void OnMap() {}
    void OnTeashop();

    // Movement, states and the probe.
    const std::string& State() const { return _currentState; }
    ::PlayerCam* PlayerCam() const;
    void SetDestination(glm::vec3 position, std::function<void()> onComplete);
    void Teleport(glm::vec3 position);
    void MoveTo(glm::vec3 position);
    void SwitchToState(const std::string& value);
    void SetBoatToDefaultDock();
    void OnMove(glm::vec2 move);
    void OnPoint(glm::vec2 position);
    void OnInteract();
    void OnInteractUI(const std::vector<engine::RaycastResult>& hits);
    void OnMenuPanelOpen();

    // Saving and items (PlayerControllerSaving.cpp). SaveGame is the one
    // entry to saving the game: it refuses (Skipped) where a save must not be
    // made, and otherwise hands over to the player's SaveLoadSystem.
    void SaveGame(SaveCallback onComplete = {}, std::optional<std::string> backupName = {});
    // The item that holds the added count; none when the facility makes none.
    static engine::ItemPtr AddToInventory(const std::string& key, std::int64_t count);
    // True when an item of `key` was held. Taking more than is held removes
    // what is held; giveMoney sells one item for its "SellCost".
    static bool DeductFromInventory(const std::string& key, std::int64_t count, bool giveMoney);

    // Start-up, right after the saved game is applied.
    void InitState();
    void ApplyDbMigrations();

    // What the probe made current, or null.
    engine::GameObject* CurrentInteractable() const { return _interactable.Get(); }
    bool HandleInputActive() const { return _handleInputActive; }
    int BlockingUiOpenedCount() const { return _blockingUiOpenedCount; }
    bool Moving() const { return _moving; }
    glm::vec3 Movement() const { return _movement; }

    // Sorting order of a sprite standing at depth z: two steps per unit,
    // z rounded half to even.
    static int DepthSortingOrder(float z);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::InputActionHandler WorldHandler();
    engine::PlayerInput* Input();
    void SetUpInput();
    void ListenToSceneChanges();
    void PlaceAfterSceneChange(const PlayerPlacement& placement);
    void AttachDefaultInput();
    void CancelReattach();
    void OnDeviceChange(const engine::InputDevice& device, engine::InputDeviceChange change);
    void OnControlSchemeChanged(const std::string& scheme);
    void RefreshHud();
    void BeginPress();
    void ReleasePointer();
    bool IsPointerOverUI();
    void CountPointerMoveWhileHidden();
    void SetCursorVisible(bool visible);
    void HideJoystick();
    void DestroyTapTimer();

    void SortByDepth();
    void Steer();
    void FeedAnimator();
    void Probe();
    void SetBoatingLook(bool on);
    void StartBobbing(engine::GameObject* coracle, engine::GameObject* character);
    void SortBoatSprites();
    void KillBoatingTweens();
    void WriteStoryState(const std::string& value);
    void PlayRunning();
    void StopRunning();
    glm::vec3 ScreenToViewport(glm::vec2 screen) const;
    glm::vec3 WorldToViewport(glm::vec3 world) const;
    void PlaceJoystick(glm::vec2 origin, glm::vec2 point);

    void SetAnimatorFloat(const std::string& name, float value);
    void SetAnimatorController(const std::shared_ptr<engine::AnimatorController>& controller);
    void PlayAnimatorState(const std::string& state);
    engine::GameObject* CharacterObject() const;
    engine::RendererComponent* ChildRenderer(const engine::GameObject* object) const;

    static PlayerController* _instance;

    engine::Ref<engine::RectTransform> _touchJoystick;
    engine::Ref<engine::RectTransform> _touchJoystickButton;
    engine::Ref<engine::RendererComponent> _characterSprite;
    engine::Ref<engine::NavMeshAgent> _agent;
    glm::vec3 _movement{0};
    engine::Ref<engine::GameObject> _interactable;
    engine::Ref<AudioPlay> _audio;
    engine::Ref<engine::PlayerInput> _input;
    engine::InputActionHandler _currentInputHandler;
    std::array<engine::RaycastHit, 3> _collisionHits{};
    std::vector<engine::RaycastHit> _collisionHitsList;
    std::vector<engine::RaycastResult> _uiRaycastHits;
    std::uint32_t _collisionMask = 0;
    int _numDevices = 0;
    int _numTimesPointerMovedWhileInvisible = 0;
    engine::Ref<::PlayerCam> _playerCam;
    glm::vec2 _pointPosition{0};
    glm::vec2 _pointStartPosition{0};
    engine::Tween _coracleBobbingTween;
    std::vector<engine::Tween> _coracleTweens;
    // Where the bobbing moved from: relative tweens killed mid-leg would
    // otherwise leave the boat and the character a little further each trip.
    struct RestPose {
        engine::Ref<engine::GameObject> object;
        glm::vec3 localPosition{0};
        glm::vec3 localEulerAngles{0};
    };
    std::vector<RestPose> _boatingRest;
    engine::Ref<engine::GameObject> _head;
    engine::Ref<engine::GameObject> _coracle;
    std::shared_ptr<engine::AnimatorController> _defaultAnimationController;
    engine::Ref<Timer> _tapDetectTimer;
    // The pending return of the world handler after DetachInput.
    engine::Ref<Timer> _reattachTimer;
    bool _handleInputActive = true;
    bool _moving = false;
    std::string _currentState;
    bool _timeStatus = false;
    int _blockingUiOpenedCount = 0;
    engine::Ref<engine::GameObject> _hud;
    engine::Ref<engine::GameObject> _touchInventoryBtn;
    engine::Ref<engine::GameObject> _touchMenuBtn;
    engine::Subscription _deviceChanges;
    engine::Subscription _schemeChanges;
    engine::Subscription _controlsChangedListener;
    engine::Subscription _sceneChangeStarted;
    engine::Subscription _sceneChangePlacement;
    engine::Subscription _sceneChangeEnded;
};
