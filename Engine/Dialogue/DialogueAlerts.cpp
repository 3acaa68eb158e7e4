#include "Engine/Dialogue/DialogueAlerts.h"

#include <cmath>

#include "Engine/Dialogue/AlertPanel.h"
#include "Engine/Dialogue/DialogueLocalization.h"

namespace engine {

void DialogueAlerts::SetPanel(AlertPanel* panel) {
    if (_panel && _showing) {
        _panel->HideAlert();
    }
    _panel = panel;
    if (_panel && _showing) {
        _panel->ShowAlert(_text);
    }
}

void DialogueAlerts::ShowAlert(std::string_view key, float seconds) {
    _text = _localization.GetText(key);
    _showing = true;
    _forever = seconds >= UntilHidden || std::isinf(seconds);
    _remaining = std::isnan(seconds) ? 0.0 : seconds;
    if (_panel) {
        _panel->ShowAlert(_text);
    }
}

void DialogueAlerts::HideAlert() {
    if (!_showing) {
        return;
    }
    _showing = false;
    _text.clear();
    if (_panel) {
        _panel->HideAlert();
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
