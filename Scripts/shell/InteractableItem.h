#pragma once

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// The base of every object the player can use by walking up to it. The
// player's probe finds it by its layer and talks to it only by the three
// messages below, so a subclass answers them by overriding these.
class InteractableItem : public engine::Component {
public:
    // The layer that makes usable objects findable by the probe.
    static constexpr int InteractionLayer = 9;

    static void Reflect(engine::TypeBuilder& type);

    void Awake() override;

    virtual void OnPlayerEnter() = 0;
    virtual void OnPlayerExit() = 0;
    virtual void OnPlayerInteract() = 0;

protected:
    InteractableItem() = default;
};
