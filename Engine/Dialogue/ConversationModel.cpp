/*
 * Turns dialogue entries into conversation states: the line to show plus the responses that may
 * follow, split between player and others. For checks that the conversation can start, FirstState
 * begins at its root, and FollowingState continues from a chosen response; both go through
 * StateFor, which gathers the links. The model and its states point into the database, so it must
 * outlive them.
 */
#include "Engine/Dialogue/ConversationModel.h"

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueParticipant.h"
#include "Engine/Dialogue/LuaEnvironment.h"

namespace engine {

namespace {
// Groups linking to groups could loop; content that deep is a mistake.
constexpr int maxGroupDepth = 16;
}  // namespace

ConversationModel::ConversationModel(const DialogueDatabase& database, LuaEnvironment& lua,
                                     const Conversation& conversation, std::string language,
                                     std::shared_ptr<DialogueParticipant> actor,
                                     std::shared_ptr<DialogueParticipant> conversant)
    : _database(&database),
      _lua(&lua),
      _conversation(&conversation),
      _language(std::move(language)),
      _actor(std::move(actor)),
      _conversant(std::move(conversant)) {}

std::optional<ConversationModel> ConversationModel::For(const DialogueDatabase& database, LuaEnvironment& lua,
                                                        std::string_view title, std::string language,
                                                        std::shared_ptr<DialogueParticipant> actor,
                                                        std::shared_ptr<DialogueParticipant> conversant) {
    const Conversation* conversation = database.ConversationByTitle(title);
    // Root falls back to the first entry, so it is null only for a conversation with no entries.
    if (!conversation || !conversation->Root()) {
        return std::nullopt;
    }
    return ConversationModel(database, lua, *conversation, std::move(language), std::move(actor), std::move(conversant));
}

// Besides the conversation's own actor, any player actor counts, unless it is the conversant. With
// ActorId 1 and ConversantId 2, a player speaking as 3 is on the actor's side, while speaker 2 is
// not, even if marked as a player.
bool ConversationModel::IsActorEntry(const DialogueEntry& entry) const {
    if (entry.SpeakerId == _conversation->ActorId) {
        return true;
    }
    const DialogueActor* speaker = _database->ActorById(entry.SpeakerId);
    return speaker && speaker->IsPlayer && entry.SpeakerId != _conversation->ConversantId;
}

std::string ConversationModel::ActorNameOf(int actorId) const {
    const DialogueActor* actor = _database->ActorById(actorId);
    return actor ? actor->Name : std::string();
}

// Only the two main sides have participants; a third speaker gets null here, though its name is
// still looked up.
std::shared_ptr<DialogueParticipant> ConversationModel::ParticipantOf(int actorId) const {
    if (actorId == _conversation->ActorId) {
        return _actor;
    }
    if (actorId == _conversation->ConversantId) {
        return _conversant;
    }
    return nullptr;
}

ConversationState ConversationModel::FirstState(bool runScripts) {
    const DialogueEntry* root = _conversation->Root();
    return root ? StateFor(*root, runScripts) : ConversationState{};
}

// The entry's script runs before its links are gathered, so their conditions see what it changed.
// With runScripts false the conditions are still evaluated.
ConversationState ConversationModel::StateFor(const DialogueEntry& entry, bool runScripts) {
    if (runScripts) {
        _lua->Run(entry.Script);
    }
    ConversationState state;
    Subtitle& line = state.Line;
    line.Entry = &entry;
    line.Text = entry.DialogueText(_language);
    line.Sequence = entry.Sequence(_language);
    line.SpeakerName = ActorNameOf(entry.SpeakerId);
    line.ListenerName = ActorNameOf(entry.ListenerId);
    const DialogueActor* speaker = _database->ActorById(entry.SpeakerId);
    line.SpeakerDisplayName = speaker ? speaker->LocalizedName(_language) : std::string();
    line.Language = _language;
    line.Speaker = ParticipantOf(entry.SpeakerId);
    line.Listener = ParticipantOf(entry.ListenerId);
    CollectLinks(entry, state, runScripts, 0);
    return state;
}

ConversationState ConversationModel::FollowingState(const DialogueResponse& response, bool runScripts) {
    return response.Entry ? StateFor(*response.Entry, runScripts) : ConversationState{};
}

// Adds the entry's usable links to the state in link order, replacing a group by its own links.
// The depth starts at 0 for the entry itself, so 16 nested groups are expanded and a 17th is
// logged and dropped, which also ends loops.
void ConversationModel::CollectLinks(const DialogueEntry& entry, ConversationState& state, bool runScripts, int depth) {
    if (depth > maxGroupDepth) {
        Log::Warning("Conversation '" + _conversation->Title + "': groups nest too deeply at entry " +
                     std::to_string(entry.Id));
        return;
    }
    for (const DialogueLink& link : entry.Links) {
        const DialogueEntry* next = _database->Entry(link);
        // A false condition on a group drops everything beneath it too.
        if (!next || !_lua->IsTrue(next->Condition)) {
            continue;
        }
        if (next->IsGroup) {
            // A group is never shown as a line, so its script runs here, before the conditions of
            // its links are tested.
            if (runScripts) {
                _lua->Run(next->Script);
            }
            CollectLinks(*next, state, runScripts, depth + 1);
            continue;
        }
        DialogueResponse response{next, next->MenuText(_language)};
        // Without menu text, the choice shows the line that would be spoken.
        if (response.Text.empty()) {
            response.Text = next->DialogueText(_language);
        }
        (IsActorEntry(*next) ? state.PcResponses : state.NpcResponses).push_back(std::move(response));
    }
}

}  // namespace engine
