/*
 * Sends each slot operation either to a plain file store or to an account file store paired with
 * the platform's saved games, asking CloudMode() once as the operation begins. In cloud mode,
 * lookups, loads and restores try the account store first and turn to the platform when it has
 * nothing. The platform answers through callbacks, which SavedGamesReply objects turn into
 * something a coroutine can await. A bad status from a read, write or delete becomes an exception
 * for the caller, while a failed listing becomes an empty optional.
 */
#include "Scripts/saving/SaveLoadForAndroid.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Online/LocalSavedGamesService.h"
#include "Engine/Online/SavedGamesReply.h"
#include "Scripts/Constants.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SavedSettings.h"

using engine::Log;
using engine::SavedGame;
using engine::SavedGameStatus;
using engine::SavedGamesReply;

namespace {

constexpr auto Source = engine::SavedGameDataSource::ReadCacheOrNetwork;
// When devices have saved different versions under one name, the most recent save wins, with no
// question put to the player.
constexpr auto Policy = engine::SavedGameConflictPolicy::UseMostRecentlySaved;
// Thrown for a failed open and a failed commit alike; the exact status goes to the log only.
constexpr const char* WriteFailure = "Failed to save on Play Store";

std::string Status(SavedGameStatus status) { return engine::SavedGameStatusName(status); }

std::string CurrentName(int slot) { return SaveFileNames::CurrentSave(slot); }

// One device's stand-in per data folder: the folder's own name tells two
// data folders (two devices) apart.
std::string DeviceName(const std::string& dataFolder) {
    // The path text is hashed, and the remainder keeps the number at 1000000006 or less, so a name
    // is "device-" plus at most ten digits.
    std::size_t hash = std::hash<std::string>{}(dataFolder);
    return "device-" + std::to_string(hash % 1000000007u);
}

// A record from the platform is outside input like any save file.
SaveData CheckedRecord(const std::string& name, const std::string& bytes) {
    std::optional<SaveData> record;
    std::string error;
    if (!SaveData::FromJson(bytes, record, error)) {
        throw std::runtime_error("The saved game " + name + " cannot be read: " + error);
    }
    // Parsing can succeed and still leave no record; a default one then stands in, so callers get
    // a value whenever this returns.
    return record.value_or(SaveData{});
}

}  // namespace

SaveLoadForAndroid::SaveLoadForAndroid(std::string folder, SaveLoadFileSystem::GameAccess game,
                                       std::shared_ptr<engine::SavedGamesService> savedGames)
    : _game(game) {
    // Resolved once, before anything is built, so that both file stores and the local saved games
    // share one data folder.
    if (folder.empty()) folder = engine::Application::PersistentDataPath();
    _fileSystem = std::make_unique<SaveLoadFileSystem>(folder, game);
    _accountFileSystem = std::make_unique<SaveLoadAccountFileSystem>(folder, game);
    _savedGames = savedGames ? std::move(savedGames) : LocalSavedGames(folder);
}

std::shared_ptr<engine::SavedGamesService> SaveLoadForAndroid::LocalSavedGames(const std::string& dataFolder) {
    const char* shared = std::getenv("TEATIME_SAVED_GAMES_DIR");
    // A variable that is set but empty counts as unset. The device name below comes from the data
    // folder and not from this root, which keeps two data folders distinct when they share a root.
    std::string root = shared && *shared ? std::string(shared) : dataFolder + "/SavedGames";
    return std::make_shared<engine::LocalSavedGamesService>(root, "platform-player", DeviceName(dataFolder));
}

bool SaveLoadForAndroid::CloudMode() {
    if (OnlinePlayer::IsLocalId()) return false;
    if (SavedSettings::GetBool(Constants::SettingKeys::CloudSaveDisabled, false)) return false;
    // Checked last, so the warning appears only for a player who would otherwise be in cloud mode.
    // The account store begins its file names with the account's id, so an unusable id falls back
    // to plain local files here.
    if (!SaveLoadAccountFileSystem::IsUsableAccountId(OnlinePlayer::PlayFabId())) {
        Log::Warning("The backend player id is not a plain name; saving on this device only");
        return false;
    }
    return true;
}

// ---- the platform's saved games ----

engine::Task<std::string> SaveLoadForAndroid::ReadSavedGame(std::string name) {
    // Reading takes two steps: the open yields a handle, and the read needs that handle. An empty
    // string with a good status is a valid result, which CloudLoad and CloudRestore take to mean
    // that nothing is saved.
    SavedGamesReply<SavedGame> opened;
    _savedGames->OpenWithAutomaticConflictResolution(name, Source, Policy, opened.Callback());
    auto open = co_await opened;
    if (!open.Ok()) {
        Log::Error("Failed to open saved game: " + Status(open.status));
        throw std::runtime_error("Failed to read saved game data " + Status(open.status));
    }
    SavedGamesReply<std::string> read;
    _savedGames->ReadBinaryData(open.value, read.Callback());
    auto data = co_await read;
    if (!data.Ok()) throw std::runtime_error("Failed to read saved game data " + Status(data.status));
    co_return std::move(data.value);
}

engine::Task<> SaveLoadForAndroid::WriteSavedGame(std::string name, std::string bytes) {
    SavedGamesReply<SavedGame> opened;
    _savedGames->OpenWithAutomaticConflictResolution(name, Source, Policy, opened.Callback());
    auto open = co_await opened;
    if (!open.Ok()) {
        Log::Error("Failed to open saved game: " + Status(open.status));
        throw std::runtime_error(WriteFailure);
    }
    SavedGamesReply<SavedGame> committed;
    _savedGames->CommitUpdate(open.value, CommitDescription, std::move(bytes), committed.Callback());
    auto commit = co_await committed;
    if (!commit.Ok()) {
        Log::Error("Failed to save game data: " + Status(commit.status));
        throw std::runtime_error(WriteFailure);
    }
}

// None when the listing failed (logged).
engine::Task<std::optional<std::vector<std::string>>> SaveLoadForAndroid::ListSavedGames() {
    SavedGamesReply<std::vector<SavedGame>> listed;
    _savedGames->FetchAllSavedGames(Source, listed.Callback());
    auto list = co_await listed;
    if (!list.Ok()) {
        Log::Error("Failed to open saved game: " + Status(list.status));
        // Kept apart from an empty list: CloudListing then returns the cache's names alone, and
        // CloudHasData answers false.
        co_return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& game : list.value) names.push_back(game.name);
    co_return names;
}

// ---- the operations ----

engine::Task<bool> SaveLoadForAndroid::HasDataInSlot(int slot) {
    bool has = false;
    if (!CloudMode()) {
        has = co_await _fileSystem->HasDataInSlot(slot);
        if (!has) {
            // Counts the backend's copy as data because LocalLoad falls back to it in the same
            // order. The two must stay in step, or a slot reported as filled would load nothing.
            std::optional<SaveData> backendCopy = co_await OnlinePlayer::GetPlayerData();
            has = backendCopy.has_value();
        }
    } else {
        has = co_await CloudHasData(slot);
    }
    co_return has;
}

engine::Task<bool> SaveLoadForAndroid::CloudHasData(int slot) {
    bool cached = co_await _accountFileSystem->HasDataInSlot(slot);
    if (cached) {
        Log::Info("Found cached save file");
        co_return true;
    }
    std::optional<std::vector<std::string>> names = co_await ListSavedGames();
    bool listed = names && std::find(names->begin(), names->end(), CurrentName(slot)) != names->end();
    co_return listed;
}

engine::Task<std::vector<std::string>> SaveLoadForAndroid::FindSavesInSlot(int slot) {
    std::vector<std::string> names;
    if (!CloudMode()) {
        names = co_await _fileSystem->FindSavesInSlot(slot);
    } else {
        names = co_await CloudListing(slot);
    }
    co_return names;
}

// The cache's names first (sorted), then those only the platform knows, in
// its order. A name that could not be a save of ours is dropped before it
// becomes a row or a path.
engine::Task<std::vector<std::string>> SaveLoadForAndroid::CloudListing(int slot) {
    std::vector<std::string> names = co_await _accountFileSystem->FindSavesInSlot(slot);
    if (!names.empty()) Log::Info("Found cached saves");
    auto listed = co_await ListSavedGames();
    if (!listed) co_return names;
    std::string suffix = SaveFileNames::SlotSuffix(slot);
    for (const auto& entry : *listed) {
        // An entry as long as the suffix would leave an empty name, and a shorter one would make
        // the unsigned subtraction wrap, so the length is tested first. For slot 0, "Day-05_0.dat"
        // has 12 characters, and cutting the 6 of "_0.dat" leaves "Day-05".
        if (entry.size() <= suffix.size() || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        std::string name = entry.substr(0, entry.size() - suffix.size());
        if (!SaveFileNames::IsPlainName(name)) {
            Log::Warning("A saved game with a name that is not a plain name was left out of the listing");
            continue;
        }
        // CloudSave writes the same names to the cache and the platform, so a save found in both
        // must give one row.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    co_return names;
}

engine::Task<> SaveLoadForAndroid::DeleteSaveInSlot(int slot) {
    if (!CloudMode()) {
        co_await _fileSystem->DeleteSaveInSlot(slot);
        co_return;
    }
    co_await CloudDelete(slot);
}

// A current saved game that stays would be loaded as if the new game had
// never begun, so a delete that cannot be sure it went fails.
engine::Task<> SaveLoadForAndroid::CloudDelete(int slot) {
    co_await _accountFileSystem->DeleteSaveInSlot(slot);
    // Collected instead of thrown at once, so that the backend slot below is reset even when the
    // platform refuses. Empty means the delete succeeded.
    std::string failure;
    SavedGamesReply<SavedGame> opened;
    _savedGames->OpenWithAutomaticConflictResolution(CurrentName(slot), Source, Policy, opened.Callback());
    auto open = co_await opened;
    if (!open.Ok()) {
        Log::Error("Failed to open saved game: " + Status(open.status));
        failure = Status(open.status);
    } else {
        SavedGamesReply<bool> deleted;
        auto callback = deleted.Callback();
        // Delete reports a status alone, while the reply expects a status and a value. The true
        // only fills that place; success is read from done.Ok().
        _savedGames->Delete(open.value, [callback](SavedGameStatus status) mutable { callback(status, true); });
        auto done = co_await deleted;
        if (!done.Ok()) {
            Log::Error("Failed to delete saved game: " + Status(done.status));
            failure = Status(done.status);
        }
    }
    OnlinePlayer::ResetGameSlot(slot);
    if (!failure.empty()) throw std::runtime_error("The saved game " + CurrentName(slot) + " was not deleted: " + failure);
}

engine::Task<> SaveLoadForAndroid::LoadSaveData(int slot) {
    if (!CloudMode()) {
        co_await LocalLoad(slot);
        co_return;
    }
    co_await CloudLoad(slot);
}

engine::Task<> SaveLoadForAndroid::LocalLoad(int slot) {
    bool has = co_await _fileSystem->HasDataInSlot(slot);
    if (has) {
        co_await _fileSystem->LoadSaveData(slot);
        co_return;
    }
    std::optional<SaveData> backendCopy = co_await OnlinePlayer::GetPlayerData();
    // Runs even when the backend has no copy, so applyRecord must accept nullopt.
    co_await _game.applyRecord(std::move(backendCopy));
}

engine::Task<> SaveLoadForAndroid::CloudLoad(int slot) {
    bool cached = co_await _accountFileSystem->HasDataInSlot(slot);
    if (cached) {
        Log::Info("Found cached save file");
        co_await _accountFileSystem->LoadSaveData(slot);
        co_return;
    }
    std::string name = CurrentName(slot);
    std::string bytes = co_await ReadSavedGame(name);
    if (bytes.empty()) {
        Log::Info("No saved game data found.");
        // With nothing saved, both legacy hooks are told so and applyRecord is not called. Each
        // hook is tested first because calling an empty std::function throws.
        if (_game.applyLegacyConversations) _game.applyLegacyConversations(std::nullopt);
        if (_game.applyLegacyInventory) _game.applyLegacyInventory(std::nullopt);
        co_return;
    }
    // Throws on unreadable bytes before any of the record reaches the game.
    SaveData record = CheckedRecord(name, bytes);
    co_await _game.applyRecord(std::move(record));
}

engine::Task<> SaveLoadForAndroid::SaveToSlot(int slot, std::optional<std::string> backupName) {
    if (!CloudMode()) {
        co_await _fileSystem->SaveToSlot(slot, std::move(backupName));
        co_return;
    }
    co_await CloudSave(slot, std::move(backupName));
}

// The cache is written first: when the platform fails, this device still
// has the newest state and loads it next.
engine::Task<> SaveLoadForAndroid::CloudSave(int slot, std::optional<std::string> backupName) {
    co_await _accountFileSystem->SaveToSlot(slot, backupName);
    SaveData record = _game.buildRecord();
    // The stored record carries the name it is saved under, so Name is set again before each
    // write. Slot 0 with backup "Day-05" writes "AutoSave_0.dat" and then "Day-05_0.dat"; if the
    // first write throws, the second is not tried.
    record.Name = CurrentName(slot);
    co_await WriteSavedGame(*record.Name, record.ToJson());
    if (backupName && !backupName->empty()) {
        record.Name = SaveFileNames::SlotFile(*backupName, slot);
        co_await WriteSavedGame(*record.Name, record.ToJson());
    }
}

engine::Task<> SaveLoadForAndroid::RestoreBackupInSlot(int slot, std::string backupName) {
    if (!CloudMode()) {
        co_await _fileSystem->RestoreBackupInSlot(slot, std::move(backupName));
        co_return;
    }
    co_await CloudRestore(slot, std::move(backupName));
}

engine::Task<> SaveLoadForAndroid::CloudRestore(int slot, std::string backupName) {
    // A cached backup is restored in the cache alone, which is the copy CloudLoad reads first.
    if (_accountFileSystem->HasBackupInSlot(slot, backupName)) {
        co_await _accountFileSystem->RestoreBackupInSlot(slot, backupName);
        co_return;
    }
    std::string name = SaveFileNames::SlotFile(backupName, slot);
    std::string bytes = co_await ReadSavedGame(name);
    if (bytes.empty()) co_return;
    // Called only for its exception: a damaged backup must fail here, before either current save
    // is replaced. WriteCurrentSave also expects a record that has been checked.
    CheckedRecord(name, bytes);
    // The platform goes first: if this write throws, the cache keeps its old current save and the
    // restore has changed nothing on this device.
    co_await WriteSavedGame(CurrentName(slot), bytes);
    _accountFileSystem->WriteCurrentSave(slot, bytes);
}

engine::Task<std::optional<std::string>> SaveLoadForAndroid::LoadSavedPainting(std::string paintingKey) {
    std::optional<std::string> bytes = co_await _fileSystem->LoadSavedPainting(std::move(paintingKey));
    co_return bytes;
}

engine::Task<> SaveLoadForAndroid::SavePainting(std::string paintingKey, std::string bytes,
                                                std::function<void()> onComplete) {
    co_await _fileSystem->SavePainting(std::move(paintingKey), std::move(bytes), std::move(onComplete));
}

// CloudMode() itself looks up a saved setting, so access to the settings file does not depend on
// its answer.
engine::Task<std::optional<std::string>> SaveLoadForAndroid::ReadSettingsFile() {
    std::optional<std::string> bytes = co_await _fileSystem->ReadSettingsFile();
    co_return bytes;
}

engine::Task<> SaveLoadForAndroid::WriteSettingsFile(std::string bytes) {
    // A failure passes through as an exception; SaveLoadSystem::WriteSettingsFile logs it and
    // returns false.
    co_await _fileSystem->WriteSettingsFile(std::move(bytes));
}

engine::Task<> SaveLoadForAndroid::KeepDamagedSettingsFile(std::string bytes) {
    co_await _fileSystem->KeepDamagedSettingsFile(std::move(bytes));
}
