/*
 * Listens to its own action map and turns the actions into UI events and flags for the frame.
 * Enable starts the map and subscribes to the system's update. BeginFrame then clears the last
 * frame's flags and repeats a held direction, while OnAction sets flags and raises events as
 * actions arrive. Both work on _held and _repeatTimer, so Disable clears _held to end the
 * repeating.
 */
#include "Engine/Input/UiNavigationFeed.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

UiNavigationFeed::UiNavigationFeed(const InputActionAsset& asset, std::string_view mapName)
    : UiNavigationFeed(asset, mapName, ActionNames{}) {}

UiNavigationFeed::UiNavigationFeed(const InputActionAsset& asset, std::string_view mapName, ActionNames names)
    : _names(std::move(names)), _map(InputActionMap::Create(asset, mapName)) {
    if (_map) {
        _actionSubscription =
            _map->OnActionTriggered.Subscribe([this](const InputActionContext& context) { OnAction(context); });
    }
}

UiNavigationFeed::~UiNavigationFeed() { Disable(); }

void UiNavigationFeed::Enable(InputSystem* system) {
    if (!_map || _map->Enabled()) {
        return;
    }
    system = system ? system : InputSystem::Current();
    if (!system) {
        Log::Warning("UI navigation enabled without an input system");
        return;
    }
    _map->Enable(system);
    _frameSubscription = system->OnBeginUpdate.Subscribe([this](float deltaTime) { BeginFrame(deltaTime); });
}

void UiNavigationFeed::Disable() {
    if (_map) {
        _map->Disable();
    }
    _frameSubscription.Reset();
    _held = {0, 0};
    _clickHeld = false;
}

// The longer axis wins and a tie goes to the vertical one, so (0.7, 0.7) gives (0, 1). Below a
// length of 0.5 there is no direction.
glm::ivec2 UiNavigationFeed::Direction(glm::vec2 value) {
    if (glm::length(value) < MoveThreshold) {
        return {0, 0};
    }
    if (std::fabs(value.x) > std::fabs(value.y)) {
        return {value.x > 0 ? 1 : -1, 0};
    }
    return {0, value.y > 0 ? 1 : -1};
}

void UiNavigationFeed::Step(glm::ivec2 direction) {
    _step = direction;
    OnMove.Raise(direction);
}

void UiNavigationFeed::BeginFrame(float deltaTime) {
    _step = {0, 0};
    _submit = _cancel = _clickPressed = _clickReleased = _pointerMoved = false;
    if (_held != glm::ivec2(0, 0)) {
        _repeatTimer -= deltaTime;
        if (_repeatTimer <= 0) {
            // Adding the interval keeps the rhythm: 0.02 left minus a frame of 0.05 is -0.03, so
            // the next step is due in 0.07. After a long frame the sum can still be zero or less;
            // the timer then starts over, so a frame gives at most one repeat.
            _repeatTimer += RepeatInterval;
            if (_repeatTimer <= 0) {
                _repeatTimer = RepeatInterval;
            }
            Step(_held);
        }
    }
}

void UiNavigationFeed::OnAction(const InputActionContext& context) {
    const std::string& name = context.actionName;
    if (name == _names.move) {
        glm::ivec2 direction = Direction(context.Canceled() ? glm::vec2(0, 0) : context.ReadVector2());
        if (direction != _held) {
            _held = direction;
            _repeatTimer = RepeatDelay;
            if (direction != glm::ivec2(0, 0)) {
                Step(direction);
            }
        }
    } else if (name == _names.point) {
        _pointer = context.ReadVector2();
        _pointerMoved = true;
        OnPoint.Raise(_pointer);
    } else if (!context.Performed() && !context.Canceled()) {
        // The actions below react only to being performed or canceled; other phases stop here.
        return;
    } else if (name == _names.submit && context.Performed()) {
        _submit = true;
        OnSubmit.Raise();
    } else if (name == _names.cancel && context.Performed()) {
        _cancel = true;
        OnCancel.Raise();
    } else if (name == _names.click) {
        bool pressed = context.Performed();
        _clickHeld = pressed;
        (pressed ? _clickPressed : _clickReleased) = true;
        OnClick.Raise(_pointer, pressed);
    }
}

}  // namespace engine
