#pragma once

#include <string>
#include <vector>

#include "Engine/Dialogue/DialogueLink.h"
#include "Engine/Dialogue/FieldList.h"

namespace engine {

// One node of a conversation: a line, a response, a group or the root.
struct DialogueEntry {
    int Id = 0;
    int ConversationId = 0;
    int SpeakerId = 0;
    int ListenerId = 0;
    bool IsRoot = false;
    // A group is never shown: its links are followed in its place.
    bool IsGroup = false;
    std::string Condition;
    std::string Script;
    FieldList Fields;
    std::vector<DialogueLink> Links;

    std::string Title() const { return Fields.Text("Title"); }
    std::string DialogueText(const std::string& language) const { return Fields.Localized("Dialogue Text", language); }
    std::string MenuText(const std::string& language) const { return Fields.Localized("Menu Text", language); }
    std::string Sequence(const std::string& language) const { return Fields.Localized("Sequence", language); }
};

}  // namespace engine
