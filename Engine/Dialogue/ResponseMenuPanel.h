#pragma once

#include <functional>
#include <vector>

#include "Engine/Dialogue/DialoguePanel.h"
#include "Engine/Dialogue/DialogueResponse.h"
#include "Engine/Dialogue/Subtitle.h"

namespace engine {

// Offers the actor's responses. The conversation that shows the menu gives
// it a chooser; a drawn menu calls Choose when the player picks a response,
// and the choice comes back through the runner's SelectResponse.
class ResponseMenuPanel : public DialoguePanel {
public:
    using Chooser = std::function<bool(size_t)>;

    // `prompt` is the line the menu answers (may have no entry).
    virtual void ShowResponses(const Subtitle& prompt, const std::vector<DialogueResponse>& responses) = 0;
    virtual void HideResponses() = 0;

    void SetChooser(Chooser chooser) { _chooser = std::move(chooser); }
    // Picks a response of the menu shown; false when no conversation takes it.
    bool Choose(size_t index) {
        // The chooser may replace itself while it runs (the next menu opens).
        Chooser chooser = _chooser;
        return chooser && chooser(index);
    }

private:
    Chooser _chooser;
};

}  // namespace engine
