#include "Scripts/online/AchievementTracker.h"

void AchievementTracker::Report(const std::string&, const std::string&, std::int64_t) {}
