#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Dialogue/SubtitlePanel.h"

namespace engine {

class DialogueParticipant;

// A subtitle panel that stands in the world above whoever speaks in it.
// Drawn bubbles derive from it and place themselves at WorldAnchor().
class SpeechBubblePanel : public SubtitlePanel {
public:
    void ShowSubtitle(const Subtitle& subtitle) override;
    void HideSubtitle() override;

    // The speaker it follows; set by each line, or by hand before one.
    void Follow(std::shared_ptr<DialogueParticipant> speaker) { _speaker = std::move(speaker); }
    void SetHeightAboveSpeaker(float height) { _height = height; }
    // The speaker's position raised by the height; the last known position
    // once the speaker is gone.
    glm::vec3 WorldAnchor() const;

protected:
    virtual void ShowText(const Subtitle& subtitle) = 0;
    virtual void HideText() = 0;

private:
    std::shared_ptr<DialogueParticipant> _speaker;
    float _height = 2.5f;
    mutable glm::vec3 _lastAnchor{0.0f};
};

}  // namespace engine
