#pragma once

namespace engine {
struct DialogueEntry;
}

// Custom fields of dialogue entries that the game reads.
class EntryFields {
public:
    // "Important": the line carries news and a tag shows over the villager.
    // Content writes it as text ("true", "True", "1") or as a truth value.
    static bool IsImportant(const engine::DialogueEntry& entry);
};
