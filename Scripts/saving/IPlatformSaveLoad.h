#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"

// The one way the save facade reaches storage. Every operation completes on
// the main thread; unless it says otherwise, a failure fails the task (it
// throws) for the facade to report.
class IPlatformSaveLoad {
public:
    virtual ~IPlatformSaveLoad() = default;

    virtual engine::Task<bool> HasDataInSlot(int slot) = 0;
    // "AutoSave" for the current save and the backup names, sorted.
    virtual engine::Task<std::vector<std::string>> FindSavesInSlot(int slot) = 0;
    // Fails when the slot's current save is still there afterwards (a new
    // game must not go on from it); other failures are logged.
    virtual engine::Task<> DeleteSaveInSlot(int slot) = 0;
    virtual engine::Task<> LoadSaveData(int slot) = 0;
    virtual engine::Task<std::optional<std::string>> LoadSavedPainting(std::string paintingKey) = 0;
    // Also stores a backup under `backupName` when it is given and not empty.
    virtual engine::Task<> SaveToSlot(int slot, std::optional<std::string> backupName) = 0;
    // Never fails; a failure is logged.
    virtual engine::Task<> RestoreBackupInSlot(int slot, std::string backupName) = 0;
    virtual engine::Task<> SavePainting(std::string paintingKey, std::string bytes, std::function<void()> onComplete) = 0;
    virtual engine::Task<std::optional<std::string>> ReadSettingsFile() = 0;
    virtual engine::Task<> WriteSettingsFile(std::string bytes) = 0;
    // Keeps a settings file that could not be read beside it, as
    // "playersettings.dat.bad", before the next write replaces it.
    virtual engine::Task<> KeepDamagedSettingsFile(std::string bytes) = 0;
};
