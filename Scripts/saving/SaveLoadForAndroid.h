#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Online/SavedGamesService.h"
#include "Scripts/saving/SaveLoadAccountFileSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"

// The store of the phone. Each slot operation picks its mode afresh:
//  - local: the plain file store, with the backend's copy of the save when
//    the phone has no file for the slot;
//  - cloud (signed in with an account of one's own, cloud saving on): the
//    account file store as the phone's cache, and the platform's saved games,
//    which carry the same records under the same names ("AutoSave_0.dat",
//    "Day-05_0.dat") to the player's other devices.
// Paintings and the settings file are always local files.
class SaveLoadForAndroid : public IPlatformSaveLoad {
public:
    static constexpr const char* CommitDescription = "Auto-saved game data";

    explicit SaveLoadForAndroid(std::string folder = {},
                                SaveLoadFileSystem::GameAccess game = SaveLoadFileSystem::GameAccess::Facade(),
                                std::shared_ptr<engine::SavedGamesService> savedGames = {});

    // The platform's saved games on this machine: under the data folder, or
    // the folder TEATIME_SAVED_GAMES_DIR names (two data folders that name
    // the same one are two devices of one platform account).
    static std::shared_ptr<engine::SavedGamesService> LocalSavedGames(const std::string& dataFolder);

    engine::Task<bool> HasDataInSlot(int slot) override;
    engine::Task<std::vector<std::string>> FindSavesInSlot(int slot) override;
    engine::Task<> DeleteSaveInSlot(int slot) override;
    engine::Task<> LoadSaveData(int slot) override;
    engine::Task<std::optional<std::string>> LoadSavedPainting(std::string paintingKey) override;
    engine::Task<> SaveToSlot(int slot, std::optional<std::string> backupName) override;
    engine::Task<> RestoreBackupInSlot(int slot, std::string backupName) override;
    engine::Task<> SavePainting(std::string paintingKey, std::string bytes, std::function<void()> onComplete) override;
    engine::Task<std::optional<std::string>> ReadSettingsFile() override;
    engine::Task<> WriteSettingsFile(std::string bytes) override;
    engine::Task<> KeepDamagedSettingsFile(std::string bytes) override;

    // Cloud mode: signed in with an account of one's own, a usable backend
    // id and cloud saving not turned off.
    static bool CloudMode();

    SaveLoadFileSystem& Local() { return *_fileSystem; }
    SaveLoadAccountFileSystem& Cache() { return *_accountFileSystem; }

private:
    engine::Task<std::string> ReadSavedGame(std::string name);
    engine::Task<> WriteSavedGame(std::string name, std::string bytes);
    engine::Task<std::optional<std::vector<std::string>>> ListSavedGames();
    engine::Task<> CloudLoad(int slot);
    engine::Task<> CloudSave(int slot, std::optional<std::string> backupName);
    engine::Task<> CloudRestore(int slot, std::string backupName);
    engine::Task<> CloudDelete(int slot);
    engine::Task<std::vector<std::string>> CloudListing(int slot);
    engine::Task<bool> CloudHasData(int slot);
    engine::Task<> LocalLoad(int slot);

    std::unique_ptr<SaveLoadFileSystem> _fileSystem;
    std::unique_ptr<SaveLoadAccountFileSystem> _accountFileSystem;
    std::shared_ptr<engine::SavedGamesService> _savedGames;
    SaveLoadFileSystem::GameAccess _game;
};
