#include "Scripts/online/OnlinePlayer.h"

#include <string>

#include "Engine/Core/Log.h"

void OnlinePlayer::ResetGameSlot(int slot) {
    engine::Log::Info("Backend copy of slot " + std::to_string(slot) + " not reset: no backend session");
}
