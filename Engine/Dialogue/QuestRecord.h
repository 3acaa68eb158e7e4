#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/Dialogue/FieldList.h"
#include "Engine/Dialogue/QuestState.h"

namespace engine {

struct QuestEntryRecord {
    std::string Text;
    // Language code to text; the quest log stores them as "Entry <n> <code>".
    std::map<std::string, std::string> LocalizedTexts;
    QuestState State = QuestState::Unassigned;
};

// A quest as the database gives it; its live state is in the Lua store.
struct QuestRecord {
    std::string Name;
    std::string Group;
    std::string Description;
    QuestState State = QuestState::Unassigned;
    FieldList Fields;
    std::vector<QuestEntryRecord> Entries;
};

}  // namespace engine
