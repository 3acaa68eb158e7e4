#pragma once

#include <string>

#include "Engine/Dialogue/DialoguePanel.h"

namespace engine {

// Shows the conversation system's timed alerts; the timing is DialogueAlerts',
// which opens the panel before an alert and closes it when the alert goes.
class AlertPanel : public DialoguePanel {
public:
    virtual void ShowAlert(const std::string& text) = 0;
    virtual void HideAlert() = 0;
    // The language code the next alert is in, for panels that pick a font by it.
    virtual void SetTextLanguage(const std::string& /*code*/) {}
};

}  // namespace engine
