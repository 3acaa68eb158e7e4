#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace engine {
class GameObject;
class TypeBuilder;
}  // namespace engine

// Ends the opening scene: twelve seconds in (on the desktop, at the first
// button press after them) it fires its own object's scene-change trigger.
class OpeningAnyButton : public engine::Component {
public:
    static constexpr float WaitSeconds = 12.0f;

    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<engine::GameObject> PressAnyText;

    void Start() override;
    void OnDestroy() override;

private:
    void WaitForAnyButton();
    void BeginLoading();

    engine::Subscription _anyButton;
    bool _loading = false;
};
