#pragma once

#include <vector>

#include "Engine/Dialogue/DialoguePanel.h"
#include "Engine/Dialogue/DialogueResponse.h"
#include "Engine/Dialogue/Subtitle.h"

namespace engine {

// Offers the actor's responses; the choice comes back through the
// conversation runner's SelectResponse.
class ResponseMenuPanel : public DialoguePanel {
public:
    // `prompt` is the line the menu answers (may have no entry).
    virtual void ShowResponses(const Subtitle& prompt, const std::vector<DialogueResponse>& responses) = 0;
    virtual void HideResponses() = 0;
};

}  // namespace engine
