#pragma once

#include <string>

namespace engine {

// Shows the conversation system's timed alerts; the timing is DialogueAlerts'.
class AlertPanel {
public:
    virtual ~AlertPanel() = default;
    virtual void ShowAlert(const std::string& text) = 0;
    virtual void HideAlert() = 0;
};

}  // namespace engine
