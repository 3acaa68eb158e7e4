#pragma once

// A HUD element that a tap on the screen can use; the player's pointer probe
// calls OnPlayerInteract on every one under the pointer.
class IInteractableUI {
public:
    virtual ~IInteractableUI() = default;
    virtual void OnPlayerEnter() = 0;
    virtual void OnPlayerExit() = 0;
    virtual void OnPlayerInteract() = 0;
};
