/*
 * Writes a speaker's name and line into two texts and shows the panel object around them.
 * ShowSubtitle opens the panel first if it is closed; HideSubtitle only hides the object and
 * leaves the panel open.
 */
#include "Engine/Dialogue/UiSubtitlePanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/UiPanelText.h"
#include "Engine/UI/UIText.h"

namespace engine {

TEATIME_COMPONENT(UiSubtitlePanel);

void UiSubtitlePanel::Reflect(TypeBuilder& type) {
    type.Field("panel", &UiSubtitlePanel::_panel)
        .Field("portraitName", &UiSubtitlePanel::_portraitName)
        .Field("subtitleText", &UiSubtitlePanel::_subtitleText);
}

void UiSubtitlePanel::Awake() { SetShown(IsOpen()); }

GameObject* UiSubtitlePanel::PanelObject() const {
    // Falls back to the own object only if no panel was ever given, not when the given one was
    // destroyed.
    return _panel.WasSet() ? _panel.Get() : &GetGameObject();
}

void UiSubtitlePanel::SetTexts(UIText* name, UIText* line) {
    _portraitName = name;
    _subtitleText = line;
}

void UiSubtitlePanel::ShowSubtitle(const Subtitle& subtitle) {
    if (!IsOpen()) {
        Open();
    }
    UiPanelText::Set(_portraitName.Get(), subtitle.SpeakerDisplayName, subtitle.Language);
    UiPanelText::Set(_subtitleText.Get(), subtitle.Text, subtitle.Language);
    // An open panel may have been hidden by HideSubtitle, so it is shown again here.
    SetShown(true);
}

void UiSubtitlePanel::HideSubtitle() { SetShown(false); }

void UiSubtitlePanel::OnOpened() { SetShown(true); }

void UiSubtitlePanel::OnClosed() { SetShown(false); }

void UiSubtitlePanel::SetShown(bool shown) {
    if (GameObject* panel = PanelObject()) {
        panel->SetActive(shown);
    }
}

}  // namespace engine
