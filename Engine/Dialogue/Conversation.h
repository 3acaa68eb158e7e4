#pragma once

#include <string>
#include <vector>

#include "Engine/Dialogue/DialogueEntry.h"
#include "Engine/Dialogue/FieldList.h"

namespace engine {

// A conversation of the database. ActorId is the side that chooses responses
// (the player), ConversantId the side that speaks to it.
struct Conversation {
    int Id = 0;
    std::string Title;
    int ActorId = 0;
    int ConversantId = 0;
    FieldList Fields;
    std::vector<DialogueEntry> Entries;

    const DialogueEntry* Entry(int id) const {
        for (auto& entry : Entries) {
            if (entry.Id == id) {
                return &entry;
            }
        }
        return nullptr;
    }
    const DialogueEntry* Root() const {
        for (auto& entry : Entries) {
            if (entry.IsRoot) {
                return &entry;
            }
        }
        return Entries.empty() ? nullptr : &Entries.front();
    }
};

}  // namespace engine
