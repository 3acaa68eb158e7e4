/*
 * Builds a modal message from a template and carries the player's answer back to the caller. The
 * static Open functions start an asynchronous load; its completion fills in the new popup and
 * calls Show, which sets the text and enables input. Keys and button clicks both end in OnInteract
 * or OnEscape, and every closing runs through OnEscape, guarded by _closed.
 */
#include "Scripts/shell/PopupNotify.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LocalizedText.h"

TEATIME_COMPONENT(PopupNotify);

namespace {

constexpr const char* InteractName = "Interact";
constexpr const char* EscapeName = "Escape";

}  // namespace

void PopupNotify::Reflect(engine::TypeBuilder& type) {
    type.Field("ActionMap", &PopupNotify::ActionMap)
        .Field("SwitchActionMap", &PopupNotify::SwitchActionMap)
        .Field("ActionButton", &PopupNotify::ActionButton)
        .Field("Notice", &PopupNotify::Notice)
        .Message("ButtonClick", &PopupNotify::ButtonClick)
        .Message("OnInteract", &PopupNotify::OnInteract)
        .Message("OnEscape", &PopupNotify::OnEscape);
}

void PopupNotify::Open(const std::string& noticeId, std::function<void()> onClose) {
    OpenForAction(noticeId, nullptr, std::move(onClose));
}

void PopupNotify::OpenForAction(const std::string& noticeId, std::function<void()> onAction,
                                std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    // The id and both callbacks are captured by value, since the caller's arguments may be gone by
    // the time the template is made.
    made.OnCompleted([made, noticeId, onAction, onClose] {
        engine::GameObject* object = made.Result().Get();
        PopupNotify* popup = object ? object->GetComponent<PopupNotify>() : nullptr;
        if (!popup) {
            engine::Log::Error(std::string("No popup could be shown for \"") + noticeId + "\": " + TemplateAddress +
                               " made no PopupNotify");
            return;
        }
        // These must be set before Show, which reads the notice id and decides from _onAction
        // whether the button appears.
        popup->_onAction = onAction;
        popup->_onClose = onClose;
        popup->_noticeId = noticeId;
        popup->Show();
    });
}

void PopupNotify::Show() {
    if (engine::UIText* notice = Notice.Get()) notice->SetText(LocalizedText::Get(_noticeId));
    if (engine::GameObject* button = ActionButton.Get()) button->SetActive(static_cast<bool>(_onAction));
    SetupInput();
}

void PopupNotify::SetupInput() {
    // The handler holds a Ref rather than a bare this, so an action arriving after the popup is
    // gone does nothing.
    engine::Ref<PopupNotify> self(this);
    _input.Enable(ActionMap, SwitchActionMap, [self](const std::string& action) {
        if (self) self->OnAction(action);
    });
}

void PopupNotify::OnAction(const std::string& action) {
    if (action == InteractName) {
        OnInteract();
    } else if (action == EscapeName) {
        OnEscape();
    }
}

void PopupNotify::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == EscapeName) {
        OnEscape();
    } else if (button->Name() == InteractName) {
        OnInteract();
    }
}

void PopupNotify::OnInteract() {
    if (_closed) return;
    // Calls a local copy, so the callable outlives any change the callback makes to the popup. If
    // the action closes the popup itself, the OnEscape below returns at once and onClose does not
    // run twice.
    if (auto action = _onAction) action();
    OnEscape();
}

// Input and clicks that arrive between closing and the end of the frame (when
// the object goes) find the popup closed.
void PopupNotify::OnEscape() {
    if (_closed) return;
    // Set before the callback runs, so a callback that calls OnEscape again finds the popup
    // closed.
    _closed = true;
    _input.Disable();
    if (auto close = _onClose) close();
    engine::GameObject::Destroy(&GetGameObject());
}

// Covers a popup destroyed without OnEscape, for instance along with its scene.
void PopupNotify::OnDestroy() { _input.Disable(); }
