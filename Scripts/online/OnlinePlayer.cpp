/*
 * Signs the player in for the current platform and handles what needs that login: the backend copy
 * of the save, quest events and the extras links. Init leaves its outcome in _initiated,
 * _isLocalId and _playFabId, and a failed platform sign-in falls back to a device-id login. Save,
 * quest and extras calls get their client from LoggedInClient and send nothing without a live
 * login. Their answers are either awaited through WithTimeout and OrTimedOut or left to
 * LogFailure. Saves written or reset here stay in _cachedSaveData, which GetPlayerData reads
 * before it asks the backend.
 */
#include "Scripts/online/OnlinePlayer.h"

#include <exception>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Promise.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/IO/Base64.h"
#include "Engine/IO/JsonNesting.h"
#include "Engine/Online/BackendClient.h"
#include "Engine/Online/Crypto.h"
#include "Engine/Online/PlatformGameServices.h"
#include "Scripts/Utils/Utils.h"
#include "Scripts/online/OnlineSettings.h"
#include "Scripts/online/WallClockDelay.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/story/StoryVariables.h"

using engine::BackendClient;
using engine::Log;
using engine::PlatformGameServices;

namespace {

template <class T>
engine::Task<> GiveUpAfter(engine::Promise<std::optional<T>> either, double seconds) {
    co_await WallClockDelay::Wait(seconds);
    either.TrySetResult(std::nullopt);
}

// A promise that throws is forwarded as an empty value, so callers of WithTimeout see a failure
// and a time-out as the same missing answer.
template <class T>
engine::Task<> Forward(engine::Promise<T> promise, engine::Promise<std::optional<T>> either) {
    std::optional<T> value;
    try {
        value = co_await promise;
    } catch (...) {
    }
    either.TrySetResult(std::move(value));
}

// The answer, or none once the time-out has passed: a platform or backend
// that never answers must not hold the game. Both waits are tasks, so that a
// promise never answered is let go when the engine ends.
template <class T>
engine::Task<std::optional<T>> WithTimeout(engine::Promise<T> promise) {
    engine::Promise<std::optional<T>> either;
    // The two tasks race to set the same promise, and the first decides the result. The request
    // itself is not cancelled, so a timed-out write may still have taken effect.
    engine::Scheduler::Current().Start(Forward<T>(promise, either));
    engine::Scheduler::Current().Start(GiveUpAfter<T>(either, OnlineSettings::Get().RequestTimeoutSeconds));
    co_return co_await either;
}

BackendClient::Response OrTimedOut(const std::optional<BackendClient::Response>& answer) {
    if (answer) return *answer;
    // Relies on a new Response having ok false; only the error text is filled in.
    BackendClient::Response timedOut;
    timedOut.error = "the backend did not answer in time";
    return timedOut;
}

// The client, when a backend login is live.
BackendClient* LoggedInClient() { return OnlinePlayer::IsLoggedIn() ? BackendClient::Current() : nullptr; }

// The texts are taken by value because this task goes on after LogFailure has returned. An empty
// success text means a good answer is not logged.
engine::Task<> LogAnswer(engine::Promise<BackendClient::Response> answer, std::string what, std::string success) {
    BackendClient::Response response = co_await answer;
    if (!response.ok) {
        Log::Error(what + response.error);
    } else if (!success.empty()) {
        Log::Info(success);
    }
}

void LogFailure(engine::Promise<BackendClient::Response> answer, std::string what, std::string success = {}) {
    engine::Scheduler::Current().Start(LogAnswer(std::move(answer), std::move(what), std::move(success)));
}

}  // namespace

void OnlinePlayer::ResetForTests() {
    _playFabId.clear();
    _initiated.reset();
    _isLocalId = false;
    _cachedSaveData.clear();
    _questTimes.clear();
    _playTime = nullptr;
    _testCopy.reset();
    _playingForTests = false;
}

void OnlinePlayer::PlayAsForTests(bool localId, std::string playFabId,
                                  std::optional<std::optional<SaveData>> backendCopy) {
    _isLocalId = localId;
    _playFabId = std::move(playFabId);
    _testCopy = std::move(backendCopy);
    _playingForTests = true;
}

bool OnlinePlayer::IsLoggedIn() {
    BackendClient* client = BackendClient::Current();
    // An _initiated that is still unset compares unequal to true. The client's own check is needed
    // as well, since Init can set _initiated to true without a backend login, as it does on Switch
    // or when only the platform sign-in worked.
    return _initiated == true && client && client->IsClientLoggedIn();
}

engine::Task<> OnlinePlayer::Init() {
    if (_testCopy || _playingForTests) co_return;  // a test plays its own account
    _playFabId.clear();
    _initiated.reset();
    // Desktop and Xbox leave _initiated unset and so reach LoginWithDeviceId below, as does a
    // false from a failed sign-in. A platform not listed returns with no login tried and
    // _initiated unset.
    switch (engine::Application::GetPlatform()) {
    case engine::Platform::LinuxPlayer:
    case engine::Platform::WindowsPlayer:
    case engine::Platform::OSXPlayer:
        Log::Info("Logging in with custom ID on desktop platform.");
        break;
    case engine::Platform::XboxOne:
    case engine::Platform::XboxSeries:
        break;
    case engine::Platform::IPhonePlayer:
        Log::Info("Signing in with the Apple account.");
        Log::Warning("Apple sign-in is only available on iOS");
        _initiated = false;
        break;
    case engine::Platform::Android:
        Log::Info("Signing in with the phone platform's game services.");
        co_await SignInWithPlatform();
        break;
    case engine::Platform::Switch:
        _initiated = true;
        break;
    default:
        co_return;
    }
    if (_initiated == true) {
        Log::Info("Logged in with successfully.");
        _isLocalId = false;
        co_return;
    }
    co_await LoginWithDeviceId();
}

engine::Task<> OnlinePlayer::SignInWithPlatform() {
    PlatformGameServices* platform = PlatformGameServices::Current();
    if (!platform) {
        _initiated = false;
        Log::Error("Phone platform sign-in failed: the game services are not available");
        co_return;
    }
    auto status = co_await WithTimeout(platform->Authenticate());
    if (!status || *status != PlatformGameServices::SignInStatus::Success) {
        _initiated = false;
        Log::Error(std::string("Phone platform sign-in failed: ") +
                   (status ? PlatformGameServices::StatusName(*status) : "no answer in time"));
        co_return;
    }
    // The stored player id is kept with the platform account it came from, so
    // another account on this device never takes over its saves.
    std::string account = engine::Crypto::Sha256Hex("platform-account:" + platform->AccountId());
    auto code = co_await WithTimeout(platform->RequestServerSideAccess(false));
    BackendClient* client = BackendClient::Current();
    BackendClient::Response response;
    if (!code || code->empty()) {
        response.error = "the platform gave no server code";
    } else if (!client) {
        response.error = "no backend is set up";
    } else {
        response = OrTimedOut(co_await WithTimeout(client->LoginWithServerAuthCode(*code, true)));
    }
    // True even when the backend login failed: the platform sign-in alone keeps Init from falling
    // back to a device id.
    _initiated = true;
    if (response.ok) {
        _playFabId = client->CurrentLogin().playerId;
        Log::Info("Analytics init with id " + _playFabId);
        SavedSettings::SetString(PlayFabIdKey, _playFabId);
        SavedSettings::SetString(PlayFabAccountKey, account);
        SavedSettings::Save();
        co_return;
    }
    // The hash stored at the last successful login decides. After account A has logged in, a
    // failed login by account B finds a different hash and gets an empty id, while A would get its
    // stored id back.
    bool sameAccount = SavedSettings::GetString(PlayFabAccountKey) == account;
    _playFabId = sameAccount ? SavedSettings::GetString(PlayFabIdKey) : "";
    Log::Warning("Backend login failed (" + response.error + "); " +
                 (_playFabId.empty() ? "no stored player id for this account" : "using the stored player id"));
}

engine::Task<> OnlinePlayer::LoginWithDeviceId() {
    std::string id = SavedSettings::GetString(AnalyticsIdKey);
    if (id.empty()) {
        std::exception_ptr failure;
        try {
            id = engine::Crypto::NewSecureGuid();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            Log::Error("No device id could be made: " + Log::Describe(failure));
            _initiated = false;
            _isLocalId = true;
            co_return;
        }
        // Stored before the login is tried, so a failed or timed-out attempt is repeated with the
        // same id next time and not with a new one.
        SavedSettings::SetString(AnalyticsIdKey, id);
        SavedSettings::Save();
    }
    BackendClient* client = BackendClient::Current();
    BackendClient::Response response;
    if (client) {
        response = OrTimedOut(co_await WithTimeout(client->LoginWithCustomId(id, true)));
    } else {
        response.error = "no backend is set up";
    }
    if (response.ok) {
        _initiated = true;
        _playFabId = client->CurrentLogin().playerId;
        Log::Info("Analytics init with id " + _playFabId);
        SavedSettings::SetBool(CloudSaveDisabledKey, true);
        SavedSettings::Save();
    } else {
        _initiated = false;
        Log::Warning("Device-id login failed: " + response.error);
    }
    // Set whether or not the login worked; AchievementTracker::Submit sends nothing for local
    // players.
    _isLocalId = true;
}

// Gives the platform's user name, or a localized text when nobody is signed in. It is not the
// backend id held in _playFabId.
std::string OnlinePlayer::GetPlayerId() {
    PlatformGameServices* platform = PlatformGameServices::Current();
    if (platform && platform->IsAuthenticated()) return platform->UserName();
    return LocalizedText::Get(NotSignedInTextKey);
}

// onComplete runs only when image bytes arrive. On the other paths a warning is logged and the
// caller hears nothing, so code that must react to a missing image needs the awaitable overload.
void OnlinePlayer::GetPlayerImage(std::function<void(std::string)> onComplete) {
    PlatformGameServices* platform = PlatformGameServices::Current();
    if (!platform || !platform->IsAuthenticated()) {
        Log::Warning("Player is not authenticated, cannot get player image.");
        return;
    }
    std::string address = platform->AvatarUrl();
    if (address.empty()) {
        Log::Warning("No player image URL found.");
        return;
    }
    Utils::LoadImageBytesFromUrl(address, [onComplete = std::move(onComplete)](std::optional<std::string> bytes) {
        if (!bytes) {
            Log::Warning("Failed to load player image.");
            return;
        }
        if (onComplete) onComplete(std::move(*bytes));
    });
}

engine::Task<std::optional<std::string>> OnlinePlayer::GetPlayerImage() {
    PlatformGameServices* platform = PlatformGameServices::Current();
    if (!platform || !platform->IsAuthenticated() || platform->AvatarUrl().empty()) co_return std::nullopt;
    // Turns the callback into something to await: the lambda's copy sets the result of the promise
    // awaited below, and a failed load arrives as an empty optional.
    engine::Promise<std::optional<std::string>> image;
    Utils::LoadImageBytesFromUrl(platform->AvatarUrl(),
                                 [image](std::optional<std::string> bytes) mutable { image.TrySetResult(bytes); });
    co_return co_await image;
}

// ---- the backend copy of the save ----

std::string OnlinePlayer::SlotName(int slot) { return "AutoSave_" + std::to_string(slot) + ".dat"; }

engine::Task<> OnlinePlayer::UpdatePlayerSave(SaveData values) {
    BackendClient* client = LoggedInClient();
    if (!client) co_return;
    std::string name = values.Name.value_or("");
    // JSON, then compressed, then Base64. GetPlayerData undoes these steps in reverse, so the two
    // must change together.
    std::string encoded = engine::Base64::Encode(Utils::Compression::Compress(values.ToJson()));
    // Cached before the upload is sent, so GetPlayerData returns this save even if the backend
    // refuses it or never answers.
    _cachedSaveData[name] = values;
    std::map<std::string, std::string> data;
    data[name] = std::move(encoded);
    data["ActiveSlot"] = std::to_string(SavedSettings::GetInt("ActiveSlot", 0));
    auto written = client->UpdateUserData(data);
    auto response = OrTimedOut(co_await WithTimeout(written));
    if (!response.ok) Log::Error("Could not copy the save to the backend: " + response.error);
}

engine::Task<std::optional<SaveData>> OnlinePlayer::GetPlayerData() {
    // The outer optional says whether a test supplied an answer; the inner one is that answer and
    // may be empty, meaning no copy exists.
    if (_testCopy) co_return *_testCopy;
    std::string name = SlotName(SavedSettings::GetInt("ActiveSlot", 0));
    // For slot 0 the key is AutoSave_0.dat. A cached empty value, as ResetGameSlot leaves, is a
    // hit too and returns none without a request.
    if (auto cached = _cachedSaveData.find(name); cached != _cachedSaveData.end()) co_return cached->second;
    BackendClient* client = LoggedInClient();
    if (!client) co_return std::nullopt;
    Log::Info("Applying player data");
    auto response = OrTimedOut(co_await WithTimeout(client->GetUserData(_playFabId)));
    if (!response.ok) {
        Log::Error("Got error retrieving user data: " + response.error);
        co_return std::nullopt;
    }
    Log::Info("Got user data:");
    // One branch is a temporary, so the expression yields a copy, which the const reference keeps
    // alive to the end of the function.
    const auto& data = response.body.contains("data") ? response.body["data"] : nlohmann::json();
    // The contains test must come before data[name]: on a const JSON object, operator[] with a
    // missing key is undefined behaviour.
    if (!data.is_object() || !data.contains(name) || !data[name].is_string()) {
        Log::Error("Player data is missing required files.");
        co_return std::nullopt;
    }
    const std::string& value = data[name].get_ref<const std::string&>();
    // ResetGameSlot writes an empty string, so this means no save and is not logged as an error.
    if (value.empty()) co_return std::nullopt;
    std::string compressed, error;
    std::optional<SaveData> record;
    try {
        // Bounds the Base64 text before it is decoded; Decompress gets the same limit, as a small
        // text can expand to a very large one. Each failure in this block is thrown to the one
        // catch below, which logs it and returns none.
        if (value.size() > MaxCopyBytes) throw std::runtime_error("the copy is too large");
        if (!engine::Base64::Decode(value, compressed)) throw std::runtime_error("the copy is not Base64");
        std::string json = Utils::Compression::Decompress(compressed, MaxCopyBytes);
        if (!SaveData::FromJson(json, record, error)) throw std::runtime_error(error);
    } catch (const std::exception& failure) {
        Log::Error("The backend copy of " + name + " cannot be read: " + failure.what());
        co_return std::nullopt;
    }
    co_return record;
}

void OnlinePlayer::ResetGameSlot(int slot) {
    BackendClient* client = LoggedInClient();
    if (!client) return;
    std::string name = SlotName(slot);
    LogFailure(client->UpdateUserData({{"DayNumber", "0"}, {name, ""}}), "Could not reset the game slot: ",
               "Successfully reset game slot");
    // Stored as an empty value, not erased, so GetPlayerData answers none at once and does not
    // read the old copy back while the write is under way or after it has failed.
    _cachedSaveData[name] = std::nullopt;
}

// ---- quest events ----

std::int64_t OnlinePlayer::PlayTime() {
    if (_playTime) return _playTime();
    return StoryVariables().PlayTime();
}

void OnlinePlayer::LogQuestStart(const std::string& quest) {
    BackendClient* client = LoggedInClient();
    if (!client) return;
    LogFailure(client->WritePlayerEvent("quest_started", {{"QuestName", quest}}), "Could not send the quest start: ");
    // A repeated start overwrites the earlier time. Without a login nothing is recorded here, and
    // a later completion reports 0.
    _questTimes[quest] = PlayTime();
}

void OnlinePlayer::LogQuestComplete(const std::string& quest) {
    BackendClient* client = LoggedInClient();
    if (!client) return;
    // Stays 0 when no start was recorded. A quest started at play time 120 and completed at 300
    // reports 180; the start is then erased, so a second completion reports 0.
    std::int64_t timeSpent = 0;
    if (auto start = _questTimes.find(quest); start != _questTimes.end()) {
        timeSpent = PlayTime() - start->second;
        _questTimes.erase(start);
    }
    LogFailure(client->WritePlayerEvent("quest_complete", {{"QuestName", quest}, {"TimeSpent", timeSpent}}),
               "Could not send the quest completion: ");
}

// ---- extras ----

engine::Task<std::optional<std::map<std::string, std::string>>> OnlinePlayer::GetExtrasLink() {
    BackendClient* client = LoggedInClient();
    if (!client) co_return std::nullopt;
    auto response = OrTimedOut(co_await WithTimeout(client->ExecuteFunction("GetExtrasLink")));
    if (!response.ok) {
        Log::Error("Failed to get extras link: " + response.error);
        co_return std::nullopt;
    }
    Log::Info("Successfully got extras link");
    std::map<std::string, std::string> links;
    const auto& result = response.body.contains("result") ? response.body["result"] : nlohmann::json();
    // Parsing with exceptions off turns bad text into a discarded value, which fails the object
    // test below just as an answer that is not a string or is nested too deeply does.
    nlohmann::json parsed = result.is_string() && !engine::JsonNesting::Exceeds(result.get<std::string>(), 2)
                                ? nlohmann::json::parse(result.get<std::string>(), nullptr, false)
                                : nlohmann::json();
    if (!parsed.is_object()) {
        Log::Error("Failed to get extras link: the answer is not an object of links");
        co_return std::nullopt;
    }
    for (auto& [key, link] : parsed.items()) {
        // Values that are not strings are left out without failing the rest, and an empty map
        // still counts as success.
        if (link.is_string()) links[key] = link.get<std::string>();
    }
    co_return links;
}
