#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Dialogue/QuestState.h"

namespace engine {
class DialogueSystem;
}

// The quest fields and states the game reads and writes, on the quest log
// record of one quest. States use the quest log's numbering (Unassigned 1,
// Active 2, Success 4); content may write them by name or by number.
// Short-lived, like StoryVariables.
class QuestFields {
public:
    // "RefCount": references collected, then references needed.
    struct References {
        int Collected = 0;
        int Needed = 0;
        friend bool operator==(const References&, const References&) = default;
    };

    // Over the live conversation manager's system; without one, reads give
    // the defaults and writes are dropped with a warning.
    explicit QuestFields(std::string questName);
    QuestFields(engine::DialogueSystem& system, std::string questName);

    const std::string& QuestName() const { return _questName; }
    bool Exists() const;

    engine::QuestState State() const;
    void SetState(engine::QuestState state);
    // A state by name ("success", any case) or number ("4"); false (logged)
    // for anything else.
    bool SetState(std::string_view nameOrNumber);
    // The tracker follows Active quests only; every other state is finished.
    bool IsFinished() const { return State() != engine::QuestState::Active; }

    // Entries are numbered from 1 to EntryCount().
    int EntryCount() const;
    void SetEntryCount(int count);
    engine::QuestState EntryState(int entry) const;
    void SetEntryState(int entry, engine::QuestState state);
    bool SetEntryState(int entry, std::string_view nameOrNumber);
    // True when the quest has entries and every one is Success.
    bool AllEntriesSuccess() const;

    // Id of the actor whose icon stands beside the quest; 0 when none.
    std::int64_t Owner() const;
    void SetOwner(std::int64_t actorId);
    // The owner's actor name, "" when the database has no such actor.
    std::string OwnerName() const;
    bool AutoSuccess() const;
    // The Lua condition that makes the entry Success; "" means never. It is
    // run as code, so it comes from the shipped database alone, never from
    // the live fields a save restores.
    std::string SuccessCondition(int entry) const;
    std::string Location(int entry) const;
    void SetLocation(int entry, std::string_view location);
    std::string MapLocation() const;
    std::string Group() const;
    void SetGroup(std::string_view group);
    bool IsPainting() const;
    // "Display Name <code>" only; the quest log's title lookup falls back further.
    std::string DisplayName(std::string_view languageCode) const;
    void SetDisplayName(std::string_view languageCode, std::string_view title);

    // None (logged) when the field is missing or not two whole numbers.
    std::optional<References> RefCount() const;
    void SetRefCount(References references);
    static std::optional<References> ParseRefCount(std::string_view text);
    static std::string FormatRefCount(References references);
    // A state name in any case, or its number as text.
    static std::optional<engine::QuestState> ParseState(std::string_view nameOrNumber);

private:
    bool Writable(std::string_view what) const;
    std::string Text(const std::string& field) const;

    engine::DialogueSystem* _system;
    std::string _questName;
};
