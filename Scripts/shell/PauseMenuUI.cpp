#include "Scripts/shell/PauseMenuUI.h"

#include "Engine/Core/Log.h"

bool PauseMenuUI::_opened = false;

void PauseMenuUI::Open() {
    _opened = true;
    engine::Log::Info("PauseMenuUI.Open: the pause menu is not built yet");
}

void PauseMenuUI::Close() { _opened = false; }

bool PauseMenuUI::Opened() { return _opened; }
