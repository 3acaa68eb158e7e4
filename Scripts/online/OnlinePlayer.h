#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Task.h"
#include "Scripts/saving/SaveData.h"

// The signed-in player and the game backend's calls. Init signs in once per
// process while the title starts: on Android through the phone platform's
// game services and its one-time server code, elsewhere (and whenever the
// platform fails) with a random device id kept in the settings. Every wait
// on the platform or the backend gives up after the request time-out and
// takes the failure path. After that the class answers who is signed in and
// keeps a copy of the save, quest events and the extras links on the
// backend; every backend call does nothing without a live login, and no
// backend failure reaches a caller.
class OnlinePlayer {
public:
    static constexpr const char* AnalyticsIdKey = "AnalyticsId";
    static constexpr const char* PlayFabIdKey = "PlayFabId";
    // Which platform account the stored player id belongs to (a hash).
    static constexpr const char* PlayFabAccountKey = "PlayFabAccount";
    static constexpr const char* CloudSaveDisabledKey = "CloudSaveDisabled";
    static constexpr const char* NotSignedInTextKey = "Not signed in to game services";

    static engine::Task<> Init();
    static bool IsLoggedIn();
    static bool IsLocalId() { return _isLocalId; }
    static const std::string& PlayFabId() { return _playFabId; }
    // Whether Init ended with a sign-in (none: no branch for this platform).
    static std::optional<bool> Initiated() { return _initiated; }

    // The platform player's name, or the not-signed-in text.
    static std::string GetPlayerId();
    // The avatar's encoded bytes; not called when there is no picture.
    static void GetPlayerImage(std::function<void(std::string)> onComplete);
    // The same as a task: none when there is no picture.
    static engine::Task<std::optional<std::string>> GetPlayerImage();

    static engine::Task<> UpdatePlayerSave(SaveData values);
    static engine::Task<std::optional<SaveData>> GetPlayerData();
    // Fire-and-forget: resets the backend copy of a slot.
    static void ResetGameSlot(int slot);
    static void LogQuestStart(const std::string& quest);
    static void LogQuestComplete(const std::string& quest);
    static engine::Task<std::optional<std::map<std::string, std::string>>> GetExtrasLink();

    // Where quest times come from: the story variable "PlayTime" (tests set their own).
    static void SetPlayTimeSource(std::function<std::int64_t()> source) { _playTime = std::move(source); }
    static void ResetForTests();
    // Plays a signed-in account without signing in (Init keeps it until
    // ResetForTests): its backend id and, when given, what the backend copy
    // of the save answers.
    static void PlayAsForTests(bool localId, std::string playFabId,
                               std::optional<std::optional<SaveData>> backendCopy = std::nullopt);
    // The backend copy's value is bounded before it is decoded.
    static constexpr size_t MaxCopyBytes = 16u * 1024u * 1024u;

private:
    static engine::Task<> SignInWithPlatform();
    static engine::Task<> LoginWithDeviceId();
    static std::string SlotName(int slot);
    static std::int64_t PlayTime();

    static inline std::string _playFabId;
    static inline std::optional<bool> _initiated;
    static inline bool _isLocalId = false;
    static inline std::map<std::string, std::optional<SaveData>> _cachedSaveData;
    static inline std::map<std::string, std::int64_t> _questTimes;
    static inline std::function<std::int64_t()> _playTime;
    static inline std::optional<std::optional<SaveData>> _testCopy;
    static inline bool _playingForTests = false;
};
