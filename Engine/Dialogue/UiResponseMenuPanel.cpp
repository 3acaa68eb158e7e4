/*
 * Fills a menu with one button per response and passes the index of the clicked one to Choose.
 * ShowResponses opens the panel if needed, writes the prompt, then reuses or makes a button for
 * each slot of _buttons, where slot i stands for responses[i]. Buttons are kept when the menu
 * hides, and _shownCount tells how many belong to the menu on screen. Closing goes through
 * HideResponses, so both ways of taking the menu down reset that count.
 */
#include "Engine/Dialogue/UiResponseMenuPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/UiPanelText.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"

namespace engine {

TEATIME_COMPONENT(UiResponseMenuPanel);

void UiResponseMenuPanel::Reflect(TypeBuilder& type) {
    type.Field("panel", &UiResponseMenuPanel::_panel)
        .Field("buttonTemplate", &UiResponseMenuPanel::_buttonTemplate)
        .Field("buttonContainer", &UiResponseMenuPanel::_buttonContainer)
        .Field("promptName", &UiResponseMenuPanel::_promptName)
        .Field("promptText", &UiResponseMenuPanel::_promptText);
}

void UiResponseMenuPanel::Awake() {
    // The template is a source for copies and must not show up as a choice of its own.
    if (GameObject* button = _buttonTemplate.Get()) {
        button->SetActive(false);
    }
    SetShown(IsOpen());
}

GameObject* UiResponseMenuPanel::PanelObject() const {
    return _panel.WasSet() ? _panel.Get() : &GetGameObject();
}

void UiResponseMenuPanel::ShowResponses(const Subtitle& prompt, const std::vector<DialogueResponse>& responses) {
    if (!IsOpen()) {
        Open();
    }
    UiPanelText::Set(_promptName.Get(), prompt.SpeakerDisplayName, prompt.Language);
    UiPanelText::Set(_promptText.Get(), prompt.Text, prompt.Language);
    // Needed for a menu that was already open: HideResponses hides the panel without closing it.
    SetShown(true);
    _shownCount = 0;
    for (size_t i = 0; i < responses.size(); ++i) {
        // A slot gets a new button when it is past the end of the list or its object was
        // destroyed; otherwise the old button is reused with a new text.
        GameObject* button = i < _buttons.size() && _buttons[i] ? _buttons[i].Get() : MakeButton(i);
        if (!button) {
            break;
        }
        UiPanelText::Set(button->GetComponentInChildren<UIText>(true), responses[i].Text, prompt.Language);
        button->SetActive(true);
        _shownCount = i + 1;
    }
    // Hides what a longer menu left over: after 5 responses, a menu of 3 hides slots 3 and 4.
    for (size_t i = _shownCount; i < _buttons.size(); ++i) {
        if (GameObject* spare = _buttons[i].Get()) {
            spare->SetActive(false);
        }
    }
    SelectFirst();
}

void UiResponseMenuPanel::HideResponses() {
    for (auto& button : _buttons) {
        if (GameObject* object = button.Get()) {
            object->SetActive(false);
        }
    }
    _shownCount = 0;
    SetShown(false);
}

std::vector<Button*> UiResponseMenuPanel::Buttons() const {
    std::vector<Button*> shown;
    for (size_t i = 0; i < _shownCount && i < _buttons.size(); ++i) {
        if (GameObject* object = _buttons[i].Get()) {
            shown.push_back(object->GetComponentInChildren<Button>(true));
        }
    }
    return shown;
}

GameObject* UiResponseMenuPanel::MakeButton(size_t index) {
    GameObject* original = _buttonTemplate.Get();
    if (!original || !original->GetComponentInChildren<Button>(true)) {
        Log::Error("Response menu on '" + GetGameObject().Name() + "' has no button template with a Button");
        return nullptr;
    }
    Transform* parent = _buttonContainer ? &_buttonContainer->GetTransform() : original->GetTransform().Parent();
    GameObject* copy = GameObject::Instantiate(*original, parent);
    copy->SetName("Response " + std::to_string(index + 1));
    Ref<UiResponseMenuPanel> self(this);
    // Added once per copy and bound to the slot, not to a response, so a reused button still
    // reports the right index. The Ref gives none if the menu is gone by the time of a click.
    copy->GetComponentInChildren<Button>(true)->OnClick().AddListener([self, index] {
        if (UiResponseMenuPanel* panel = self.Get()) {
            panel->Choose(index);
        }
    });
    if (_buttons.size() <= index) {
        _buttons.resize(index + 1);
    }
    _buttons[index] = copy;
    return copy;
}

void UiResponseMenuPanel::SelectFirst() {
    EventSystem* events = EventSystem::Current();
    if (!events || events->AlreadySelecting() || _shownCount == 0) {
        return;
    }
    if (GameObject* first = _buttons[0].Get()) {
        Button* button = first->GetComponentInChildren<Button>();
        events->SetSelectedGameObject(button ? &button->GetGameObject() : first);
    }
}

void UiResponseMenuPanel::OnOpened() { SetShown(true); }

void UiResponseMenuPanel::OnClosed() { HideResponses(); }

void UiResponseMenuPanel::SetShown(bool shown) {
    if (GameObject* panel = PanelObject()) {
        panel->SetActive(shown);
    }
}

}  // namespace engine
