#pragma once

#include "Engine/Dialogue/DialoguePanel.h"
#include "Engine/Dialogue/Subtitle.h"

namespace engine {

// Shows the lines of a conversation. The runner opens it before the first
// line it shows and closes it at the end of the conversation.
class SubtitlePanel : public DialoguePanel {
public:
    virtual void ShowSubtitle(const Subtitle& subtitle) = 0;
    virtual void HideSubtitle() = 0;
};

}  // namespace engine
