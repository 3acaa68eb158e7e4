/*
 * Converts quest states to the lower-case names the quest log stores, and parses text back.
 * Parsing tries names first, then numbers, and returns nothing if neither fits, so the caller
 * picks the fallback.
 */
#include "Engine/Dialogue/QuestState.h"

#include <algorithm>
#include <cctype>

#include "Engine/Dialogue/DialogueValue.h"

namespace engine {

const char* QuestStateName(QuestState state) {
    switch (state) {
    case QuestState::Unassigned:
        return "unassigned";
    case QuestState::Active:
        return "active";
    case QuestState::Success:
        return "success";
    case QuestState::Failure:
        return "failure";
    case QuestState::Abandoned:
        return "abandoned";
    }
    // Reached only by a value that is no single state, such as a cast mask of 3.
    return "unassigned";
}

std::optional<QuestState> ParseQuestState(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for most negative values, which
    // non-ASCII bytes become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (QuestState state : {QuestState::Unassigned, QuestState::Active, QuestState::Success, QuestState::Failure,
                             QuestState::Abandoned}) {
        if (lower == QuestStateName(state)) {
            return state;
        }
    }
    if (auto number = ParseDialogueNumber(text)) {
        // Compared as a real first: converting one outside int's range (or
        // NaN) to int is undefined.
        for (QuestState state : {QuestState::Unassigned, QuestState::Active, QuestState::Success,
                                 QuestState::Failure, QuestState::Abandoned}) {
            // Only single flags match: "2" gives active, while "3" gives no state.
            if (*number == static_cast<double>(QuestStateMask(state))) {
                return state;
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine
