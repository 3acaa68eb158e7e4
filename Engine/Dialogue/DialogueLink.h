#pragma once

namespace engine {

// A link from one dialogue entry to another, possibly in another conversation.
struct DialogueLink {
    int ConversationId = 0;
    int EntryId = 0;
};

}  // namespace engine
