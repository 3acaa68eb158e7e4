/*
 * Stores each text with the world anchor read at that moment.
 */
#include "Engine/Dialogue/HeadlessSpeechBubblePanel.h"

namespace engine {

void HeadlessSpeechBubblePanel::ShowText(const Subtitle& subtitle) {
    _history.push_back({subtitle.Text, WorldAnchor()});
    _visible = true;
}

}  // namespace engine
