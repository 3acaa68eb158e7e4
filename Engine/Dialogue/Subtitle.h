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
    // The database names of the actors, which identify them.
    std::string SpeakerName;
    std::string ListenerName;
    // The speaker's name as shown, in the line's language.
    std::string SpeakerDisplayName;
    // The language code the texts are in.
    std::string Language;
    std::shared_ptr<DialogueParticipant> Speaker;
    std::shared_ptr<DialogueParticipant> Listener;
};

}  // namespace engine
