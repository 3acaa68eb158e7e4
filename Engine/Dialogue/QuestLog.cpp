/*
 * Keeps quests as records in the Lua table Quest and answers queries by reading them back, so
 * state written by content counts as much as state written from C++. The C++ side holds just the
 * listing order and a copy of the database's field lists. Load fills both, writes the records,
 * then registers Lua functions that end in the same setters C++ callers use. The state setters
 * write the field before raising their event, so a handler that queries the log reads the new
 * state.
 */
#include "Engine/Dialogue/QuestLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/LuaEnvironment.h"

namespace engine {

namespace {

// Loading, reading and writing share these two helpers so that the field names agree: entry 2 is
// "Entry 2" and its state "Entry 2 State".
std::string EntryField(int entry) { return "Entry " + std::to_string(entry); }
std::string EntryStateField(int entry) { return EntryField(entry) + " State"; }

}  // namespace

void QuestLog::Load(const DialogueDatabase& database) {
    // Clears the log's own bookkeeping only; records already in Lua are not removed here.
    _order.clear();
    _inOrder.clear();
    _shippedFields.clear();
    for (const QuestRecord& quest : database.Quests()) {
        Adopt(quest.Name);
        _shippedFields[quest.Name] = quest.Fields;
        const std::string& name = quest.Name;
        _lua.SetField("Quest", name, "Name", DialogueValue::Text(name));
        _lua.SetField("Quest", name, "State", DialogueValue::Text(QuestStateName(quest.State)));
        _lua.SetField("Quest", name, "Group", DialogueValue::Text(quest.Group));
        _lua.SetField("Quest", name, "Description", DialogueValue::Text(quest.Description));
        // Written after the fixed fields, so a listed field with the same name, such as "State",
        // replaces the value set above.
        for (auto& [field, value] : quest.Fields.All()) {
            _lua.SetField("Quest", name, field, value);
        }
        // Real entries decide the count: three entries give 3 even if the field list says 5. With
        // no entries, a listed Entry_Count of 5 stays.
        if (!quest.Entries.empty() || !quest.Fields.Has("Entry_Count")) {
            _lua.SetField("Quest", name, "Entry_Count", DialogueValue::Integer(static_cast<std::int64_t>(quest.Entries.size())));
        }
        for (size_t i = 0; i < quest.Entries.size(); ++i) {
            // The vector counts from 0 and the fields from 1, so Entries[0] becomes "Entry 1".
            int number = static_cast<int>(i) + 1;
            const QuestEntryRecord& entry = quest.Entries[i];
            _lua.SetField("Quest", name, EntryField(number), DialogueValue::Text(entry.Text));
            for (auto& [code, text] : entry.LocalizedTexts) {
                _lua.SetField("Quest", name, EntryField(number) + " " + code, DialogueValue::Text(text));
            }
            _lua.SetField("Quest", name, EntryStateField(number), DialogueValue::Text(QuestStateName(entry.State)));
        }
    }
    RegisterLuaFunctions();
}

namespace {
// An entry number from content: a whole number from 1 up. Checked as a real
// first, since converting one outside int's range (or NaN) is undefined.
std::optional<int> EntryNumber(const char* function, const std::string& quest, double entry) {
    // The range test is negated so that NaN, which fails every ordered comparison, is refused too.
    // 0 fails the range, 2.5 fails the floor test, and 3.0 gives 3.
    if (!(entry >= 1 && entry <= static_cast<double>(std::numeric_limits<int>::max())) || entry != std::floor(entry)) {
        Log::Warning(std::string(function) + ": no entry " + DialogueValue::Float(entry).AsText() + " in quest " + quest);
        return std::nullopt;
    }
    return static_cast<int>(entry);
}
}  // namespace

// The functions capture this, so the log must outlive any Lua call to them.
void QuestLog::RegisterLuaFunctions() {
    _lua.RegisterFunction("SetQuestState", [this](std::string quest, std::string state) { SetQuestState(quest, state); });
    _lua.RegisterFunction("CurrentQuestState", [this](std::string quest) { return GetQuestStateText(quest); });
    _lua.RegisterFunction("SetQuestEntryState", [this](std::string quest, double entry, std::string state) {
        // The state is parsed before the entry number, so a call with both wrong logs only the
        // state.
        auto parsed = ParseQuestState(state);
        if (!parsed) {
            Log::Warning("SetQuestEntryState: unknown state '" + state + "' for quest " + quest);
            return;
        }
        if (auto number = EntryNumber("SetQuestEntryState", quest, entry)) {
            SetEntryState(quest, *number, *parsed);
        }
    });
    _lua.RegisterFunction("CurrentQuestEntryState", [this](std::string quest, double entry) {
        auto number = EntryNumber("CurrentQuestEntryState", quest, entry);
        // A refused number answers "unassigned", so content gets a state name either way.
        return std::string(QuestStateName(number ? GetEntryState(quest, *number) : QuestState::Unassigned));
    });
}

void QuestLog::Adopt(const std::string& name) {
    // The set guards the vector against duplicates; adopting a name again keeps its first
    // position.
    if (_inOrder.insert(name).second) {
        _order.push_back(name);
    }
}

bool QuestLog::Exists(std::string_view name) const { return _lua.HasRecord("Quest", name); }

std::vector<std::string> QuestLog::GetAllQuests(int stateMask, std::string_view group) const {
    std::vector<std::string> result;
    std::vector<std::string> known = _lua.RecordNames("Quest");
    // Quests that content made straight in Lua come last, by name.
    std::erase_if(known, [this](const std::string& name) { return _inOrder.contains(name); });
    // Gives the names outside _order a repeatable order.
    std::sort(known.begin(), known.end());
    auto take = [&](const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (QuestMatches(name, stateMask, group)) {
                result.push_back(name);
            }
        }
    };
    take(_order);
    take(known);
    return result;
}

bool QuestLog::QuestMatches(const std::string& name, int stateMask, std::string_view group) const {
    // An adopted name may have no record in Lua, so existence is tested first. With mask 6 (active
    // 2, success 4), success passes as 4 & 6 is 4, and failure drops out as 8 & 6 is 0.
    return Exists(name) && (QuestStateMask(GetQuestState(name)) & stateMask) != 0 &&
           (group.empty() || GetFieldText(name, "Group") == group);
}

// For a name already in the log this keeps its position but overwrites description and state. No
// change event is raised.
void QuestLog::AddQuest(const std::string& name, const std::string& description, QuestState state) {
    if (name.empty()) {
        Log::Warning("AddQuest: a quest needs a name");
        return;
    }
    Adopt(name);
    _lua.SetField("Quest", name, "Name", DialogueValue::Text(name));
    _lua.SetField("Quest", name, "Description", DialogueValue::Text(description));
    _lua.SetField("Quest", name, "State", DialogueValue::Text(QuestStateName(state)));
    // An existing count is kept, so adding the quest again does not reset its entries to none.
    if (GetField(name, "Entry_Count").IsNil()) {
        _lua.SetField("Quest", name, "Entry_Count", DialogueValue::Integer(0));
    }
}

QuestState QuestLog::GetQuestState(std::string_view name) const {
    // Content can write this field directly, so text that names no state reads as unassigned.
    return ParseQuestState(GetFieldText(name, "State")).value_or(QuestState::Unassigned);
}

// Raises the event even when the new state equals the old one; an unknown quest gets neither a
// write nor an event.
void QuestLog::SetQuestState(const std::string& name, QuestState state) {
    if (!Exists(name)) {
        Log::Warning("SetQuestState: no quest named " + name);
        return;
    }
    _lua.SetField("Quest", name, "State", DialogueValue::Text(QuestStateName(state)));
    OnQuestStateChange.Raise(name);
}

bool QuestLog::SetQuestState(const std::string& name, std::string_view state) {
    auto parsed = ParseQuestState(state);
    if (!parsed) {
        Log::Warning("SetQuestState: unknown state '" + std::string(state) + "' for quest " + name);
        return false;
    }
    SetQuestState(name, *parsed);
    // True means the text named a state; whether the quest exists is checked, and logged, in the
    // other overload.
    return true;
}

std::string QuestLog::GetTitle(std::string_view name, std::string_view languageCode) const {
    std::string title = GetFieldText(name, "Display Name " + std::string(languageCode));
    if (title.empty()) {
        title = GetFieldText(name, "Display Name");
    }
    return title.empty() ? std::string(name) : title;
}

DialogueValue QuestLog::GetField(std::string_view name, std::string_view field) const {
    return _lua.GetField("Quest", name, field);
}

DialogueValue QuestLog::GetShippedField(std::string_view name, std::string_view field) const {
    auto quest = _shippedFields.find(std::string(name));
    if (quest == _shippedFields.end()) {
        return {};
    }
    // Searches only the field list copied at load, which SetField never touches. Group or
    // Description are found here only if that list holds them as well.
    const DialogueValue* value = quest->second.Find(field);
    return value ? *value : DialogueValue();
}

void QuestLog::SetField(std::string_view name, std::string_view field, const DialogueValue& value) {
    // A state written this way raises no event; use SetQuestState or SetEntryState when listeners
    // must know.
    _lua.SetField("Quest", name, field, value);
}

int QuestLog::GetEntryCount(std::string_view name) const {
    DialogueValue count = GetField(name, "Entry_Count");
    if (!count.IsNil()) {
        // Clamped before narrowing to int, so odd values stay usable as a loop bound: -3 gives 0
        // and 5000 gives 1000.
        return static_cast<int>(std::clamp<std::int64_t>(count.AsInteger(), 0, 1000));
    }
    int entries = 0;
    // Without a count, entries are counted up to the first gap: with "Entry 1", "Entry 2" and
    // "Entry 4" the result is 2.
    while (entries < 1000 && !GetField(name, EntryField(entries + 1)).IsNil()) {
        ++entries;
    }
    return entries;
}

QuestState QuestLog::GetEntryState(std::string_view name, int entry) const {
    return ParseQuestState(GetFieldText(name, EntryStateField(entry))).value_or(QuestState::Unassigned);
}

void QuestLog::SetEntryState(const std::string& name, int entry, QuestState state) {
    if (!Exists(name) || entry < 1) {
        Log::Warning("SetQuestEntryState: no entry " + std::to_string(entry) + " in quest " + name);
        return;
    }
    _lua.SetField("Quest", name, EntryStateField(entry), DialogueValue::Text(QuestStateName(state)));
    OnQuestEntryStateChange.Raise(name, entry);
}

std::string QuestLog::GetEntryText(std::string_view name, int entry, std::string_view languageCode) const {
    // English text lives in the plain "Entry <n>" field, so it needs no lookup by code. Other
    // languages fall back to that field when their own text is empty.
    if (!languageCode.empty() && languageCode != "en") {
        std::string text = GetFieldText(name, EntryField(entry) + " " + std::string(languageCode));
        if (!text.empty()) {
            return text;
        }
    }
    return GetFieldText(name, EntryField(entry));
}

// Leaves Entry_Count alone, so where that field exists, a caller adding an entry past it must
// raise it too.
void QuestLog::SetEntryText(std::string_view name, int entry, const std::string& text) {
    if (entry < 1) {
        return;
    }
    _lua.SetField("Quest", name, EntryField(entry), DialogueValue::Text(text));
}

}  // namespace engine
