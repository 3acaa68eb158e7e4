#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Dialogue/ConversationState.h"

namespace engine {

class DialogueDatabase;
class DialogueParticipant;
class LuaEnvironment;
struct Conversation;

// Works out the states of a conversation from the database and the Lua
// state. Used by the runner, and alone to look at a conversation without
// starting it (no scripts run and nothing is marked as shown then).
class ConversationModel {
public:
    ConversationModel(const DialogueDatabase& database, LuaEnvironment& lua, const Conversation& conversation,
                      std::string language, std::shared_ptr<DialogueParticipant> actor,
                      std::shared_ptr<DialogueParticipant> conversant);

    static std::optional<ConversationModel> For(const DialogueDatabase& database, LuaEnvironment& lua,
                                                std::string_view title, std::string language,
                                                std::shared_ptr<DialogueParticipant> actor,
                                                std::shared_ptr<DialogueParticipant> conversant);

    const Conversation& GetConversation() const { return *_conversation; }
    // The state of the root entry.
    ConversationState FirstState(bool runScripts = false);
    // The state of an entry: its line and the entries its links allow now.
    ConversationState StateFor(const DialogueEntry& entry, bool runScripts = false);
    // The state that follows choosing or saying `response`.
    ConversationState FollowingState(const DialogueResponse& response, bool runScripts = false);

    // Whether the actor side (the player) says this entry.
    bool IsActorEntry(const DialogueEntry& entry) const;
    std::string ActorNameOf(int actorId) const;

private:
    void CollectLinks(const DialogueEntry& entry, ConversationState& state, bool runScripts, int depth);
    std::shared_ptr<DialogueParticipant> ParticipantOf(int actorId) const;

    const DialogueDatabase* _database;
    LuaEnvironment* _lua;
    const Conversation* _conversation;
    std::string _language;
    std::shared_ptr<DialogueParticipant> _actor;
    std::shared_ptr<DialogueParticipant> _conversant;
};

}  // namespace engine
