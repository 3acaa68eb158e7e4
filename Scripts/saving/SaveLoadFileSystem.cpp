/*
 * Keeps saves, paintings and the settings as files under one folder. Public operations check the
 * slot or name first, build the file name through SlotFileName, whose FilePrefix a derived store
 * can override, and then read through ReadIfPresent or write atomically. Deleting goes through
 * RemoveSlotFiles, where the caller's predicate decides which files belong to it. The game's state
 * and the backend are reached only through the GameAccess callbacks. Failures are thrown, except
 * where an operation logs them and goes on.
 */
#include "Scripts/saving/SaveLoadFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/Constants.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadSystem.h"

using engine::FileSystem;
using engine::Log;

namespace {
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

SaveLoadFileSystem::GameAccess SaveLoadFileSystem::GameAccess::Facade() {
    return {&SaveLoadSystem::GetGameDataAsJson, &SaveLoadSystem::LoadSaveDataFromJson,
            &SaveLoadSystem::InitializeInventoryData, &SaveLoadSystem::InitializeConversationData,
            &OnlinePlayer::ResetGameSlot};
}

// An empty folder means the application's persistent data path. The cleanup runs inside the base
// constructor, where a derived FilePrefix cannot be reached yet, so it must keep to whole folders
// and not use slot file names.
SaveLoadFileSystem::SaveLoadFileSystem(std::string folder, GameAccess game)
    : _folder(folder.empty() ? engine::Application::PersistentDataPath() : std::move(folder)), _game(std::move(game)) {
    RemoveStaleTemporaryFiles();
}

void SaveLoadFileSystem::RemoveStaleTemporaryFiles() const {
    for (const std::string& folder : {_folder, _folder + "/" + Constants::SaveFiles::PaintingsFolder}) {
        int removed = 0;
        std::string error;
        // The containment check comes first, so a refused folder is never cleaned. Either failure
        // is only a warning: leftovers must not keep the store from opening.
        if (!FileSystem::StaysInside(_folder, folder, error) ||
            !FileSystem::RemoveStaleTemporaryFiles(folder, removed, error)) {
            Log::Warning("Leftovers of interrupted saves not cleaned up: " + error);
        } else if (removed > 0) {
            Log::Info("Removed " + std::to_string(removed) + " leftovers of interrupted saves in " + folder);
        }
    }
}

// Hands the path back unchanged so that it can wrap an argument in place; a refusal throws before
// the file call around it runs.
std::string SaveLoadFileSystem::Inside(std::string path) const {
    std::string error;
    if (!FileSystem::StaysInside(_folder, path, error)) throw std::runtime_error("Refused: " + error);
    return path;
}

// There is no upper limit; a negative slot would otherwise give names such as "AutoSave_-1.dat".
void SaveLoadFileSystem::CheckSlot(int slot) {
    if (slot < 0) throw std::invalid_argument("save slot " + std::to_string(slot) + " is negative");
}

void SaveLoadFileSystem::CheckPlainName(const std::string& name, const char* what) {
    if (!SaveFileNames::IsPlainName(name)) {
        throw std::invalid_argument(std::string(what) + " \"" + name +
                                    "\" refused: only letters, digits, '-' and '_', at most 64");
    }
}

std::string SaveLoadFileSystem::PaintingPath(const std::string& paintingKey) const {
    return _folder + "/" + Constants::SaveFiles::PaintingsFolder + "/" + SaveFileNames::PaintingFile(paintingKey);
}

void SaveLoadFileSystem::Write(const std::string& fileName, const std::string& bytes, unsigned permissions) const {
    std::string error;
    if (!FileSystem::CreateDirectories(_folder, error) ||
        !FileSystem::WriteAtomic(Inside(PathOf(fileName)), bytes, error, permissions)) {
        throw std::runtime_error(error);
    }
}

// A missing file gives none, while a file that exists but cannot be read throws. LoadSaveData
// depends on the difference: it turns to the legacy files only when the current save is absent,
// not when it is unreadable.
std::optional<std::string> SaveLoadFileSystem::ReadIfPresent(const std::string& path) const {
    if (!FileSystem::Exists(path)) return std::nullopt;
    std::string bytes;
    std::string error;
    if (!FileSystem::ReadAll(Inside(path), bytes, error)) throw std::runtime_error(error);
    return bytes;
}

// With the prefix "A1_", slot 0 and the name "B" this gives "A1_B_0.dat". The prefix is asked for
// on each call, and an account store throws here when its id is unusable.
std::string SaveLoadFileSystem::SlotFileName(int slot, const std::string& name) const {
    return FilePrefix() + SaveFileNames::SlotFile(name, slot);
}

// A malformed name or a negative slot throws instead of answering false.
bool SaveLoadFileSystem::HasBackupInSlot(int slot, const std::string& backupName) const {
    CheckSlot(slot);
    CheckPlainName(backupName, "backup name");
    return FileSystem::Exists(PathOf(SlotFileName(slot, backupName)));
}

// Stores the bytes as given, without parsing them; the caller answers for their being a readable
// record.
void SaveLoadFileSystem::WriteCurrentSave(int slot, const std::string& bytes) const {
    CheckSlot(slot);
    Write(SlotFileName(slot, Constants::SaveFiles::Combined), bytes);
}

void SaveLoadFileSystem::ResetBackendSlot(int slot) const {
    if (_game.resetBackendSlot) _game.resetBackendSlot(slot);
}

engine::Task<bool> SaveLoadFileSystem::HasDataInSlot(int slot) {
    CheckSlot(slot);
    // A legacy inventory file alone counts as data, a legacy conversation file alone does not.
    // Legacy names carry no prefix, so every account on the device sees them.
    co_return FileSystem::Exists(PathOf(SlotFileName(slot, Constants::SaveFiles::Combined))) ||
        FileSystem::Exists(PathOf(SaveFileNames::LegacyInventoryFile(slot)));
}

// Without a prefix every file of the slot is listed, another account's with
// its id in front.
engine::Task<std::vector<std::string>> SaveLoadFileSystem::FindSavesInSlot(int slot) {
    CheckSlot(slot);
    std::string prefix = FilePrefix();
    std::vector<std::string> files;
    std::string error;
    if (!FileSystem::ListFiles(_folder, files, error)) throw std::runtime_error(error);
    std::string suffix = SaveFileNames::SlotSuffix(slot);
    std::vector<std::string> names;
    for (const auto& file : files) {
        if (!EndsWith(file, suffix) || !StartsWith(file, prefix)) continue;
        // The prefix goes first so that the legacy test and the listing see the bare name: with
        // the prefix "A1_", "A1_B_0.dat" becomes "B_0.dat" and is listed as "B".
        std::string unprefixed = file.substr(prefix.size());
        if (StartsWith(unprefixed, Constants::SaveFiles::DialogFileName) ||
            StartsWith(unprefixed, Constants::SaveFiles::InventoryFileName)) {
            continue;
        }
        std::string name = SaveFileNames::ListingName(unprefixed);
        // A file called just "_0.dat" has nothing before its last underscore.
        if (name.empty()) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    co_return names;
}

// Removes each file the predicate accepts and carries on past failures, logging them and keeping
// the latest for the final message. Only a current save that is still there at the end makes the
// call throw; a backup that stays is just logged.
void SaveLoadFileSystem::RemoveSlotFiles(int slot, const std::function<bool(const std::string&)>& ours) const {
    std::vector<std::string> files;
    std::string error;
    if (!FileSystem::ListFiles(_folder, files, error)) Log::Error("Deleting the saves of a slot failed: " + error);
    for (const auto& file : files) {
        // A leftover is named after its file: "<file>.<process>.<count>.tmp~".
        std::string saved = file;
        if (EndsWith(file, std::string(FileSystem::TemporarySuffix))) {
            // For "AutoSave_0.dat.12.3.tmp~" the match is at 10, and the first 14 characters give
            // "AutoSave_0.dat". The predicate thus judges a leftover by the save it was meant for,
            // and both are removed together.
            auto dat = file.rfind(".dat.");
            if (dat == std::string::npos) continue;
            saved = file.substr(0, dat + 4);
        }
        if (!ours(saved)) continue;
        std::string failure;
        if (!FileSystem::Remove(PathOf(file), failure)) {
            Log::Error("Deleting the saves of a slot failed: " + failure);
            error = failure;
        }
    }
    // Whatever else stays, a current save that stays would be played on as
    // if the slot were new.
    std::string current = SlotFileName(slot, Constants::SaveFiles::Combined);
    std::error_code missing;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // save that stayed.
    if (std::filesystem::exists(std::filesystem::symlink_status(PathOf(current), missing))) {
        throw std::runtime_error("The save " + current + " could not be deleted" + (error.empty() ? "" : ": " + error));
    }
}

engine::Task<> SaveLoadFileSystem::DeleteSaveInSlot(int slot) {
    CheckSlot(slot);
    std::string suffix = SaveFileNames::SlotSuffix(slot);
    // Takes whatever ends with the slot's suffix, backups and prefixed files included: for slot 0
    // "B_0.dat" and "A1_AutoSave_0.dat", but not "AutoSave_10.dat".
    RemoveSlotFiles(slot, [&](const std::string& file) { return EndsWith(file, suffix); });
    // Comes after the local removal, so when that throws the backend copy is left alone.
    ResetBackendSlot(slot);
    co_return;
}

// Failures name the file, so that a player or a report can find it.
engine::Task<> SaveLoadFileSystem::LoadSaveData(int slot) {
    CheckSlot(slot);
    std::string path = PathOf(SlotFileName(slot, Constants::SaveFiles::Combined));
    auto bytes = ReadIfPresent(path);
    if (!bytes) {
        LoadLegacy(slot);
        co_return;
    }
    std::optional<SaveData> record;
    std::string error;
    // A file holding the text "null" parses well and leaves the record empty; the empty record is
    // still passed on to the game.
    if (!SaveData::FromJson(*bytes, record, error)) throw std::runtime_error(path + " cannot be read: " + error);
    try {
        co_await _game.applyRecord(std::move(record));
    } catch (const std::exception& failure) {
        // Kept for the throw below, which puts the path in front of the game's own message.
        error = failure.what();
    }
    if (!error.empty()) throw std::runtime_error(path + " cannot be applied: " + error);
}

// Both files are read before either is applied, so a read failure leaves the game's state
// untouched. A missing file is passed on as none, and the inventory is applied before the
// conversations.
void SaveLoadFileSystem::LoadLegacy(int slot) {
    auto inventory = ReadIfPresent(PathOf(SaveFileNames::LegacyInventoryFile(slot)));
    auto conversations = ReadIfPresent(PathOf(SaveFileNames::LegacyConversationFile(slot)));
    if (_game.applyLegacyInventory) _game.applyLegacyInventory(std::move(inventory));
    if (_game.applyLegacyConversations) _game.applyLegacyConversations(std::move(conversations));
}

engine::Task<std::optional<std::string>> SaveLoadFileSystem::LoadSavedPainting(std::string paintingKey) {
    CheckPlainName(paintingKey, "painting key");
    std::string path = PaintingPath(paintingKey);
    auto bytes = ReadIfPresent(path);
    // A missing painting is an ordinary answer with a warning; only a failed read fails the task.
    if (!bytes) Log::Warning("Painting file not found: " + path);
    co_return bytes;
}

engine::Task<> SaveLoadFileSystem::SaveToSlot(int slot, std::optional<std::string> backupName) {
    CheckSlot(slot);
    // An empty backup name means no backup. A bad one is refused here, before the current save is
    // touched.
    bool backup = backupName && !backupName->empty();
    if (backup) CheckPlainName(*backupName, "backup name");
    SaveData record = _game.buildRecord();
    // The name carries no account prefix and is the same in the backup, so a restored backup
    // already bears the current save's name.
    record.Name = SaveFileNames::CurrentSave(slot);
    // Serialized once, so both files hold the same bytes, and before any write, so a record with
    // invalid text throws while the old save is still in place.
    std::string bytes = record.ToJson();
    Write(SlotFileName(slot, Constants::SaveFiles::Combined), bytes);
    // If this write fails the task fails, although the current save has already been replaced.
    if (backup) Write(SlotFileName(slot, *backupName), bytes);
    co_return;
}

engine::Task<> SaveLoadFileSystem::RestoreBackupInSlot(int slot, std::string backupName) {
    // Everything that can throw stays inside the try, the argument checks included, because
    // callers are promised that this never fails. A backup that does not exist changes nothing and
    // is not logged. Only the file is copied; the running game keeps its state until LoadSaveData
    // is called.
    try {
        CheckSlot(slot);
        CheckPlainName(backupName, "backup name");
        std::string from = PathOf(SlotFileName(slot, backupName));
        std::string error;
        if (FileSystem::Exists(from) &&
            !FileSystem::CopyAtomic(Inside(from), Inside(PathOf(SlotFileName(slot, Constants::SaveFiles::Combined))),
                                    error)) {
            throw std::runtime_error(error);
        }
    } catch (const std::exception& failure) {
        Log::Error(std::string("Restoring a backup failed: ") + failure.what());
    }
    co_return;
}

engine::Task<> SaveLoadFileSystem::SavePainting(std::string paintingKey, std::string bytes,
                                                std::function<void()> onComplete) {
    CheckPlainName(paintingKey, "painting key");
    std::string error;
    std::string folder = _folder + "/" + Constants::SaveFiles::PaintingsFolder;
    // The folder is checked before it is created, and the file's path once the folder exists.
    if (!FileSystem::CreateDirectories(Inside(folder), error) ||
        !FileSystem::WriteAtomic(Inside(PaintingPath(paintingKey)), bytes, error)) {
        throw std::runtime_error(error);
    }
    // Reached only after the painting is on disk; a failed write throws past it.
    if (onComplete) onComplete();
    co_return;
}

engine::Task<std::optional<std::string>> SaveLoadFileSystem::ReadSettingsFile() {
    // None means that no settings have been written yet.
    co_return ReadIfPresent(PathOf(SettingsFileName));
}

// The settings hold the player's login ids, scrambled but not encrypted: the
// file is the owner's alone.
engine::Task<> SaveLoadFileSystem::WriteSettingsFile(std::string bytes) {
    Write(SettingsFileName, bytes, 0600);
    co_return;
}

engine::Task<> SaveLoadFileSystem::KeepDamagedSettingsFile(std::string bytes) {
    // The copy holds the same contents as the settings, so it gets the same owner-only
    // permissions. The name is fixed, so a later damaged file takes the place of an earlier one.
    Write(std::string(SettingsFileName) + ".bad", bytes, 0600);
    co_return;
}
