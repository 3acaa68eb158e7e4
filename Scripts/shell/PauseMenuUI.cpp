#include "Scripts/shell/PauseMenuUI.h"

#include "Engine/Core/Log.h"

void PauseMenuUI::Open() { engine::Log::Info("PauseMenuUI.Open: the pause menu is not built yet"); }

bool PauseMenuUI::Opened() { return false; }
