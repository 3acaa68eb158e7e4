#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Dialogue/Conversation.h"
#include "Engine/Dialogue/DialogueActor.h"
#include "Engine/Dialogue/DialogueValue.h"
#include "Engine/Dialogue/QuestRecord.h"
#include "Engine/Dialogue/TextTable.h"

namespace engine {

// The conversation database: content, loaded from JSON (format in the docs).
// It is never changed while the game runs; the live story state is in Lua.
class DialogueDatabase {
public:
    // Refuses the whole file on any malformed part, with `error` saying where.
    // Links to entries that do not exist are dropped with a warning.
    static std::optional<DialogueDatabase> Parse(std::string_view json, std::string* error = nullptr);
    static std::optional<DialogueDatabase> LoadFile(const std::string& path, std::string* error = nullptr);

    const std::string& Version() const { return _version; }
    const std::vector<DialogueActor>& Actors() const { return _actors; }
    const std::vector<Conversation>& Conversations() const { return _conversations; }
    const std::vector<std::pair<std::string, DialogueValue>>& Variables() const { return _variables; }
    const std::vector<QuestRecord>& Quests() const { return _quests; }
    // The database's own text table ("textTable"), when it has one.
    const std::optional<TextTable>& Texts() const { return _texts; }
    const std::vector<std::string>& Warnings() const { return _warnings; }

    const DialogueActor* ActorById(int id) const;
    const DialogueActor* ActorByName(std::string_view name) const;
    const Conversation* ConversationByTitle(std::string_view title) const;
    const Conversation* ConversationById(int id) const;
    const DialogueEntry* Entry(int conversationId, int entryId) const;
    const DialogueEntry* Entry(const DialogueLink& link) const { return Entry(link.ConversationId, link.EntryId); }

    // Builders, for tools and tests that make a database in code.
    void SetVersion(std::string version) { _version = std::move(version); }
    void AddActor(DialogueActor actor);
    void AddConversation(Conversation conversation);
    void AddVariable(std::string name, DialogueValue value);
    void AddQuest(QuestRecord quest);
    void SetTexts(TextTable texts) { _texts = std::move(texts); }

private:
    class Reader;
    void Reindex();

    std::string _version;
    std::vector<DialogueActor> _actors;
    std::vector<Conversation> _conversations;
    std::vector<std::pair<std::string, DialogueValue>> _variables;
    std::vector<QuestRecord> _quests;
    std::optional<TextTable> _texts;
    std::vector<std::string> _warnings;
    std::map<int, size_t> _conversationIndex;
    std::map<std::string, size_t, std::less<>> _titleIndex;
};

}  // namespace engine
