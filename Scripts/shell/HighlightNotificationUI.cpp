/*
 * Shows a special notice made from a template, with an optional action and a way out. Open
 * instantiates the template and passes texts and callbacks to Show, while Start fades the groups
 * in and attaches the player's input. Input and button clicks both arrive at OnInteract or
 * OnEscape, which share FadeOutThen: it fades the notice out, runs the chosen callback and
 * destroys the object. The _closing flag lets the first of these requests win.
 */
#include "Scripts/shell/HighlightNotificationUI.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(HighlightNotificationUI);

namespace {

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Fades a group in from transparent after `delay` seconds.
void FadeIn(const engine::Ref<engine::CanvasGroup>& group, double delay) {
    if (!group) return;
    group->SetAlpha(0);
    // The alpha is set to 0 at once, so the group stays invisible through the delay and does not
    // show before its fade.
    engine::UiTweens::Fade(*group, 1.0f, HighlightNotificationUI::FadeSeconds).SetDelay(delay);
}

}  // namespace

void HighlightNotificationUI::Reflect(engine::TypeBuilder& type) {
    type.Field("Title", &HighlightNotificationUI::Title)
        .Field("Name", &HighlightNotificationUI::Name)
        .Field("ActionName", &HighlightNotificationUI::ActionName)
        .Field("ExitName", &HighlightNotificationUI::ExitName)
        .Field("WindowGroup", &HighlightNotificationUI::WindowGroup)
        .Field("TitleGroup", &HighlightNotificationUI::TitleGroup)
        .Field("ActionGroup", &HighlightNotificationUI::ActionGroup)
        .Message("ButtonClick", &HighlightNotificationUI::ButtonClick)
        .Message("OnInteract", &HighlightNotificationUI::OnInteract)
        .Message("OnEscape", &HighlightNotificationUI::OnEscape);
}

void HighlightNotificationUI::Open(const std::string& title, const std::string& name, const std::string& actionName,
                                 const std::string& exitName, std::function<void()> onAction,
                                 std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    // The object is ready only later, when the caller's strings may be gone, so the lambda
    // captures copies of all the arguments.
    made.OnCompleted([=] {
        engine::GameObject* object = made.Result().Get();
        auto* window = object ? object->GetComponent<HighlightNotificationUI>() : nullptr;
        if (!window) {
            engine::Log::Error(std::string("No special notice could be shown: ") + TemplateAddress +
                               " made no HighlightNotificationUI");
            return;
        }
        window->Show(title, name, actionName, exitName, onAction, onClose);
    });
}

void HighlightNotificationUI::Show(const std::string& title, const std::string& name, const std::string& actionName,
                                 const std::string& exitName, std::function<void()> onAction,
                                 std::function<void()> onClose) {
    _onAction = std::move(onAction);
    _onClose = std::move(onClose);
    SetText(Title, title);
    SetText(Name, name);
    // An empty action name clears the whole line, so no lone icon is left in front of nothing. The
    // exit line has no such case and always gets its icon.
    SetText(ActionName, actionName.empty() ? "" : "<sprite index=2> " + actionName);
    SetText(ExitName, "<sprite index=3> " + exitName);
}

void HighlightNotificationUI::Start() {
    // Window, then the title 0.7 s after it, then the action line 0.5 s after that.
    FadeIn(WindowGroup, 0);
    // With FadeSeconds at 0.6 the window fades from 0 to 0.6 s, the title from 1.3 to 1.9 s and
    // the action line from 2.4 to 3.0 s.
    FadeIn(TitleGroup, FadeSeconds + 0.7);
    FadeIn(ActionGroup, 2 * FadeSeconds + 0.7 + 0.5);
    if (PlayerController* player = PlayerController::Instance()) {
        player->AttachInput(engine::InputActionHandler(this, &HighlightNotificationUI::HandleInput));
    }
}

void HighlightNotificationUI::HandleInput(const engine::InputActionContext& context) {
    // An action named "Interact" becomes the message "OnInteract", which Reflect registers.
    // Renaming a handler or its registration therefore breaks the input without a compile error.
    if (context.Performed()) GetGameObject().SendMessage("On" + context.actionName);
}

void HighlightNotificationUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == "Action") OnInteract();
    if (button->Name() == "Escape") OnEscape();
}

void HighlightNotificationUI::OnInteract() {
    // Without an action callback the notice stays open and _closing stays false, so the way out
    // still works.
    if (!_onAction) return;
    FadeOutThen([](HighlightNotificationUI& window) {
        // The callback is copied to a local and the copy is called, so it stays alive even if the
        // call replaces the window's member.
        if (auto action = window._onAction) action();
    });
}

void HighlightNotificationUI::OnEscape() {
    FadeOutThen([](HighlightNotificationUI& window) {
        // A close callback takes over the whole duty of giving the input back: DetachInput is
        // called here only when there is none.
        if (auto close = window._onClose) {
            close();
        } else if (PlayerController* player = PlayerController::Instance()) {
            player->DetachInput();
        }
    });
}

// The action line goes, then the window; the callback runs and the window
// is destroyed. A second request while fading is ignored.
void HighlightNotificationUI::FadeOutThen(std::function<void(HighlightNotificationUI&)> then) {
    if (_closing) return;
    _closing = true;
    engine::Ref<HighlightNotificationUI> self(this);
    // Each step holds a Ref, because the window may be destroyed during a fade; then the chain
    // ends and the callback does not run. Otherwise the callback comes before Destroy, while the
    // window it receives still exists.
    auto finish = [self, then] {
        if (!self) return;
        then(*self);
        engine::GameObject::Destroy(&self->GetGameObject());
    };
    auto fadeWindow = [self, finish] {
        if (!self) return;
        // A missing group skips its fade, not the steps after it. With both present, the callback
        // runs about 0.9 s after the request: 0.6 s for the action line and 0.3 s for the window.
        if (!self->WindowGroup) return finish();
        engine::UiTweens::Fade(*self->WindowGroup, 0.0f, 0.3).OnComplete(finish);
    };
    if (!ActionGroup) return fadeWindow();
    engine::UiTweens::Fade(*ActionGroup, 0.0f, FadeSeconds).OnComplete(fadeWindow);
}
