/*
 * Remembers who speaks the current line and works out a point above them for the bubble.
 */
#include "Engine/Dialogue/SpeechBubblePanel.h"

#include "Engine/Dialogue/DialogueParticipant.h"

namespace engine {

void SpeechBubblePanel::ShowSubtitle(const Subtitle& subtitle) {
    // A line without a speaker leaves the earlier one followed.
    if (subtitle.Speaker) {
        _speaker = subtitle.Speaker;
    }
    ShowText(subtitle);
}

void SpeechBubblePanel::HideSubtitle() { HideText(); }

glm::vec3 SpeechBubblePanel::WorldAnchor() const {
    if (_speaker && _speaker->Alive()) {
        _lastAnchor = _speaker->WorldPosition() + glm::vec3(0.0f, _height, 0.0f);
    }
    return _lastAnchor;
}

}  // namespace engine
