#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Task.h"
#include "Scripts/saving/SaveData.h"

// The signed-in player and the backend calls. Sign-in joins with the online
// services; until then nobody is signed in and the calls answer so.
class OnlinePlayer {
public:
    // Signs the player in, once per process; completes signed out for now.
    static engine::Task<> Init();
    static bool IsLoggedIn() { return false; }
    // The backend player id; empty while signed out.
    static std::string GetPlayerId();
    // The avatar's image bytes, or none.
    static engine::Task<std::optional<std::string>> GetPlayerImage();
    // A save of a player who signed in with no account of their own.
    static bool IsLocalId();
    // The backend's copy of the active slot's save, or none.
    static engine::Task<std::optional<SaveData>> GetPlayerData();
    // The backend's id of the signed-in player; empty while nobody is.
    static std::string PlayFabId() { return Seams().playerId; }

    // Sends the record to the backend copy of the save; nothing waits for it.
    static engine::Task<> UpdatePlayerSave(SaveData values);

    // Fire-and-forget: resets the backend copy of a slot.
    static void ResetGameSlot(int slot);

    // What sign-in will answer; tests set it to play a signed-in account.
    struct Identity {
        bool localId = true;
        std::string playerId;
        std::function<std::optional<SaveData>()> playerData;
    };
    static Identity& Seams();

    // Quest analytics; nothing is sent while nobody is signed in.
    static void LogQuestStart(const std::string&) {}
    static void LogQuestComplete(const std::string&) {}
};
