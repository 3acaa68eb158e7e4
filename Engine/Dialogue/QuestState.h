#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Quest and quest-entry states. The numbers are bit flags so that a query can
// ask for several states at once.
enum class QuestState : int {
    Unassigned = 1,
    Active = 2,
    Success = 4,
    Failure = 8,
    Abandoned = 16,
};

constexpr int QuestStateMask(QuestState state) { return static_cast<int>(state); }
constexpr int AnyQuestState = 1 | 2 | 4 | 8 | 16;

// "unassigned", "active", "success", "failure", "abandoned".
const char* QuestStateName(QuestState state);
// Accepts the names in any case and the numbers as text ("2").
std::optional<QuestState> ParseQuestState(std::string_view text);

}  // namespace engine
