#pragma once

#include <string>
#include <vector>

#include "Engine/Dialogue/AlertPanel.h"

namespace engine {

// An alert panel without a screen: it keeps the alerts it showed.
class HeadlessAlertPanel : public AlertPanel {
public:
    void ShowAlert(const std::string& text) override {
        _shown.push_back(text);
        _current = text;
    }
    void HideAlert() override { _current.clear(); }

    const std::vector<std::string>& Shown() const { return _shown; }
    // "" while no alert shows.
    const std::string& Current() const { return _current; }

private:
    std::vector<std::string> _shown;
    std::string _current;
};

}  // namespace engine
