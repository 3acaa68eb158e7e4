#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/saving/IPlatformSaveLoad.h"
#include "Scripts/saving/SaveData.h"

// The save store over plain files in the data folder: AutoSave_N.dat and its
// backups B_N.dat, painting images under "SavedPaintings", the settings file.
// Every file is written whole or not at all, and every path it reads or
// writes must resolve inside the data folder (no link leads out of it). Made
// at start, it removes what interrupted writes of earlier runs left behind.
class SaveLoadFileSystem : public IPlatformSaveLoad {
public:
    static constexpr const char* SettingsFileName = "playersettings.dat";

    // How the store reaches the game: by default the save facade.
    struct GameAccess {
        std::function<SaveData()> buildRecord;
        std::function<engine::Task<>(std::optional<SaveData>)> applyRecord;
        std::function<void(std::optional<std::string>)> applyLegacyInventory;
        std::function<void(std::optional<std::string>)> applyLegacyConversations;
        std::function<void(int)> resetBackendSlot;
        static GameAccess Facade();
    };

    explicit SaveLoadFileSystem(std::string folder = {}, GameAccess game = GameAccess::Facade());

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

    // Whether backup B of the slot is stored; at once.
    bool HasBackupInSlot(int slot, const std::string& backupName) const;
    // Replaces the slot's current save with a record already checked.
    void WriteCurrentSave(int slot, const std::string& bytes) const;
    // The file of the slot's current save, or of backup B ("AutoSave_N.dat", "B_N.dat").
    std::string SlotFileName(int slot, const std::string& name) const;

    const std::string& Folder() const { return _folder; }
    std::string PathOf(const std::string& fileName) const { return _folder + "/" + fileName; }
    std::string PaintingPath(const std::string& paintingKey) const;

protected:
    // What slot files begin with: nothing here, an account's id in the
    // account store. Throws when no safe prefix can be had.
    virtual std::string FilePrefix() const { return {}; }
    // Removes the files, and what interrupted writes of them left behind.
    // Fails when the slot's current save is still there afterwards.
    void RemoveSlotFiles(int slot, const std::function<bool(const std::string& file)>& ours) const;
    void ResetBackendSlot(int slot) const;
    static void CheckSlot(int slot);

private:
    void Write(const std::string& fileName, const std::string& bytes, unsigned permissions = 0644) const;
    // The path itself; throws when it resolves outside the data folder.
    std::string Inside(std::string path) const;
    void RemoveStaleTemporaryFiles() const;
    std::optional<std::string> ReadIfPresent(const std::string& path) const;
    static void CheckPlainName(const std::string& name, const char* what);
    void LoadLegacy(int slot);

    std::string _folder;
    GameAccess _game;
};
