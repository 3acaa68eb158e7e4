#pragma once

#include <vector>

#include "Engine/Dialogue/DialogueResponse.h"
#include "Engine/Dialogue/Subtitle.h"

namespace engine {

// A line and what may follow it: the lines of the conversant (the first of
// which is said next) and the responses of the actor (a menu).
struct ConversationState {
    Subtitle Line;
    std::vector<DialogueResponse> NpcResponses;
    std::vector<DialogueResponse> PcResponses;

    bool HasAnyResponses() const { return !NpcResponses.empty() || !PcResponses.empty(); }
    bool IsEnd() const { return !HasAnyResponses(); }
};

}  // namespace engine
