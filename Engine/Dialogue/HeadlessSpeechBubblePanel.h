#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Dialogue/SpeechBubblePanel.h"

namespace engine {

// A speech bubble without a screen: it keeps each text with where it stood.
class HeadlessSpeechBubblePanel : public SpeechBubblePanel {
public:
    struct Shown {
        std::string Text;
        glm::vec3 Anchor;
    };
    const std::vector<Shown>& History() const { return _history; }
    bool TextVisible() const { return _visible; }

protected:
    void ShowText(const Subtitle& subtitle) override;
    void HideText() override { _visible = false; }

private:
    std::vector<Shown> _history;
    bool _visible = false;
};

}  // namespace engine
