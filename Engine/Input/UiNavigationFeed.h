#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputActionMap.h"

namespace engine {

class InputSystem;

// What the UI event system takes from input: navigation steps (a held
// direction repeats), submit, cancel, the pointer and clicks. It runs its own
// instance of an asset's map, so it hears input whoever else holds it.
// Both forms are offered: events as input arrives, and flags for the frame
// (read after the input system's update, cleared at the next one).
class UiNavigationFeed {
public:
    struct ActionNames {
        std::string move = "Move";
        std::string submit = "Interact";
        std::string cancel = "Escape";
        std::string point = "Point";
        std::string click = "Click";
    };
    static constexpr float RepeatDelay = 0.5f;
    static constexpr float RepeatInterval = 0.1f;
    static constexpr float MoveThreshold = 0.5f;

    explicit UiNavigationFeed(const InputActionAsset& asset, std::string_view mapName = "Player");
    UiNavigationFeed(const InputActionAsset& asset, std::string_view mapName, ActionNames names);
    ~UiNavigationFeed();
    UiNavigationFeed(const UiNavigationFeed&) = delete;
    UiNavigationFeed& operator=(const UiNavigationFeed&) = delete;

    void Enable(InputSystem* system = nullptr);
    void Disable();
    bool Enabled() const { return _map && _map->Enabled(); }
    // The map the feed listens to (for a binding group, say); null if the asset had none.
    InputActionMap* Map() const { return _map.get(); }

    // This frame: a step of (±1, 0) or (0, ±1), or zero.
    glm::ivec2 MoveStep() const { return _step; }
    bool SubmitPressed() const { return _submit; }
    bool CancelPressed() const { return _cancel; }
    bool ClickPressed() const { return _clickPressed; }
    bool ClickReleased() const { return _clickReleased; }
    bool ClickHeld() const { return _clickHeld; }
    bool PointerMoved() const { return _pointerMoved; }
    glm::vec2 PointerPosition() const { return _pointer; }

    Event<glm::ivec2> OnMove;
    Event<> OnSubmit;
    Event<> OnCancel;
    Event<glm::vec2> OnPoint;
    Event<glm::vec2, bool> OnClick;  // position, pressed (true) or released

private:
    void BeginFrame(float deltaTime);
    void OnAction(const InputActionContext& context);
    void Step(glm::ivec2 direction);
    static glm::ivec2 Direction(glm::vec2 value);

    ActionNames _names;
    std::unique_ptr<InputActionMap> _map;
    Subscription _actionSubscription;
    Subscription _frameSubscription;
    glm::ivec2 _held{0, 0};
    float _repeatTimer = 0;
    glm::ivec2 _step{0, 0};
    glm::vec2 _pointer{0, 0};
    bool _submit = false;
    bool _cancel = false;
    bool _clickPressed = false;
    bool _clickReleased = false;
    bool _clickHeld = false;
    bool _pointerMoved = false;
};

}  // namespace engine
