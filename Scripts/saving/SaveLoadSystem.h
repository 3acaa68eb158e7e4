#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Task.h"
#include "Scripts/saving/SaveData.h"

// The save facade. Only what the stores call exists so far: the record of the
// game state now, and applying a record or a legacy half to the game.
class SaveLoadSystem {
public:
    static SaveData GetGameDataAsJson();
    static engine::Task<> LoadSaveDataFromJson(std::optional<SaveData> record);
    static void InitializeInventoryData(std::optional<std::string> inventoryJson);
    static void InitializeConversationData(std::optional<std::string> dialogueJson);
    // The start-up's load of the active slot. Until saves are read it finds
    // none, so the game starts new, and completes at once.
    static engine::Task<> LoadAndApplyActiveSaveData();
};
