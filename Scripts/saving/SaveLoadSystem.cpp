#include "Scripts/saving/SaveLoadSystem.h"

#include "Engine/Core/Log.h"
#include "Scripts/saving/SaveFileNames.h"

// The facade comes with the saving of the game; until then a record carries
// only its name, and applying one starts the game fresh.
SaveData SaveLoadSystem::GetGameDataAsJson() {
    SaveData record;
    record.Name = SaveFileNames::CurrentSave(0);
    return record;
}

engine::Task<> SaveLoadSystem::LoadSaveDataFromJson(std::optional<SaveData> record) {
    engine::Log::Info(record ? "Save record read: " + record->Name.value_or("(unnamed)") : "Empty save record read");
    co_return;
}

void SaveLoadSystem::InitializeInventoryData(std::optional<std::string> inventoryJson) {
    if (!inventoryJson) engine::Log::Info("No inventory saved data");
}

void SaveLoadSystem::InitializeConversationData(std::optional<std::string> dialogueJson) {
    if (!dialogueJson) engine::Log::Info("No dialogue saved data");
}

engine::Task<> SaveLoadSystem::LoadAndApplyActiveSaveData() {
    engine::Log::Info("No save data found: starting a new game");
    co_return;
}
