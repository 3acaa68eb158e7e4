/*
 * Passes each frame's navigation input on to the event system. Awake loads the actions, Rebuild
 * makes a feed from them while the component is active and enabled, and Process does nothing
 * without a feed.
 */
#include "Engine/UI/UiInputModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/UiNavigationFeed.h"
#include "Engine/UI/EventSystem.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::UiInputModule, UiInputModule);

void UiInputModule::Reflect(TypeBuilder& type) {
    type.Field("actions", &UiInputModule::_actions).Field("mapName", &UiInputModule::_mapName);
}

UiInputModule::UiInputModule() = default;

UiInputModule::~UiInputModule() = default;

void UiInputModule::Awake() {
    // An asset given in code before Awake takes precedence over the address.
    if (_asset || _actions.Empty()) return;
    InputSystem* input = InputSystem::Current();
    if (!input) {
        Log::Warning("UI input module on '" + GetGameObject().Name() + "' has no input system to read");
        return;
    }
    _asset = input->LoadActions(_actions.address);
}

void UiInputModule::SetActionsAsset(std::shared_ptr<const InputActionAsset> asset) {
    _asset = std::move(asset);
    Rebuild();
}

void UiInputModule::Rebuild() {
    // The old feed goes first, so each early return below leaves the module without one.
    _feed.reset();
    _pointerSeen = false;
    if (!_asset || !IsActiveAndEnabled()) return;
    _feed = std::make_unique<UiNavigationFeed>(*_asset, _mapName);
    if (!_feed->Map()) {
        Log::Error("UI input module on '" + GetGameObject().Name() + "': the actions have no map \"" + _mapName + "\"");
        _feed.reset();
        return;
    }
    _feed->Enable();
}

void UiInputModule::OnEnable() { Rebuild(); }

void UiInputModule::OnDisable() {
    _feed.reset();
    _pointerSeen = false;
}

void UiInputModule::Process(EventSystem& system) {
    if (!_feed) return;
    UiNavigationFeed& feed = *_feed;
    // The pointer's position is held back until it first moves or clicks; from then on it is
    // passed every frame, even at rest, until the feed is rebuilt or the module disabled.
    _pointerSeen = _pointerSeen || feed.PointerMoved() || feed.ClickPressed();
    if (_pointerSeen) system.ProcessPointer(feed.PointerPosition(), feed.ClickPressed(), feed.ClickReleased());
    // Runs before submit, so the check below already sees a selection changed by this step.
    if (feed.MoveStep() != glm::ivec2(0)) system.ProcessMove(feed.MoveStep());
    // The press that opened a menu this frame must not also press the button
    // the menu selected as it opened.
    if (feed.SubmitPressed() && !system.SelectedThisFrame()) system.ProcessSubmit();
    if (feed.CancelPressed()) system.ProcessCancel();
}

}  // namespace engine
