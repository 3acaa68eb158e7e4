/*
 * Holds the opening for WaitSeconds, then starts loading: directly on phones and the Switch,
 * elsewhere once a button is pressed. Start picks the path and both meet in BeginLoading, which
 * sends "Trigger" to this object a single time.
 */
#include "Scripts/shell/OpeningAnyButton.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputSystem.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(OpeningAnyButton);

void OpeningAnyButton::Reflect(engine::TypeBuilder& type) { type.Field("PressAnyText", &OpeningAnyButton::PressAnyText); }

void OpeningAnyButton::Start() {
    engine::Ref<OpeningAnyButton> self(this);
    bool phoneOrSwitch = engine::Application::IsMobile() || engine::Application::GetPlatform() == engine::Platform::Switch;
    if (phoneOrSwitch) {
        if (PressAnyText) PressAnyText->SetActive(false);
        // The Ref makes the callback do nothing if the component is gone when the wait ends.
        Timer::Set(this, WaitSeconds)->OnEnd([self] {
            if (self) self->BeginLoading();
        });
        return;
    }
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(false);
    Timer::Set(this, WaitSeconds)->OnEnd([self] {
        if (self) self->WaitForAnyButton();
    });
}

void OpeningAnyButton::WaitForAnyButton() {
    if (PressAnyText) PressAnyText->SetActive(true);
    engine::Ref<OpeningAnyButton> self(this);
    auto begin = [self] {
        if (self) self->BeginLoading();
    };
    engine::InputSystem* input = engine::InputSystem::Current();
    // Without an input system no press could arrive, so loading starts now instead of waiting
    // forever.
    if (!input) {
        begin();
        return;
    }
    // Both callbacks lead to BeginLoading, where _loading lets only the first one count.
    _anyButton = input->OnAnyButtonPress().Subscribe([begin](const engine::InputControl&) { begin(); }, begin);
}

void OpeningAnyButton::BeginLoading() {
    if (_loading) return;
    _loading = true;
    // Ends the subscription, as further presses have nothing left to start.
    _anyButton.Reset();
    // The loading screen's scene change unfreezes the player's input later.
    GetGameObject().SendMessage("Trigger", {}, engine::SendMessageOptions::RequireReceiver);
}

void OpeningAnyButton::OnDestroy() { _anyButton.Reset(); }
