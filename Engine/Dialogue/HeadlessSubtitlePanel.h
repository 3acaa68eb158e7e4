#pragma once

#include <string>
#include <vector>

#include "Engine/Dialogue/SubtitlePanel.h"

namespace engine {

// A subtitle panel without a screen: it keeps what it was asked to show.
class HeadlessSubtitlePanel : public SubtitlePanel {
public:
    void ShowSubtitle(const Subtitle& subtitle) override;
    void HideSubtitle() override { _visible = false; }

    const std::vector<std::string>& Shown() const { return _shown; }
    const std::string& CurrentText() const { return _current; }
    bool SubtitleVisible() const { return _visible; }

private:
    std::vector<std::string> _shown;
    std::string _current;
    bool _visible = false;
};

}  // namespace engine
