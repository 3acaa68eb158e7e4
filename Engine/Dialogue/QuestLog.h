#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Dialogue/DialogueValue.h"
#include "Engine/Dialogue/FieldList.h"
#include "Engine/Dialogue/QuestState.h"

namespace engine {

class DialogueDatabase;
class LuaEnvironment;

// The quest log. Quests live in Lua as Quest["name"] with the fields State,
// Group, Description, "Display Name <code>", Entry_Count, "Entry <n>",
// "Entry <n> <code>" and "Entry <n> State", plus any custom fields.
class QuestLog {
public:
    explicit QuestLog(LuaEnvironment& lua) : _lua(lua) {}

    // Writes the database's quests into Lua and registers the Lua quest
    // functions (SetQuestState, CurrentQuestState, SetQuestEntryState,
    // CurrentQuestEntryState), which raise the change events like C++ calls.
    void Load(const DialogueDatabase& database);
    // Appends a quest known to Lua but not yet to the log (from a save).
    void Adopt(const std::string& name);

    bool Exists(std::string_view name) const;
    // Quests in any of the states of `stateMask`, of `group` when not empty,
    // in database order followed by quests added later.
    std::vector<std::string> GetAllQuests(int stateMask = QuestStateMask(QuestState::Active),
                                          std::string_view group = {}) const;
    void AddQuest(const std::string& name, const std::string& description, QuestState state);

    QuestState GetQuestState(std::string_view name) const;
    std::string GetQuestStateText(std::string_view name) const { return QuestStateName(GetQuestState(name)); }
    void SetQuestState(const std::string& name, QuestState state);
    // By name or number; an unknown state is logged and ignored.
    bool SetQuestState(const std::string& name, std::string_view state);

    // "Display Name <code>", else "Display Name", else the quest's name.
    std::string GetTitle(std::string_view name, std::string_view languageCode) const;
    DialogueValue GetField(std::string_view name, std::string_view field) const;
    // The field as the database ships it, whatever a save or content wrote
    // since: read fields that hold Lua source (conditions) only from here,
    // so a tampered save cannot become code. Nil for a quest the database lacks.
    DialogueValue GetShippedField(std::string_view name, std::string_view field) const;
    std::string GetFieldText(std::string_view name, std::string_view field) const { return GetField(name, field).AsText(); }
    std::int64_t GetFieldInt(std::string_view name, std::string_view field) const { return GetField(name, field).AsInteger(); }
    void SetField(std::string_view name, std::string_view field, const DialogueValue& value);

    // Entries are numbered from 1 to the entry count ("Entry_Count").
    int GetEntryCount(std::string_view name) const;
    QuestState GetEntryState(std::string_view name, int entry) const;
    void SetEntryState(const std::string& name, int entry, QuestState state);
    std::string GetEntryText(std::string_view name, int entry, std::string_view languageCode = "en") const;
    void SetEntryText(std::string_view name, int entry, const std::string& text);

    Event<const std::string&> OnQuestStateChange;
    Event<const std::string&, int> OnQuestEntryStateChange;

private:
    void RegisterLuaFunctions();
    bool QuestMatches(const std::string& name, int stateMask, std::string_view group) const;

    LuaEnvironment& _lua;
    std::vector<std::string> _order;
    std::unordered_set<std::string> _inOrder;
    std::unordered_map<std::string, FieldList> _shippedFields;
};

}  // namespace engine
