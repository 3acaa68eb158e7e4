#include "Scripts/story/QuestTracker.h"

QuestTracker* QuestTracker::Instance() { return nullptr; }

void QuestTracker::Hide() {}

void QuestTracker::Show() {}
