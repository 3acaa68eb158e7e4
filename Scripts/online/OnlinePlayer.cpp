#include "Scripts/online/OnlinePlayer.h"

#include <string>

#include "Engine/Core/Log.h"

engine::Task<> OnlinePlayer::Init() {
    engine::Log::Info("Playing signed out: there are no online services yet");
    co_return;
}

OnlinePlayer::Identity& OnlinePlayer::Seams() {
    static Identity identity;
    return identity;
}

std::string OnlinePlayer::GetPlayerId() { return Seams().playerId; }

bool OnlinePlayer::IsLocalId() { return Seams().localId; }

engine::Task<std::optional<SaveData>> OnlinePlayer::GetPlayerData() {
    auto& read = Seams().playerData;
    co_return read ? read() : std::nullopt;
}

engine::Task<std::optional<std::string>> OnlinePlayer::GetPlayerImage() { co_return std::nullopt; }

void OnlinePlayer::ResetGameSlot(int slot) {
    engine::Log::Info("Backend copy of slot " + std::to_string(slot) + " not reset: no backend session");
}

engine::Task<> OnlinePlayer::UpdatePlayerSave(SaveData) {
    engine::Log::Info("The save is not sent to the backend: no backend session");
    co_return;
}
