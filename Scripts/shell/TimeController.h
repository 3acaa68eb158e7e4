#pragma once

#include "Engine/Core/Component.h"
#include "Scripts/shell/IInteractableUI.h"

namespace engine {
class TypeBuilder;
}

// The day clock on the HUD dial (tag "UI/TimeDial"). Until the clock is
// built it only holds its flag and times as content sets them.
class TimeController : public engine::Component, public IInteractableUI {
public:
    static void Reflect(engine::TypeBuilder& type);
    static TimeController* Instance();

    bool Running = true;
    float TimeOfDay = 0;
    float TeaTime = 0.7f;

    void SetMapVisible(bool visible);
    bool MapVisible() const { return _mapVisible; }

    void OnPlayerEnter() override {}
    void OnPlayerExit() override {}
    void OnPlayerInteract() override {}

private:
    bool _mapVisible = true;
};
