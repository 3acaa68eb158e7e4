#include "Scripts/story/QuestUI.h"

#include "Engine/Core/Log.h"

void QuestUI::Open() { engine::Log::Info("QuestUI.Open: the quest log is not built yet"); }
