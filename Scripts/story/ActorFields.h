#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class DialogueSystem;
struct DialogueActor;
}

// The fields the game keeps on a villager's actor record: its current state
// and when it entered it. Reads of a record or field that is missing give
// the empty state and zeros. Short-lived, like StoryVariables.
class ActorFields {
public:
    // Over the live conversation manager's system; without one, reads give
    // the defaults and writes are dropped with a warning.
    explicit ActorFields(std::string actorName);
    ActorFields(engine::DialogueSystem& system, std::string actorName);

    const std::string& ActorName() const { return _actorName; }

    // Empty: the villager has no state and stays hidden.
    std::string State() const;
    bool HasState() const { return !State().empty(); }
    void SetState(std::string_view state);
    std::int64_t StateDayNumber() const;
    void SetStateDayNumber(std::int64_t day);
    double StateTimeOfDay() const;
    void SetStateTimeOfDay(float timeOfDay);
    // A new state is stored with the day and time it began.
    void EnterState(std::string_view state, std::int64_t dayNumber, float timeOfDay);

    // The database's record of the actor: numeric id (what a quest's
    // "Owner" names) and localised name. None, 0 and the actor name when
    // the database lacks it.
    const engine::DialogueActor* Record() const;
    int ActorId() const;
    std::string LocalizedName(const std::string& languageCode) const;
    // The name of the actor with that id, "" when there is none.
    static std::string NameOfId(const engine::DialogueSystem& system, int id);

    // A villager's conversation: its state's conversation, else its name.
    static std::string ConversationTitle(std::string_view stateConversation, std::string_view actorName);

private:
    bool Writable(std::string_view field) const;

    engine::DialogueSystem* _system;
    std::string _actorName;
};
