#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Inventory/InventoryItem.h"

namespace engine {
class GameObject;
class ItemDefinition;
class TypeBuilder;
}  // namespace engine

// The conversation content's view of the game: the game functions that
// conditions and scripts call by name in the conversation system's Lua.
// Each time it is enabled it registers them, in table order, with itself as
// owner (so a call after it is gone answers the default), and loads the item
// text table. It must be enabled before any conversation runs: it lives in
// the base scene.
//
// Content is outside input: an amount or count that is not finite, is
// negative or leaves the 64-bit range is refused with an error naming the
// function (a query answers false), and an unknown key, tag or definition is
// logged by every function.
class DialogueLuaFunctions : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);
    DialogueLuaFunctions();

    void OnEnable() override;
    // The registrations stay: enabling again registers the same names again.
    void OnDisable() override {}

    void LoadInventoryTextTable();

    bool InInventory(const std::string& key);
    bool InInventoryTag(const std::string& tag);
    bool QuestEntriesSuccess(const std::string& quest);
    bool InInventoryCount(const std::string& key, double count);
    bool PlantExistsCount(const std::string& seed, double count);
    bool PlantGrowingCount(const std::string& seed, double count);
    bool AvailableMoney(double amount);
    void AddMoney(double amount);
    void UseItem(const std::string& itemKey, double amount);
    void UseMoney(double amount);
    bool AtTeaTime();
    bool InTeashop();
    void UnlockRecipe(const std::string& key);
    bool RecipeUnlocked(const std::string& key, const std::string& definition);
    void UnlockItem(const std::string& key, const std::string& definition);
    bool ItemHasTag(const std::string& itemKey, const std::string& tag);
    double DaysInState(const std::string& npc, const std::string& state);
    bool NpcInState(const std::string& npc, const std::string& state);
    bool IsSpeakerTimerRunning();
    std::string GetSpeakerFoodRequest();
    void OpenShop(const std::string& tag);
    void OpenCrafting();
    std::string InventoryItemInfo(const std::string& key);
    std::string InventoryItemName(const std::string& key);
    void SendMessageToTag(const std::string& message, const std::string& tag);
    bool CanServeFood();

    // Not registered: content cannot call them.
    bool AtDayTime();
    bool AtNightTime();
    void SetTimeLimit(const std::string& limit);

    static constexpr float OpenDelay = 0.2f;

private:
    std::vector<engine::ItemPtr>& GetInventoryItemBuffer();
    // The definition of a key, or null with an error naming the function.
    const engine::ItemDefinition* Definition(const std::string& key, const char* function) const;
    bool PlantCount(const std::string& seed, double count, bool growingOnly, const char* function);
    engine::GameObject* Speaker() const;

    std::vector<engine::ItemPtr> _inventoryItemBuffer;
    bool _tableLoaded = false;
};
