#pragma once

// A HUD element that a tap on the screen can use; the player calls
// OnPlayerInteract on every such element under the pointer.
class IInteractableUI {
public:
    virtual ~IInteractableUI() = default;
    virtual void OnPlayerEnter() = 0;
    virtual void OnPlayerExit() = 0;
    virtual void OnPlayerInteract() = 0;
};
