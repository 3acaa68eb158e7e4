// Input routing of the player: the one handler that gets the player's input,
// the blocking-screen count, the HUD and device changes.
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/TextSpriteChanger.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/activities/TeashopOvenItem.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/story/QuestUI.h"

namespace {

using Actions = Constants::InputActions;
using Schemes = Constants::ControlSchemes;

engine::InputSystem* Devices() { return engine::InputSystem::Current(); }

void HideQuestTracker() {
    if (QuestTracker* tracker = QuestTracker::Instance()) tracker->Hide();
}

void ShowQuestTracker() {
    if (QuestTracker* tracker = QuestTracker::Instance()) tracker->Show();
}

}  // namespace

// Each call builds a new handler value, so subscribing, removing, Contains and the comparison in
// OnApplicationPause all rely on two handlers with the same object and method comparing equal.
engine::InputActionHandler PlayerController::WorldHandler() {
    return engine::InputActionHandler(this, &PlayerController::HandleInputAction);
}

// The component is looked up on first use and again whenever the cached reference is empty. The
// result can still be null, so callers test it.
engine::PlayerInput* PlayerController::Input() {
    if (!_input) _input = GetComponent<engine::PlayerInput>();
    return _input.Get();
}

std::string PlayerController::InputControlScheme() {
    engine::PlayerInput* input = Input();
    return input ? input->CurrentControlScheme() : std::string();
}

void PlayerController::SetUpInput() {
    // Subscribed before anything can fail or raise: the Raise at the end of this method is what
    // brings the HUD in line with the starting scheme.
    _controlsChangedListener = OnControlsChanged.Subscribe([this](const std::string&) { RefreshHud(); });
    engine::PlayerInput* input = Input();
    if (!input) {
        engine::Log::Error("PlayerController on '" + GetGameObject().Name() + "' has no PlayerInput; input is off");
        return;
    }
    const engine::AssetReference& actions =
        engine::Application::GetPlatform() == engine::Platform::Switch ? SwitchActions : DefaultActions;
    // An empty reference leaves PlayerInput with the actions it already has.
    if (!actions.Empty()) input->SetActions(actions.address);
    std::string assetName = input->Actions() ? input->Actions()->Name() : std::string("none");
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Log::Info("Setting up input with actions " + assetName + " and eventsystem " +
                      (events ? events->GetGameObject().Name() : std::string("none")));

    if (engine::InputSystem* devices = Devices()) {
        _deviceChanges = devices->OnDeviceChange.Subscribe(
            [this](const engine::InputDevice& device, engine::InputDeviceChange change) {
                OnDeviceChange(device, change);
            });
    }
    // This comes before the scheme is switched below, so a change reported by that switch is
    // handled too.
    _schemeChanges = input->OnControlsChanged().Subscribe(
        [this](const std::string& scheme) { OnControlSchemeChanged(scheme); });

    input->OnActionTriggered() += WorldHandler();
    // _currentInputHandler has to name the handler that is subscribed, because AttachInput,
    // DetachInput and SetHandleInputActive use it to know what to remove.
    _currentInputHandler = WorldHandler();

    SetCursorVisible(false);
    HideJoystick();
    // Mobile wins over a connected gamepad. With neither, the scheme PlayerInput chose by itself
    // stays.
    if (engine::Application::IsMobile()) {
        input->SwitchCurrentControlScheme(Schemes::Touch);
    } else if (Devices() && Devices()->AnyGamepad()) {
        input->SwitchCurrentControlScheme(Schemes::Gamepad);
    }
    // Raised whether or not a switch took place, so listeners learn the starting scheme in either
    // case.
    OnControlsChanged.Raise(input->CurrentControlScheme());
}

// Move and Point are taken in whatever phase they arrive, so a Move that ends in a zero vector
// stops the player. The button-like actions act on Performed or Canceled only.
void PlayerController::HandleInputAction(const engine::InputActionContext& context) {
    const std::string& action = context.actionName;
    if (action == Actions::Move) {
        OnMove(context.ReadVector2());
    } else if (action == Actions::Point) {
        _pointPosition = context.ReadVector2();
        if (Devices() && !Devices()->CursorVisible() && InputControlScheme() == Schemes::KeyboardMouse) {
            CountPointerMoveWhileHidden();
        }
    } else if (action == Actions::Press) {
        if (context.Performed()) BeginPress();
        if (context.Canceled()) ReleasePointer();
    } else if (action == Actions::Tap) {
        if (context.Performed()) {
            if (IsPointerOverUI()) {
                // IsPointerOverUI has just filled _uiRaycastHits, so the list belongs to this very
                // tap.
                OnInteractUI(_uiRaycastHits);
            } else {
                ReleasePointer();
            }
        } else if (context.Canceled()) {
            // A tap is a contact that ended while its timer was still pending.
            bool tapPending = static_cast<bool>(_tapDetectTimer);
            // The pending flag has to be read before this call, which destroys the timer and
            // clears its reference.
            ReleasePointer();
            if (tapPending) OnInteract();
        }
    } else if (action == Actions::Interact) {
        if (context.Performed()) OnInteract();
    } else if (action == Actions::Escape) {
        if (context.Performed()) PauseMenuUI::Open();
    } else if (context.Performed()) {
        // Other actions are dispatched by name: an action called "Inventory" sends the message
        // "OnInventory". Action names in the asset and method names must therefore stay in step.
        SendMessage("On" + action);
    }
}

void PlayerController::BeginPress() {
    if (IsPointerOverUI()) return;
    // Joystick steering in OnPoint measures from this point, so it must be set before OnPoint
    // runs, directly or from the timer.
    _pointStartPosition = _pointPosition;
    if (!_interactable) {
        OnPoint(_pointPosition);
        return;
    }
    // Near a usable object a press steers only once it outlasts a tap.
    DestroyTapTimer();
    // While this timer is pending, HandleInputAction takes the end of the contact for a tap and
    // interacts instead of steering. The callback reads _pointPosition when it fires, so steering
    // starts towards where the finger is by then, not where it came down.
    _tapDetectTimer = Timer::Set(this, SettingsWindow::Values::TapSensitivity())->OnEnd([this] {
        OnPoint(_pointPosition);
    });
}

// Undoes all that a press may have started. Cancelling the tap timer matters as much as stopping:
// left running, it would call OnPoint and set the player walking after the finger was lifted.
void PlayerController::ReleasePointer() {
    OnMove(glm::vec2(0));
    _pointStartPosition = glm::vec2(0);
    if (_touchJoystickButton) _touchJoystickButton->SetAnchoredPosition(glm::vec2(0));
    HideJoystick();
    DestroyTapTimer();
}

// Besides answering, this refreshes _pointPosition and _uiRaycastHits. The hits are meaningful
// only after a true result, since the early return leaves the previous list in place.
bool PlayerController::IsPointerOverUI() {
    engine::InputSystem* devices = Devices();
    if (InputControlScheme() == Schemes::KeyboardMouse && devices && !devices->CursorVisible()) return false;
    // The position is taken from the device so that the raycast does not depend on a Point action
    // having arrived before the press.
    if (devices && devices->CurrentPointer()) _pointPosition = devices->PointerPosition();
    _uiRaycastHits.clear();
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->RaycastAll(_pointPosition, _uiRaycastHits);
    return !_uiRaycastHits.empty();
}

void PlayerController::CountPointerMoveWhileHidden() {
    // The first ten moves are only counted. The eleventh shows the cursor for three seconds and
    // starts the count again.
    if (++_numTimesPointerMovedWhileInvisible <= 10) return;
    SetCursorVisible(true);
    _numTimesPointerMovedWhileInvisible = 0;
    Timer::Set(this, 3)->OnEnd([this] { SetCursorVisible(false); });
}

void PlayerController::SetCursorVisible(bool visible) {
    if (engine::InputSystem* devices = Devices()) devices->SetCursorVisible(visible);
}

void PlayerController::HideJoystick() {
    if (_touchJoystick) _touchJoystick->GetGameObject().SetActive(false);
}

void PlayerController::DestroyTapTimer() {
    if (_tapDetectTimer) engine::GameObject::Destroy(_tapDetectTimer.Get());
    // Cleared at once, so the test for a pending tap does not depend on when Destroy takes effect.
    _tapDetectTimer.Reset();
}

void PlayerController::AttachInput(const engine::InputActionHandler& handler) {
    engine::Log::Info("Attaching custom input handler " + handler.DeclaringTypeName());
    // A screen closed less than 0.3 s ago may still have the world handler's return pending. Left
    // alone, it would subscribe that handler next to the new one.
    CancelReattach();
    // The release of a held stick or key will go to the new handler and never reach OnMove, so the
    // player is stopped here.
    OnMove(glm::vec2(0));
    if (engine::PlayerInput* input = Input()) {
        if (_currentInputHandler) input->OnActionTriggered() -= _currentInputHandler;
        // The world handler is removed by name as well, because _currentInputHandler may be empty
        // or hold another screen's handler.
        input->OnActionTriggered() -= WorldHandler();
        input->OnActionTriggered() += handler;
    }
    _currentInputHandler = handler;
    // Attaching ends a freeze made by SetHandleInputActive. The flag must be true here because the
    // new handler is already subscribed.
    _handleInputActive = true;
    SetCursorVisible(InputControlScheme() == Schemes::KeyboardMouse);
    if (_touchJoystickButton) _touchJoystickButton->SetAnchoredPosition(glm::vec2(0));
    HideJoystick();
}

// Leaves the input without any handler for 0.3 s. Actions in that gap reach neither the closed
// screen nor the world.
void PlayerController::DetachInput() {
    if (engine::PlayerInput* input = Input(); input && _currentInputHandler) {
        input->OnActionTriggered() -= _currentInputHandler;
    }
    // The closed screen's handler is forgotten, so nothing can subscribe it
    // again before the world handler comes back.
    _currentInputHandler = engine::InputActionHandler();
    CancelReattach();
    // A timer rather than a message: nothing outside the player may bring the
    // world handler back while a screen holds the input.
    _reattachTimer = Timer::Set(this, 0.3f)->OnEnd([this] {
        _reattachTimer.Reset();
        AttachDefaultInput();
    });
}

void PlayerController::CancelReattach() {
    if (_reattachTimer) engine::GameObject::Destroy(_reattachTimer.Get());
    _reattachTimer.Reset();
}

void PlayerController::AttachDefaultInput() {
    engine::Log::Info("Re-attaching default input handler");
    // Remembered even during a freeze, so that SetHandleInputActive(true) knows which handler to
    // subscribe.
    _currentInputHandler = WorldHandler();
    // A freeze asked for while input was away still holds: the world handler
    // waits for SetHandleInputActive(true).
    if (_handleInputActive) {
        // A second subscription would run every action twice.
        if (engine::PlayerInput* input = Input(); input && !input->OnActionTriggered().Contains(WorldHandler())) {
            input->OnActionTriggered() += WorldHandler();
        }
    }
    SetCursorVisible(false);
}

void PlayerController::SetHandleInputActive(bool active) {
    if (active == _handleInputActive) return;
    _handleInputActive = active;
    engine::PlayerInput* input = Input();
    if (active) {
        // In the gap after DetachInput the handler is empty. Only the flag changes then, and
        // AttachDefaultInput does the subscribing when its timer ends.
        if (input && _currentInputHandler && !input->OnActionTriggered().Contains(_currentInputHandler)) {
            input->OnActionTriggered() += _currentInputHandler;
        }
    } else {
        OnMove(glm::vec2(0));
        // No release event will arrive once the handler is gone, so an open press, its joystick
        // and its tap timer are ended here.
        ReleasePointer();
        if (input && _currentInputHandler) input->OnActionTriggered() -= _currentInputHandler;
    }
    RefreshHud();
}

void PlayerController::OnBlockingUIOpened(bool opened) {
    // A count below zero would let the next pair of screens stop the clock for good.
    if (!opened && _blockingUiOpenedCount <= 0) {
        engine::Log::Warning("A blocking screen closed that was not open; the count stays at 0");
        _blockingUiOpenedCount = 0;
        return;
    }
    _blockingUiOpenedCount += opened ? 1 : -1;
    // Only the first screen to open and the last to close go further. Two nested screens give the
    // counts 1, 2, 1, 0: the clock stops at the first 1 and resumes at 0.
    if (opened ? _blockingUiOpenedCount >= 2 : _blockingUiOpenedCount > 0) return;
    if (InventoryNotificationUI* notifier = InventoryNotificationUI::Instance()) notifier->SetPaused(opened);
    TimeController* clock = TimeController::Instance();
    if (clock) clock->SetMapVisible(!opened);
    if (opened) {
        // Read before the clock is stopped, so that closing the last screen does not start a clock
        // that was already standing still.
        _timeStatus = TimeController::Running();
        TimeController::SetRunning(false);
        HideQuestTracker();
        if (_touchInventoryBtn) _touchInventoryBtn->SetActive(false);
        if (_touchMenuBtn) _touchMenuBtn->SetActive(false);
    } else {
        TimeController::SetRunning(_timeStatus);
        ShowQuestTracker();
        // The touch buttons are not simply switched back on, since the scheme or player state may
        // have changed meanwhile. The count is already 0 here, which RefreshHud needs to get past
        // its own check.
        RefreshHud();
    }
}

void PlayerController::RefreshHud() {
    engine::GameObject* hud = engine::GameObject::FindWithTag(Constants::UI::HudTag);
    _hud = hud;
    if (hud) {
        if (!_touchInventoryBtn) {
            if (engine::Transform* found = hud->GetTransform().Find(Constants::UI::TouchInventoryButton)) {
                _touchInventoryBtn = &found->GetGameObject();
            }
        }
        if (!_touchMenuBtn) {
            if (engine::Transform* found = hud->GetTransform().Find(Constants::UI::TouchMenuButton)) {
                _touchMenuBtn = &found->GetGameObject();
            }
        }
    }
    // The references above are refreshed even under a blocking screen, but visibility stays as
    // OnBlockingUIOpened left it.
    if (_blockingUiOpenedCount > 0) return;
    bool questTrackerHidden =
        _currentState == Constants::PlayerStates::Sleeping || SceneNames::IsLoaded(SceneNames::Opening);
    if (questTrackerHidden) {
        HideQuestTracker();
    } else {
        ShowQuestTracker();
    }
    bool touch = InputControlScheme() == Schemes::Touch;
    if (_touchMenuBtn) _touchMenuBtn->SetActive(touch);
    // The menu button depends on touch alone. The inventory button also stays hidden while the
    // player sleeps or the opening scene is loaded.
    if (_touchInventoryBtn) _touchInventoryBtn->SetActive(touch && !questTrackerHidden);
}

void PlayerController::OnControlSchemeChanged(const std::string& scheme) {
    engine::Log::Info("Input controls changed: " + scheme);
    SetCursorVisible(scheme == Schemes::KeyboardMouse);
    // Iterates over a copy, so a changer that is added or removed during the loop cannot
    // invalidate it.
    for (TextSpriteChanger* changer : std::vector<TextSpriteChanger*>(TextSpriteChanger::AllInstances())) {
        changer->SetupControllerIcons();
    }
    OnControlsChanged.Raise(scheme);
}

void PlayerController::OnDeviceChange(const engine::InputDevice& device, engine::InputDeviceChange change) {
    switch (change) {
        case engine::InputDeviceChange::ConfigurationChanged:
            engine::Log::Info("Device configuration changed: " + device.Name());
            break;
        case engine::InputDeviceChange::Added:
            engine::Log::Info("Device added: " + device.Name());
            // A device plugged in after the start takes the count from 0 to 1. Pulling it out
            // again brings it back to 0, which opens the pause menu below.
            ++_numDevices;
            break;
        case engine::InputDeviceChange::Removed:
            engine::Log::Info("Device removed: " + device.Name());
            // Devices present at start are not counted, so losing one of
            // them never pauses the game.
            if (--_numDevices == 0) PauseMenuUI::Open();
            break;
    }
}

void PlayerController::OnApplicationPause(bool paused) {
    // Opens the menu only while the world has the input. With a screen attached, or in the gap
    // after DetachInput, the handler differs and nothing opens on top.
    if (paused && _currentInputHandler == WorldHandler() && _blockingUiOpenedCount <= 0) PauseMenuUI::Open();
}

void PlayerController::OnEscape() { PauseMenuUI::Open(); }

void PlayerController::OnInventory() { InventoryUI::Open(); }

void PlayerController::OnQuestLog() {
    if (!PauseMenuUI::Opened()) QuestUI::Open();
}

void PlayerController::OnTeashop() {
    TimeController* clock = TimeController::Instance();
    // The teashop opens from TeaTime up to, but not including, 1. Outside that range the action
    // does nothing.
    if (!clock || clock->TimeOfDay < clock->TeaTime || clock->TimeOfDay >= 1) return;
    // The player leaves the boat before it is sent to its dock.
    if (_currentState == Constants::PlayerStates::Boating) SwitchToState(Constants::PlayerStates::Walking);
    SetBoatToDefaultDock();
    if (engine::GameObject* kitchen = engine::GameObject::FindWithTag("World/TeashopKitchen")) {
        if (auto* oven = kitchen->GetComponent<TeashopOvenItem>()) oven->OnPlayerInteract();
    }
}
