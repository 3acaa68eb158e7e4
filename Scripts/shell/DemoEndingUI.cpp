/*
 * Runs the ending and credits screen: Start picks the visible buttons, takes the player's input if
 * there is a player, and starts the timed scroll of the credits. Two paths keep _selectedBtn
 * current, Select from code and ButtonSelected as a message. InputHandler turns "Interact" into a
 * pointer click on that button, and ButtonClick, reached as a message, acts on the button's name.
 * Once ButtonClick has begun to leave, _leaving makes it ignore further clicks.
 */
#include "Scripts/shell/DemoEndingUI.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(DemoEndingUI);

using engine::GameObject;
using engine::Platform;

void DemoEndingUI::Reflect(engine::TypeBuilder& type) {
    type.Field("Credits", &DemoEndingUI::Credits)
        .Field("EndingButtons", &DemoEndingUI::EndingButtons)
        .Field("CloseButton", &DemoEndingUI::CloseButton)
        .Message("ButtonSelected", &DemoEndingUI::ButtonSelected)
        .Message("ButtonClick", &DemoEndingUI::ButtonClick)
        .Message("OnEscape", &DemoEndingUI::OnEscape);
}

// The Xbox Series family keeps the end buttons; the Xbox One does not.
bool DemoEndingUI::UsesCloseButton(Platform platform) {
    switch (platform) {
        case Platform::Android:
        case Platform::IPhonePlayer:
        case Platform::XboxOne:
        case Platform::Switch: return true;
        default: return false;
    }
}

void DemoEndingUI::Start() {
    PlayerController* player = PlayerController::Instance();
    // Without a player the close button is shown whatever the platform; with one, the platform
    // decides.
    const bool closeOnly = !player || UsesCloseButton(engine::Application::GetPlatform());
    if (closeOnly) ShowCloseButton();
    if (player) {
        player->AttachInput(engine::InputActionHandler(this, &DemoEndingUI::InputHandler));
        // With the end buttons hidden, selecting the first of them would let
        // "Interact" click a button the player cannot see.
        GameObject* buttons = nullptr;
        // The loop does not stop at a match, so if several children bear the name, the last one is
        // used.
        for (engine::Transform* child : GetGameObject().GetTransform().Children()) {
            if (child->GetGameObject().Name() == ButtonsName) buttons = &child->GetGameObject();
        }
        // When the end buttons are in use but their parent is missing or empty, nothing is
        // selected here, and "Interact" has no target until ButtonSelected reports one.
        if (closeOnly) {
            Select(CloseButton.Get());
        } else if (buttons && !buttons->GetTransform().Children().empty()) {
            Select(&buttons->GetTransform().Children().front()->GetGameObject());
        }
        // Kept raised: the title replaces everything, or the app ends.
        player->OnBlockingUIOpened(true);
    }
    // The position runs from 1 down to 0. It rests at 1 for ScrollDelay, then follows the second
    // timer: a progress of 0.25 gives 0.75.
    SetScroll(1);
    engine::Ref<DemoEndingUI> self(this);
    Timer::Set(this, ScrollDelay)->OnEnd([self] {
        if (!self) return;
        Timer::Set(self.Get(), ScrollSeconds)
            ->OnUpdate([self](float progress) {
                if (self) self->SetScroll(1 - progress);
            })
            // The last frame of a timer reports no progress.
            ->OnEnd([self] {
                if (self) self->SetScroll(0);
            });
    });
}

void DemoEndingUI::ShowCloseButton() {
    if (EndingButtons) EndingButtons->SetActive(false);
    if (CloseButton) CloseButton->SetActive(true);
}

void DemoEndingUI::Select(GameObject* button) {
    if (!button) return;
    // Stored before the event system is asked, so that "Interact" has its target even when there
    // is no current event system.
    _selectedBtn = engine::Ref<GameObject>(button);
    if (auto* events = engine::EventSystem::Current()) events->SetSelectedGameObject(button);
}

void DemoEndingUI::SetScroll(float position) {
    if (Credits) Credits->SetVerticalNormalizedPosition(position);
}

void DemoEndingUI::ButtonSelected(engine::Ref<GameObject> button) { _selectedBtn = button; }

void DemoEndingUI::InputHandler(const engine::InputActionContext& context) {
    if (!context.Performed() || context.actionName != Constants::InputActions::Interact) return;
    // The button may have been destroyed or hidden since it was selected; neither gets a click.
    if (!_selectedBtn || !_selectedBtn->ActiveInHierarchy()) return;
    // As a pointer click: a SelectableButton reports it, and what content
    // bound to the button runs.
    if (auto* button = _selectedBtn->GetComponent<engine::Button>()) {
        engine::PointerEventData click(engine::EventSystem::Current());
        button->OnPointerClick(click);
    }
}

void DemoEndingUI::ButtonClick(engine::Ref<GameObject> button) {
    // One key may be the UI's submit and "Interact" at once: leave once.
    if (!button || _leaving) return;
    const std::string& name = button->Name();
    if (name == "Review") {
        _leaving = true;
        const std::string link = PauseMenuUI::StorePageLink();
        if (!link.empty() && !engine::Application::OpenURL(link)) engine::Log::Warning("Link not opened: " + link);
        // The app quits whether or not a link was opened; the short timer puts the quit after the
        // request instead of in the same call.
        Timer::Set(this, QuitAfterReview)->OnEnd([] { engine::Application::Quit(); });
    } else if (name == "Quit") {
        _leaving = true;
        // The dialogue manager's object is destroyed explicitly before the title is requested, not
        // left to the Single load.
        if (engine::DialogueManager* dialogue = engine::DialogueManager::Instance()) {
            GameObject::Destroy(&dialogue->GetGameObject());
        }
        engine::SceneManager::Current().LoadSceneAsync(TitleScene, engine::LoadSceneMode::Single);
    }
}
