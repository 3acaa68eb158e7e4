/*
 * Sets up the player object and drives its work in each frame, and gives other code one shared way
 * to reach it. Start collects the components, subscribes to the loading screen's events and
 * prepares the input. Update then runs the steps of the frame in a fixed order, and LateUpdate
 * updates the registered sprite effects. The instance pointer and the effect list are static, so
 * they are shared state beyond a single player object.
 */
#include "Scripts/shell/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerCam.h"

TEATIME_COMPONENT(PlayerController);

PlayerController* PlayerController::_instance = nullptr;

void PlayerController::Reflect(engine::TypeBuilder& type) {
    type.Field("DefaultActions", &PlayerController::DefaultActions)
        .Field("SwitchActions", &PlayerController::SwitchActions)
        .Field("TagsPosition", &PlayerController::TagsPosition)
        .Field("CharacterAnimator", &PlayerController::CharacterAnimator)
        .Field("CoracleMovementAnimator", &PlayerController::CoracleMovementAnimator)
        .Field("DreamAnimator", &PlayerController::DreamAnimator)
        .Field("_touchJoystick", &PlayerController::_touchJoystick)
        .Field("_touchJoystickButton", &PlayerController::_touchJoystickButton)
        .Message("OnEscape", &PlayerController::OnEscape)
        .Message("OnInventory", &PlayerController::OnInventory)
        .Message("OnQuestLog", &PlayerController::OnQuestLog)
        .Message("OnMap", &PlayerController::OnMap)
        .Message("OnTeashop", &PlayerController::OnTeashop)
        .Message("OnInteract", &PlayerController::OnInteract)
        .Message("OnMenuPanelOpen", &PlayerController::OnMenuPanelOpen)
        .Message("SwitchToState", &PlayerController::SwitchToState);
}

// Reserves as many places as the fixed hit buffer has, so copying a full buffer into the list
// needs no allocation.
PlayerController::PlayerController() { _collisionHitsList.reserve(_collisionHits.size()); }

// Returns the cached player while it lives and otherwise searches by tag. The result is null when
// there is no tagged object or it lacks this component, so callers must check it; the next call
// searches again.
PlayerController* PlayerController::Instance() {
    if (_instance && !_instance->IsDestroyed()) return _instance;
    _instance = nullptr;
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        _instance = player->GetComponent<PlayerController>();
    }
    return _instance;
}

// A local static is created on first use, so effects can register before any player exists. The
// list holds raw pointers: an effect must be removed before its memory is freed.
std::vector<SpriteShaderProperties*>& PlayerController::LateUpdateBehaviours() {
    static std::vector<SpriteShaderProperties*> behaviours;
    return behaviours;
}

// Duplicates are not filtered: an effect added twice is updated twice per frame and needs two
// removals, since each removal erases one entry. Removing an unknown effect does nothing.
void PlayerController::AddLateUpdateBehaviour(SpriteShaderProperties* item) {
    LateUpdateBehaviours().push_back(item);
}

void PlayerController::RemoveLateUpdateBehaviour(SpriteShaderProperties* item) {
    auto& list = LateUpdateBehaviours();
    if (auto found = std::find(list.begin(), list.end(), item); found != list.end()) list.erase(found);
}

::PlayerCam* PlayerController::PlayerCam() const { return _playerCam.Get(); }

// A greater z gives a lower order: 2.4 gives -4, 3.5 rounds to 4 and gives -8, and -1.2 gives 2.
// The results are even, which leaves an odd order free between two neighbouring depths.
int PlayerController::DepthSortingOrder(float z) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    return -2 * static_cast<int>(std::nearbyint(z));
}

void PlayerController::Start() {
    if (engine::Camera* main = engine::Camera::Main()) _playerCam = main->GetComponent<::PlayerCam>();
    _agent = GetComponent<engine::NavMeshAgent>();
    _audio = GetComponent<AudioPlay>();
    if (engine::GameObject* character = CharacterObject()) {
        _characterSprite = character->GetComponent<engine::RendererComponent>();
    }
    _input = GetComponent<engine::PlayerInput>();
    ListenToSceneChanges();
    SetUpInput();
    // The agent moves the object but must not turn it.
    if (_agent) _agent->SetUpdateRotation(false);
    // A state set before Start is kept.
    if (_currentState.empty()) _currentState = Constants::PlayerStates::Walking;
    if (CharacterAnimator) _defaultAnimationController = CharacterAnimator->RuntimeAnimatorController();
    _collisionMask = static_cast<std::uint32_t>(engine::LayerMask::GetMask({"Pickable", "FarmPatch"}));
}

// A scene change freezes the input while it darkens, places the player once
// black, and gives the input back when it is over.
void PlayerController::ListenToSceneChanges() {
    // The handlers capture a raw `this`, so the subscriptions are kept in members and reset in
    // OnDestroy. Otherwise an event after that would call into a dead object.
    _sceneChangeStarted = LoadingScreen::OnChangeStarted().Subscribe([this] { SetHandleInputActive(false); });
    _sceneChangePlacement = LoadingScreen::OnPlacePlayer().Subscribe(
        [this](const PlayerPlacement& placement) { PlaceAfterSceneChange(placement); });
    _sceneChangeEnded = LoadingScreen::OnChangeEnded().Subscribe([this] { SetHandleInputActive(true); });
}

// Position and pose are both optional: without a position the player stays put, and an empty pose
// leaves the animation alone. Input works from this point on, and the end of the change switches
// it on once more.
void PlayerController::PlaceAfterSceneChange(const PlayerPlacement& placement) {
    if (placement.position) Teleport(*placement.position);
    if (!placement.pose.empty() && CharacterAnimator) CharacterAnimator->Play(placement.pose);
    SetHandleInputActive(true);
}

void PlayerController::Update() {
    SortByDepth();
    Steer();
    FeedAnimator();
    Probe();
    // A finger held still may send no new pointer event, so while moving by touch the last
    // position is passed on again in each frame.
    if (_moving && InputControlScheme() == Constants::ControlSchemes::Touch) OnPoint(_pointPosition);
}

void PlayerController::LateUpdate() {
    // A copy: an effect may unregister itself while it updates.
    std::vector<SpriteShaderProperties*> behaviours = LateUpdateBehaviours();
    for (SpriteShaderProperties* behaviour : behaviours) {
        // The copy may still hold an effect that an earlier one in this pass destroyed.
        if (behaviour && !behaviour->IsDestroyed()) behaviour->AnimationUpdate();
    }
}

void PlayerController::OnDestroy() {
    _deviceChanges.Reset();
    _schemeChanges.Reset();
    _controlsChangedListener.Reset();
    _sceneChangeStarted.Reset();
    _sceneChangePlacement.Reset();
    _sceneChangeEnded.Reset();
    KillBoatingTweens();
    // Another player may already have become the instance; its pointer must not be cleared by the
    // old one.
    if (_instance == this) _instance = nullptr;
}

engine::GameObject* PlayerController::CharacterObject() const {
    engine::Animator* animator = CharacterAnimator.Get();
    return animator ? &animator->GetGameObject() : nullptr;
}

// Looks on the given object itself, not below it, and passes a null object through as null.
engine::RendererComponent* PlayerController::ChildRenderer(const engine::GameObject* object) const {
    return object ? object->GetComponent<engine::RendererComponent>() : nullptr;
}
