/*
 * Keeps one alert at a time and mirrors it on whichever panel is usable; the text and the time
 * left live here, so an alert survives a change of panel and runs out without one.
 */
#include "Engine/Dialogue/DialogueAlerts.h"

#include <cmath>

#include "Engine/Dialogue/AlertPanel.h"
#include "Engine/Dialogue/DialogueLocalization.h"

namespace engine {

namespace {
void Present(AlertPanel& panel, const std::string& text, const std::string& language) {
    panel.SetTextLanguage(language);
    panel.Open();
    panel.ShowAlert(text);
}

void Withdraw(AlertPanel& panel) {
    panel.HideAlert();
    panel.Close();
}
}  // namespace

AlertPanel* DialogueAlerts::Panel() const { return DialoguePanel::Usable(_panel, _panelLife) ? _panel : _standIn; }

void DialogueAlerts::SetPanel(AlertPanel* panel) {
    // Looked up before _panel changes, since a shown alert must be withdrawn from the panel that
    // has it.
    AlertPanel* old = Panel();
    if (old && _showing) {
        Withdraw(*old);
    }
    _panel = panel;
    _panelLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
    if (AlertPanel* now = Panel(); now && _showing) {
        Present(*now, _text, _localization.Language());
    }
}

void DialogueAlerts::ShowAlert(std::string_view key, float seconds) {
    _text = _localization.GetText(key);
    _showing = true;
    // NaN fails both tests and counts as zero seconds, so such an alert goes at the next Update().
    _forever = seconds >= UntilHidden || std::isinf(seconds);
    _remaining = std::isnan(seconds) ? 0.0 : seconds;
    if (AlertPanel* panel = Panel()) {
        Present(*panel, _text, _localization.Language());
    }
}

void DialogueAlerts::HideAlert() {
    if (!_showing) {
        return;
    }
    // Cleared before the panel is called, so a nested HideAlert() returns at once.
    _showing = false;
    _text.clear();
    if (AlertPanel* panel = Panel()) {
        Withdraw(*panel);
    }
}

void DialogueAlerts::Update(float deltaSeconds) {
    if (!_showing || _forever) {
        return;
    }
    _remaining -= deltaSeconds;
    if (_remaining <= 0) {
        HideAlert();
    }
}

}  // namespace engine
