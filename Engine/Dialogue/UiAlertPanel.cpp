/*
 * Shows and hides an alert on a canvas: ShowAlert, HideAlert and the open and close hooks all end
 * in SetShown, which switches the panel object on or off.
 */
#include "Engine/Dialogue/UiAlertPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/UiPanelText.h"
#include "Engine/UI/UIText.h"

namespace engine {

TEATIME_COMPONENT(UiAlertPanel);

void UiAlertPanel::Reflect(TypeBuilder& type) {
    type.Field("panel", &UiAlertPanel::_panel).Field("alertText", &UiAlertPanel::_alertText);
}

void UiAlertPanel::Awake() { SetShown(IsOpen()); }

GameObject* UiAlertPanel::PanelObject() const {
    // Asks WasSet rather than testing the pointer, so a destroyed panel gives none instead of the
    // component's own object.
    return _panel.WasSet() ? _panel.Get() : &GetGameObject();
}

void UiAlertPanel::ShowAlert(const std::string& text) {
    UiPanelText::Set(_alertText.Get(), text, _language);
    SetShown(true);
}

void UiAlertPanel::HideAlert() { SetShown(false); }

void UiAlertPanel::OnOpened() { SetShown(true); }

void UiAlertPanel::OnClosed() { SetShown(false); }

void UiAlertPanel::SetShown(bool shown) {
    if (GameObject* panel = PanelObject()) {
        panel->SetActive(shown);
    }
}

}  // namespace engine
