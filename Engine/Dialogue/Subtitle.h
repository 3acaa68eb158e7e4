#pragma once

#include <memory>
#include <string>

namespace engine {

class DialogueParticipant;
struct DialogueEntry;

// One line as it is shown: the entry, its text and sequence in the current
// language, and who says it to whom.
struct Subtitle {
    const DialogueEntry* Entry = nullptr;
    std::string Text;
    std::string Sequence;
    std::string SpeakerName;
    std::string ListenerName;
    std::shared_ptr<DialogueParticipant> Speaker;
    std::shared_ptr<DialogueParticipant> Listener;
};

}  // namespace engine
