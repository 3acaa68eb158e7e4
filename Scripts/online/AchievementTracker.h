#pragma once

#include <cstdint>
#include <string>

// Achievement progress. Until the platform's achievements are in the game,
// reports are counted nowhere.
class AchievementTracker {
public:
    static void Report(const std::string& category, const std::string& item, std::int64_t quantity);
};
