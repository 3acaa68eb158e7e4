#include "Scripts/saving/SaveLoadSystem.h"

#include <exception>
#include <stdexcept>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadForAndroid.h"
#include "Scripts/saving/SaveQueue.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/story/StoryVariables.h"

using engine::Log;

TEATIME_COMPONENT(SaveLoadSystem);

namespace {
constexpr const char* WorldScene = "Scenes/World";
constexpr const char* SaveErrorPopup = "Could not save due to an error. Please try restarting the game";
constexpr const char* SavePopupPrefix = "Could not save game to ";
constexpr const char* LoadPopupPrefix = "Could not load saved game from ";
constexpr const char* CloudBlame = "Cloud Saves";

// The store belongs to the data folder it was made for: one per process in
// the game, and a fresh one for each fresh data folder of the tests.
std::string storeFolder;

}  // namespace

void SaveLoadSystem::Reflect(engine::TypeBuilder& type) {
    type.Field("AutoSaveDelay", &SaveLoadSystem::AutoSaveDelay).Message("AutoSave", &SaveLoadSystem::AutoSave);
}

// ---- the store ----

IPlatformSaveLoad* SaveLoadSystem::PlatformSaveLoad() {
    if (!_platformChosen || storeFolder != engine::Application::PersistentDataPath()) {
        _platformSaveLoad = SetupPlatformSaveLoad();
        _platformChosen = true;
        storeFolder = engine::Application::PersistentDataPath();
    }
    return _platformSaveLoad.get();
}

void SaveLoadSystem::SetPlatformSaveLoad(std::unique_ptr<IPlatformSaveLoad> store) {
    _platformSaveLoad = std::move(store);
    _platformChosen = true;
    storeFolder = engine::Application::PersistentDataPath();
}

void SaveLoadSystem::ResetPlatformSaveLoad() {
    _platformSaveLoad.reset();
    _platformChosen = false;
}

std::unique_ptr<IPlatformSaveLoad> SaveLoadSystem::SetupPlatformSaveLoad() {
    switch (engine::Application::GetPlatform()) {
        case engine::Platform::IPhonePlayer:
        case engine::Platform::Switch:
        case engine::Platform::XboxOne:
        case engine::Platform::XboxSeries:
            return nullptr;
        case engine::Platform::Android:
            return std::make_unique<SaveLoadForAndroid>();
        default:
            return std::make_unique<SaveLoadFileSystem>();
    }
}

std::string SaveLoadSystem::PlatformBlame() {
    switch (engine::Application::GetPlatform()) {
        case engine::Platform::Switch:
            return "device";
        case engine::Platform::XboxOne:
        case engine::Platform::XboxSeries:
            return "Xbox Cloud";
        case engine::Platform::Android:
            // Where this save went: with cloud saving off the phone writes files.
            return SaveLoadForAndroid::CloudMode() ? CloudBlame : "file";
        default:
            // iOS names its game service once it has a store.
            return "file";
    }
}

int SaveLoadSystem::ActiveSlot() { return SavedSettings::GetInt(Constants::SettingKeys::ActiveSlot, 0); }

namespace {
IPlatformSaveLoad& RequireStore() {
    IPlatformSaveLoad* store = SaveLoadSystem::PlatformSaveLoad();
    if (!store) throw std::logic_error("this platform has no save store");
    return *store;
}
}  // namespace

engine::Task<bool> SaveLoadSystem::HasDataInSlot(int slot) { co_return co_await RequireStore().HasDataInSlot(slot); }

engine::Task<std::vector<std::string>> SaveLoadSystem::FindSavesInSlot(int slot) {
    co_return co_await RequireStore().FindSavesInSlot(slot);
}

engine::Task<> SaveLoadSystem::RestoreBackupInSlot(int slot, std::string backupName) {
    co_await RequireStore().RestoreBackupInSlot(slot, std::move(backupName));
}

engine::Task<> SaveLoadSystem::DeleteSaveInSlot(int slot) { co_await RequireStore().DeleteSaveInSlot(slot); }

engine::Task<std::optional<std::string>> SaveLoadSystem::ReadSettingsFile() {
    co_return co_await RequireStore().ReadSettingsFile();
}

engine::Task<bool> SaveLoadSystem::WriteSettingsFile(std::string bytes) {
    std::exception_ptr failure;
    try {
        co_await RequireStore().WriteSettingsFile(std::move(bytes));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::Error("Failed to write settings file: " + Log::Describe(failure));
    co_return !failure;
}

engine::Task<> SaveLoadSystem::KeepDamagedSettingsFile(std::string bytes) {
    co_await RequireStore().KeepDamagedSettingsFile(std::move(bytes));
}

engine::Task<std::optional<std::string>> SaveLoadSystem::LoadSavedPainting(std::string paintingKey) {
    co_return co_await RequireStore().LoadSavedPainting(std::move(paintingKey));
}

void SaveLoadSystem::SavePainting(std::string paintingKey, std::string pngBytes, std::function<void(bool)> onComplete) {
    StartTask(PaintingWrite(std::move(paintingKey), std::move(pngBytes), std::move(onComplete)));
}

// A failed write must still answer: the painting window waits on it.
engine::Task<> SaveLoadSystem::PaintingWrite(std::string paintingKey, std::string pngBytes,
                                             std::function<void(bool)> onComplete) {
    bool stored = false;
    std::exception_ptr failure;
    try {
        co_await RequireStore().SavePainting(paintingKey, std::move(pngBytes), [&stored] { stored = true; });
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::Error("Failed to save painting " + paintingKey + ": " + Log::Describe(failure));
    if (onComplete) onComplete(stored && !failure);
}

// ---- the record ----

void SaveLoadSystem::SetSavedScene() {
    StoryVariables story;
    if (SceneNames::IsLoaded(WorldScene)) {
        story.SetLastSavedScene(WorldScene);
        return;
    }
    engine::SceneManager& scenes = engine::SceneManager::Current();
    if (scenes.SceneCount() < 2) {
        Log::Warning("Could not set saved scene: no content scene is loaded on top of the base scene");
        return;
    }
    story.SetLastSavedScene(SceneNames::Name(scenes.GetSceneAt(1)->Name()));
}

SaveData SaveLoadSystem::GetGameDataAsJson() {
    SetSavedScene();
    SaveData record;
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (inventory.IsInitialized()) {
        auto json = inventory.SerializeToJson();
        if (!json.Ok()) throw std::runtime_error("the inventory cannot be saved: " + json.Error());
        record.InventoryJson = json.Value();
    }
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        record.DialogueJson = manager->GatherSaveData();
    }
    return record;
}

engine::Task<> SaveLoadSystem::LoadSaveDataFromJson(std::optional<SaveData> record) {
    std::optional<std::string> inventory = record ? record->InventoryJson : std::nullopt;
    std::optional<std::string> dialogue = record ? record->DialogueJson : std::nullopt;
    InitializeInventoryData(std::move(inventory));
    co_await engine::WaitUntil{[] {
        engine::DialogueManager* manager = engine::DialogueManager::Instance();
        return !manager || manager->IsInitialized();
    }};
    InitializeConversationData(std::move(dialogue));
}

void SaveLoadSystem::InitializeInventoryData(std::optional<std::string> inventoryJson) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    engine::ItemCatalog::Pointer catalog = GameCatalog::Load();
    if (!catalog) throw std::runtime_error("the item catalog cannot be read");
    if (!inventoryJson) {
        Log::Info("No inventory saved data");
        inventory.InitializeEmpty(catalog);
        return;
    }
    auto loaded = inventory.InitializeFromJson(catalog, *inventoryJson, "the saved inventory");
    if (loaded.Ok()) return;
    // The game still needs a facility to run behind the failure popup; the
    // failed load keeps play from saving the empty one over the slot.
    inventory.InitializeEmpty(catalog);
    throw std::runtime_error("the saved inventory was refused: " + loaded.Error());
}

void SaveLoadSystem::InitializeConversationData(std::optional<std::string> dialogueJson) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager || !manager->IsInitialized()) throw std::runtime_error("the conversation system is not running");
    if (!dialogueJson) {
        Log::Info("No dialogue saved data");
        return;
    }
    if (dialogueJson->empty()) {
        Log::Error("No dialogue saved data found");
        return;
    }
    std::string error;
    if (!manager->ApplySaveData(*dialogueJson, &error)) {
        throw std::runtime_error("the saved conversation record was refused: " + error);
    }
}

engine::Task<> SaveLoadSystem::LoadAndApplyActiveSaveData() {
    _loadFailed = false;
    // The settings name the slot. The title reads them first; a start straight
    // into the base scene (--scene, the tests) reads them here.
    if (!SavedSettings::Initialized()) co_await SavedSettings::Init();
    std::exception_ptr failure;
    try {
        co_await RequireStore().LoadSaveData(ActiveSlot());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    _loadFailed = true;
    Log::Error("Failed to load game: " + Log::Describe(failure));
    // The game runs on behind the popup; it needs a facility, and the failed
    // state keeps that empty one from being saved over the slot.
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (!inventory.IsInitialized()) {
        if (engine::ItemCatalog::Pointer catalog = GameCatalog::Load()) inventory.InitializeEmpty(catalog);
    }
    ReportLoadFailure(LoadPopupPrefix + PlatformBlame());
}

// The popup's way out is the title, where the slot can be loaded again; the
// game goes on behind the message meanwhile, saving nothing.
void SaveLoadSystem::ReportLoadFailure(const std::string& popupText) {
    Log::Warning(popupText);
    PopupNotify::OpenForAction(popupText, [] {
        if (engine::ProjectSettings::Current().IsSceneListed(SceneController::TitleScene)) ReturnToTitle();
    });
}

void SaveLoadSystem::ReturnToTitle() {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        engine::GameObject::Destroy(&manager->GetGameObject());
    }
    if (LoadingScreen* screen = LoadingScreen::Instance()) engine::GameObject::Destroy(&screen->GetGameObject());
    engine::SceneManager::Current().LoadSceneAsync(SceneController::TitleScene, engine::LoadSceneMode::Single);
}

// The retry goes through the save gate again, and only while there is a
// player to save: the failed save may have been the last before the title.
void SaveLoadSystem::ReportSaveFailure(const std::string& popupText) {
    Log::Warning(popupText);
    PopupNotify::OpenForAction(popupText, [] {
        if (PlayerController* player = PlayerController::Instance()) player->SaveGame();
    });
}

// ---- saving ----

void SaveLoadSystem::Save(SaveCallback onComplete, std::optional<std::string> backupName) {
    SaveQueue::Request(&SaveLoadSystem::SaveAsync, std::move(onComplete), std::move(backupName));
}

engine::Task<SaveResult> SaveLoadSystem::SaveAsync(std::optional<std::string> backupName) {
    if (_loadFailed) {
        Log::Warning("Not saving: the saved game could not be loaded, and its slot is kept as it is");
        co_return SaveResult::Skipped;
    }
    std::exception_ptr failure;
    bool noStore = false;
    try {
        co_await SavedSettings::SaveAsync();
        SetSavedScene();
        IPlatformSaveLoad* store = PlatformSaveLoad();
        noStore = store == nullptr;
        if (store) co_await store->SaveToSlot(ActiveSlot(), std::move(backupName));
    } catch (...) {
        failure = std::current_exception();
    }
    if (noStore) {
        Log::Exception("Failed to save game: this platform has no save store");
        ReportSaveFailure(SaveErrorPopup);
        co_return SaveResult::Failed;
    }
    if (failure) {
        Log::Error("Failed to save game: " + Log::Describe(failure));
        ReportSaveFailure(SavePopupPrefix + PlatformBlame());
        co_return SaveResult::Failed;
    }
    co_return SaveResult::Saved;
}

// ---- auto-save ----

void SaveLoadSystem::Awake() { PlatformSaveLoad(); }

void SaveLoadSystem::Start() { StartTask(AttachAutoSave()); }

engine::Task<> SaveLoadSystem::AttachAutoSave() {
    co_await engine::WaitUntil{[] { return SceneController::SaveDataInitialized && QuestTracker::Instance(); }};
    co_await engine::NextFrame{};
    // The start-up's own content scene is not saved again on arrival. Its load
    // may already be over (a start behind a screen that is already black):
    // then the next load is a real change and must save.
    _autoSaveOnFirstScene = engine::SceneManager::Current().SceneCount() >= 2;
    engine::Ref<SaveLoadSystem> self(this);
    auto changed = [self] {
        if (self) self->AutoSaveDelayed();
    };
    if (QuestTracker* tracker = QuestTracker::Instance()) _questChanges = tracker->OnQuestChange.Subscribe(changed);
    if (InventoryNotificationUI* notifier = InventoryNotificationUI::Instance()) {
        _inventoryChanges = notifier->OnInventoryChange.Subscribe(changed);
    } else {
        Log::Warning("No item notifier: item changes will not auto-save");
    }
    _sceneLoads = engine::SceneManager::Current().SceneLoaded.Subscribe(
        [self](engine::Scene& scene, engine::LoadSceneMode mode) {
            if (self) self->AutoSaveOnSceneLoad(scene, mode);
        });
}

// Each change pushes the save back, so a burst of changes saves once.
void SaveLoadSystem::AutoSaveDelayed() {
    CancelInvoke("AutoSave");
    Invoke("AutoSave", AutoSaveDelay);
}

// The first load after the hooks are attached is the start-up's own content
// scene, already saved; returns to the title replace every scene.
void SaveLoadSystem::AutoSaveOnSceneLoad(engine::Scene&, engine::LoadSceneMode mode) {
    if (!_autoSaveOnFirstScene) {
        _autoSaveOnFirstScene = true;
        return;
    }
    if (mode == engine::LoadSceneMode::Additive) AutoSaveDelayed();
}

void SaveLoadSystem::AutoSave() {
    if (_autoSaving) return;
    Log::Info("Auto saving...");
    _autoSaving = true;
    StartTask(AutoSaveAfterWait());
}

engine::Task<> SaveLoadSystem::AutoSaveAfterWait() {
    co_await engine::DelayRealtime{AutoSaveWaitMs};
    _autoSaving = false;
    if (PlayerController* player = PlayerController::Instance()) player->SaveGame();
}
