/*
 * Reads and writes one quest's record through a pointer to the conversation system that is taken
 * once, in the constructor. Reads go straight to the quest log and fall back to a default when
 * there is no system. Writes first pass through Writable, which logs and refuses them in that
 * case. Text from content, such as states and reference counts, is parsed strictly, and bad text
 * gives no value rather than a guess.
 */
#include "Scripts/story/QuestFields.h"

#include <charconv>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Engine/Dialogue/DialogueValue.h"
#include "Scripts/Constants.h"
#include "Scripts/story/ActorFields.h"

namespace {

using Fields = Constants::QuestFieldNames;

// A manager that exists but is not yet initialised counts as no system.
engine::DialogueSystem* LiveSystem() {
    auto* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? &manager->System() : nullptr;
}

std::string Numbered(const char* prefix, int entry) { return prefix + std::to_string(entry); }

// Takes the whole text or nothing: "12" gives 12, while "12a", "-1", an empty text and a number
// too large for int give none. std::from_chars skips no leading space, so " 5" is refused as well.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The system is looked up here and not again, so an object made before the manager is initialised
// stays without one. The pointer is not owned, and the system must outlive this object.
QuestFields::QuestFields(std::string questName) : _system(LiveSystem()), _questName(std::move(questName)) {}

QuestFields::QuestFields(engine::DialogueSystem& system, std::string questName)
    : _system(&system), _questName(std::move(questName)) {}

bool QuestFields::Exists() const { return _system && _system->Quests().Exists(_questName); }

bool QuestFields::Writable(std::string_view what) const {
    if (!_system) {
        // The text in what serves only this message; it doesn't choose the field that is written.
        engine::Log::Warning(std::string(what) + " of quest " + _questName +
                             " not written: the conversation system is not running");
        return false;
    }
    return true;
}

std::string QuestFields::Text(const std::string& field) const {
    return _system ? _system->Quests().GetFieldText(_questName, field) : std::string();
}

engine::QuestState QuestFields::State() const {
    return _system ? _system->Quests().GetQuestState(_questName) : engine::QuestState::Unassigned;
}

void QuestFields::SetState(engine::QuestState state) {
    if (Writable("State")) {
        _system->Quests().SetQuestState(_questName, state);
    }
}

bool QuestFields::SetState(std::string_view nameOrNumber) {
    // Parsing comes first, so an unknown state is reported as such even when no system is running.
    auto state = ParseState(nameOrNumber);
    if (!state) {
        engine::Log::Warning("Quest " + _questName + ": unknown state '" + std::string(nameOrNumber) + "'");
        return false;
    }
    // The other overload checks this too but returns nothing, so the check is made here to give
    // the caller false. Returning now also keeps the warning from being logged twice.
    if (!Writable("State")) {
        return false;
    }
    SetState(*state);
    return true;
}

int QuestFields::EntryCount() const { return _system ? _system->Quests().GetEntryCount(_questName) : 0; }

void QuestFields::SetEntryCount(int count) {
    if (Writable(Fields::EntryCount)) {
        // A negative count is stored as 0.
        _system->Quests().SetField(_questName, Fields::EntryCount, engine::DialogueValue::Integer(count < 0 ? 0 : count));
    }
}

engine::QuestState QuestFields::EntryState(int entry) const {
    return _system ? _system->Quests().GetEntryState(_questName, entry) : engine::QuestState::Unassigned;
}

void QuestFields::SetEntryState(int entry, engine::QuestState state) {
    if (Writable("Entry state")) {
        _system->Quests().SetEntryState(_questName, entry, state);
    }
}

bool QuestFields::SetEntryState(int entry, std::string_view nameOrNumber) {
    auto state = ParseState(nameOrNumber);
    if (!state) {
        engine::Log::Warning("Quest " + _questName + " entry " + std::to_string(entry) + ": unknown state '" +
                             std::string(nameOrNumber) + "'");
        return false;
    }
    if (!Writable("Entry state")) {
        return false;
    }
    SetEntryState(entry, *state);
    return true;
}

bool QuestFields::AllEntriesSuccess() const {
    int count = EntryCount();
    // Entries count from 1, so the last one is included.
    for (int entry = 1; entry <= count; ++entry) {
        if (EntryState(entry) != engine::QuestState::Success) {
            return false;
        }
    }
    // A quest without entries would pass the loop untouched; this makes it false. The same holds
    // without a system, where the count is 0.
    return count > 0;
}

std::int64_t QuestFields::Owner() const {
    return _system ? _system->Quests().GetField(_questName, Fields::Owner).AsInteger() : 0;
}

void QuestFields::SetOwner(std::int64_t actorId) {
    if (Writable(Fields::Owner)) {
        _system->Quests().SetField(_questName, Fields::Owner, engine::DialogueValue::Integer(actorId));
    }
}

std::string QuestFields::OwnerName() const {
    std::int64_t owner = Owner();
    // The id is stored in 64 bits but looked up as an int. Without the upper bound an id such as
    // 4294967297 would be cut down to 1 and name the wrong actor.
    if (!_system || owner <= 0 || owner > std::numeric_limits<int>::max()) {
        return {};
    }
    return ActorFields::NameOfId(*_system, static_cast<int>(owner));
}

bool QuestFields::AutoSuccess() const {
    return _system && _system->Quests().GetField(_questName, Fields::AutoSuccess).AsBool();
}

std::string QuestFields::SuccessCondition(int entry) const {
    return _system ? _system->Quests().GetShippedField(_questName, Numbered(Fields::SuccessPrefix, entry)).AsText()
                   : std::string();
}

std::string QuestFields::Location(int entry) const { return Text(Numbered(Fields::LocationPrefix, entry)); }

void QuestFields::SetLocation(int entry, std::string_view location) {
    if (Writable(Fields::LocationPrefix)) {
        _system->Quests().SetField(_questName, Numbered(Fields::LocationPrefix, entry),
                                   engine::DialogueValue::Text(std::string(location)));
    }
}

std::string QuestFields::MapLocation() const { return Text(Fields::MapLocation); }

std::string QuestFields::Group() const { return Text(Fields::Group); }

void QuestFields::SetGroup(std::string_view group) {
    if (Writable(Fields::Group)) {
        _system->Quests().SetField(_questName, Fields::Group, engine::DialogueValue::Text(std::string(group)));
    }
}

bool QuestFields::IsPainting() const { return Group() == Constants::QuestGroups::Painting; }

std::string QuestFields::DisplayName(std::string_view languageCode) const {
    return Text(Fields::DisplayNamePrefix + std::string(languageCode));
}

void QuestFields::SetDisplayName(std::string_view languageCode, std::string_view title) {
    if (Writable(Fields::DisplayNamePrefix)) {
        _system->Quests().SetField(_questName, Fields::DisplayNamePrefix + std::string(languageCode),
                                   engine::DialogueValue::Text(std::string(title)));
    }
}

std::optional<QuestFields::References> QuestFields::RefCount() const {
    std::string text = Text(Fields::RefCount);
    auto references = ParseRefCount(text);
    // The warning is kept for a quest that exists with a bad field; an unknown quest or a missing
    // system gives none silently.
    if (!references && _system && Exists()) {
        engine::Log::Warning("Quest " + _questName + ": RefCount '" + text + "' is not two whole numbers");
    }
    return references;
}

void QuestFields::SetRefCount(References references) {
    if (Writable(Fields::RefCount)) {
        _system->Quests().SetField(_questName, Fields::RefCount, engine::DialogueValue::Text(FormatRefCount(references)));
    }
}

// Splits at the first comma: "2,5" gives 2 collected and 5 needed. "1,2,3" is refused because the
// second part, "2,3", is not a whole number, and "2, 5" because of the space. Needed may be
// smaller than Collected; no order is checked.
std::optional<QuestFields::References> QuestFields::ParseRefCount(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto collected = WholeNumber(text.substr(0, comma));
    auto needed = WholeNumber(text.substr(comma + 1));
    if (!collected || !needed) {
        return std::nullopt;
    }
    return References{*collected, *needed};
}

// Writes the form ParseRefCount reads, without a space after the comma. Negative counts are
// written as they are but would not be read back.
std::string QuestFields::FormatRefCount(References references) {
    return std::to_string(references.Collected) + "," + std::to_string(references.Needed);
}

std::optional<engine::QuestState> QuestFields::ParseState(std::string_view nameOrNumber) {
    // Numbers far out of range are refused here: converting them to a state
    // number is not defined.
    if (auto number = engine::ParseDialogueNumber(nameOrNumber); number && !(*number >= 0 && *number <= 64)) {
        return std::nullopt;
    }
    return engine::ParseQuestState(nameOrNumber);
}
