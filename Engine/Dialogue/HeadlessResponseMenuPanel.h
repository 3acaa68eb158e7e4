#pragma once

#include <string>
#include <vector>

#include "Engine/Dialogue/ResponseMenuPanel.h"

namespace engine {

// A response menu without a screen: it keeps every menu it was shown.
class HeadlessResponseMenuPanel : public ResponseMenuPanel {
public:
    void ShowResponses(const Subtitle& prompt, const std::vector<DialogueResponse>& responses) override;
    void HideResponses() override { _visible = false; }

    // The texts of each menu shown, in order.
    const std::vector<std::vector<std::string>>& Menus() const { return _menus; }
    bool MenuVisible() const { return _visible; }

private:
    std::vector<std::vector<std::string>> _menus;
    bool _visible = false;
};

}  // namespace engine
