#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"
#include "Scripts/saving/IPlatformSaveLoad.h"
#include "Scripts/saving/SaveData.h"
#include "Scripts/saving/SaveResult.h"

namespace engine {
class Scene;
class TypeBuilder;
enum class LoadSceneMode;
}  // namespace engine

// Everything the game knows of saving. As a component on the player it saves
// on request, saves by itself a little after quest and item changes and
// content-scene loads, and reports failures. Its static side is the facade
// over the process's one save store, for the title, the save slots, the
// paintings and the settings file.
//
// Every game save starts at PlayerController::SaveGame, which checks the save
// gate; saves run one at a time (SaveQueue). A saved game that could not be
// loaded puts the process in a load-failed state in which nothing saves, so
// play never overwrites a slot the player may still get back.
class SaveLoadSystem : public engine::Component {
public:
    static constexpr float DefaultAutoSaveDelay = 2.0f;
    // After the quiet period, before the save starts.
    static constexpr int AutoSaveWaitMs = 300;

    static void Reflect(engine::TypeBuilder& type);

    // Quiet seconds between the last change and an auto-save.
    float AutoSaveDelay = DefaultAutoSaveDelay;

    // The store of the platform the game runs as, made on first use; none on
    // the platforms that have no store (iOS, the Switch, Xbox).
    static IPlatformSaveLoad* PlatformSaveLoad();
    // Replaces the store (another folder, or a store in a test).
    static void SetPlatformSaveLoad(std::unique_ptr<IPlatformSaveLoad> store);
    // Forgets the store: the next use makes the one of the platform then.
    static void ResetPlatformSaveLoad();
    // The slot in play: the setting "ActiveSlot", 0 by default.
    static int ActiveSlot();

    static engine::Task<bool> HasDataInSlot(int slot);
    static engine::Task<std::vector<std::string>> FindSavesInSlot(int slot);
    static engine::Task<> RestoreBackupInSlot(int slot, std::string backupName);
    static engine::Task<> DeleteSaveInSlot(int slot);
    static engine::Task<std::optional<std::string>> ReadSettingsFile();
    // False after a failure, which is logged, never passed on.
    static engine::Task<bool> WriteSettingsFile(std::string bytes);
    // A failure fails the task.
    static engine::Task<> KeepDamagedSettingsFile(std::string bytes);

    // The record of the game state now.
    static SaveData GetGameDataAsJson();
    // Inventory half, then conversation half. A half the game refuses fails
    // the load (it throws) and leaves the process load-failed.
    static engine::Task<> LoadSaveDataFromJson(std::optional<SaveData> record);
    static void InitializeInventoryData(std::optional<std::string> inventoryJson);
    static void InitializeConversationData(std::optional<std::string> dialogueJson);

    // The start-up's load of the active slot. It reports its own failure and
    // always completes; the start-up carries on behind the failure popup.
    static engine::Task<> LoadAndApplyActiveSaveData();
    // The last load of a saved game failed: saving is refused until a load
    // succeeds (the return to the title loads again).
    static bool LoadFailed() { return _loadFailed; }

    // Saves now, or as soon as the save in flight is done; onComplete gets
    // the result, also after a failure that was reported.
    void Save(SaveCallback onComplete = {}, std::optional<std::string> backupName = {});

    static engine::Task<std::optional<std::string>> LoadSavedPainting(std::string paintingKey);
    // onComplete(true) once the image is stored; onComplete(false) after a
    // failure, which is logged.
    void SavePainting(std::string paintingKey, std::string pngBytes, std::function<void(bool)> onComplete);

    // What the failure popups say saves go to on this platform.
    static std::string PlatformBlame();

    void Awake() override;
    void Start() override;

private:
    static std::unique_ptr<IPlatformSaveLoad> SetupPlatformSaveLoad();
    static void SetSavedScene();
    static engine::Task<SaveResult> SaveAsync(std::optional<std::string> backupName);
    static void ReportSaveFailure(const std::string& popupText);
    static void ReportLoadFailure(const std::string& popupText);
    static void ReturnToTitle();
    static engine::Task<> PaintingWrite(std::string paintingKey, std::string pngBytes,
                                        std::function<void(bool)> onComplete);

    engine::Task<> AttachAutoSave();
    void AutoSaveDelayed();
    void AutoSaveOnSceneLoad(engine::Scene& scene, engine::LoadSceneMode mode);
    void AutoSave();
    engine::Task<> AutoSaveAfterWait();

    bool _autoSaving = false;
    bool _autoSaveOnFirstScene = false;
    engine::Subscription _questChanges;
    engine::Subscription _inventoryChanges;
    engine::Subscription _sceneLoads;

    static inline std::unique_ptr<IPlatformSaveLoad> _platformSaveLoad;
    static inline bool _platformChosen = false;
    static inline bool _loadFailed = false;
};
