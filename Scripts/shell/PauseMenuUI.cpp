#include "Scripts/shell/PauseMenuUI.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/shell/UILocalizer.h"

bool PauseMenuUI::_opened = false;

void PauseMenuUI::Open() {
    if (_opened) return;
    _opened = true;
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnBlockingUIOpened(true);
        player->SetHandleInputActive(false);
    }
    SettingsWindow::Open("Settings", [] { Closed(); });
}

// The press that closed the window must not reach the world and open it again.
void PauseMenuUI::Closed() {
    if (!_opened) return;
    _opened = false;
    UILocalizer::ApplyLanguageToAll();
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    player->OnBlockingUIOpened(false);
    engine::Ref<PlayerController> alive(player);
    Timer::Set(player, InputBackDelay)->OnEnd([alive] {
        if (alive && !_opened) alive->SetHandleInputActive(true);
    });
}

void PauseMenuUI::Close() {
    if (engine::GameObject* window = engine::GameObject::Find("SettingsWindow")) {
        if (auto* settings = window->GetComponent<SettingsWindow>()) settings->OnEscape();
    }
    Closed();
}

bool PauseMenuUI::Opened() { return _opened; }
