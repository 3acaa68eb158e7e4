/*
 * Writes and restores the player's progress and changes the inventory by item key. SaveGame runs a
 * row of checks and hands the request to the SaveLoadSystem on the player's own object only when
 * they all pass. At start-up InitState and then ApplyDbMigrations run once the save data has been
 * loaded, as both read story variables that the load brings back. AddToInventory and
 * DeductFromInventory resolve a key through the catalog of the shared InventorySystem and then
 * work on the first item held of that definition.
 */
#include <array>
#include <exception>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/story/QuestFields.h"
#include "Scripts/story/StoryVariables.h"

using engine::Log;

namespace {
// Content scenes that are never saved: the journey away and the ending.
constexpr std::array<const char*, 2> unsavedScenes = {"RailwayStation", "Ending"};
// Once this quest succeeds the story is over and the last save stays as it is.
constexpr const char* FinalQuest = "theQuendor";

// Both members are Lua source run by the conversation system: the script runs only when the
// condition is true. They are plain text to the C++ compiler, so a misspelt variable or a wrong
// dialogue number shows up only at run time.
struct Migration {
    const char* condition;
    const char* script;
};

// Older saves marked what a player had seen by the lines shown; newer
// conversations test flags, set here from those lines.
constexpr std::array<Migration, 12> migrations = {{
    {"Conversation[6].Dialog[7].SimStatus == \"WasDisplayed\"", "Variable[\"Baldev/Met\"] = true"},
    {"Conversation[8].Dialog[49].SimStatus == \"WasDisplayed\"", "Variable[\"Muthu/AncestralFarm\"] = true"},
    {"Conversation[9].Dialog[58].SimStatus == \"WasDisplayed\"", "Variable[\"Devi/TeashopRestart\"] = true"},
    {"Conversation[10].Dialog[2].SimStatus == \"WasDisplayed\"", "Variable[\"Lata/Intro\"] = true"},
    {"Conversation[11].Dialog[4].SimStatus == \"WasDisplayed\"", "Variable[\"Raj/LadderInfo\"] = true"},
    {"Conversation[11].Dialog[14].SimStatus == \"WasDisplayed\"", "Variable[\"Raj/Intro\"] = true"},
    {"Conversation[13].Dialog[2].SimStatus == \"WasDisplayed\"", "Variable[\"Sadrul/Intro\"] = true"},
    {"Conversation[25].Dialog[1].SimStatus == \"WasDisplayed\"", "Variable[\"Muthu/Intro\"] = true"},
    {"Conversation[27].Dialog[1].SimStatus == \"WasDisplayed\"", "Variable[\"Lata/AskForTea\"] = true"},
    {"Conversation[36].Dialog[16].SimStatus == \"WasDisplayed\"", "Variable[\"Ammu/FarmChoice\"] = true"},
    {"Conversation[36].Dialog[17].SimStatus == \"WasDisplayed\"", "Variable[\"Ammu/SchoolChoice\"] = true"},
    {"Conversation[36].Dialog[23].SimStatus == \"WasDisplayed\"", "Variable[\"Ammu/TeashopChoice\"] = true"},
}};

// Expects at least two scenes, since it reads the one at index 1, the content scene above the
// base. SaveGame tests the scene count first and relies on the short circuit of || to keep this
// call from running earlier.
bool InUnsavedScene() {
    engine::Scene* content = engine::SceneManager::Current().GetSceneAt(1);
    std::string name = SceneNames::Name(content->Name());
    for (const char* unsaved : unsavedScenes) {
        if (name == unsaved) return true;
    }
    return false;
}

// Without a conversation system there is no quest to ask, so the story counts as still running and
// saving stays possible.
bool StoryIsOver() {
    if (!engine::DialogueManager::Instance()) return false;
    return QuestFields(FinalQuest).State() == engine::QuestState::Success;
}
}  // namespace

// Every early return here answers onComplete, if one was given: Skipped when the game is in no
// state to be saved, Failed when the player lacks the component that saves. A caller waiting for
// the result is therefore not left hanging by these checks.
void PlayerController::SaveGame(SaveCallback onComplete, std::optional<std::string> backupName) {
    auto skip = [&onComplete] {
        if (onComplete) onComplete(SaveResult::Skipped);
    };
    if (engine::SceneManager::Current().SceneCount() < 2 || InUnsavedScene() || StoryIsOver()) {
        skip();
        return;
    }
    if (SaveLoadSystem::LoadFailed()) {
        Log::Warning("Not saving: the saved game could not be loaded, and its slot is kept as it is");
        skip();
        return;
    }
    SaveLoadSystem* saving = GetGameObject().GetComponent<SaveLoadSystem>();
    if (!saving) {
        Log::Error("The player has no SaveLoadSystem: the game cannot be saved");
        if (onComplete) onComplete(SaveResult::Failed);
        return;
    }
    // The callback is moved away here, and skip holds a reference to it, so skip must not be
    // called after this line.
    saving->Save(std::move(onComplete), std::move(backupName));
}

// Returns the item that now holds the goods, or null when the key has no definition. A stackable
// item already held grows in place: 3 held plus a count of 2 gives one stack of 5. An item that
// does not stack is created anew on each call, and count plays no part in it.
engine::ItemPtr PlayerController::AddToInventory(const std::string& key, std::int64_t count) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog* catalog = inventory.Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    if (!definition) {
        Log::Error("No item definition for '" + key + "': nothing added");
        return nullptr;
    }
    engine::ItemPtr held = inventory.FirstItem(*definition);
    if (held && definition->IsStackable()) {
        std::int64_t sum = 0;
        // Signed overflow is undefined in C++, so the sum is checked and pinned to the largest
        // value instead.
        if (__builtin_add_overflow(held->Quantity(), count, &sum)) sum = INT64_MAX;
        auto set = inventory.SetQuantity(*held, sum);
        if (!set.Ok()) Log::Error("Could not add " + std::to_string(count) + " " + key + ": " + set.Error());
        return held;
    }
    engine::ItemPtr made = inventory.CreateItem(*definition);
    if (made && definition->IsStackable()) {
        auto set = inventory.SetQuantity(*made, count);
        if (!set.Ok()) Log::Error("Could not set the count of " + key + ": " + set.Error());
    }
    return made;
}

// Returns false, with nothing paid or taken, when the key is unknown or no such item is held. The
// payment comes before the removal, and giveMoney false takes the item without touching the
// balance.
bool PlayerController::DeductFromInventory(const std::string& key, std::int64_t count, bool giveMoney) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog* catalog = inventory.Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    engine::ItemPtr held = definition ? inventory.FirstItem(*definition) : nullptr;
    if (!held) return false;
    if (giveMoney) {
        std::int64_t balance = 0;
        if (__builtin_add_overflow(inventory.Balance(), ItemStatics::SellCost(*definition), &balance)) {
            balance = INT64_MAX;
        }
        auto paid = inventory.SetBalance(balance);
        if (!paid.Ok()) Log::Error("Could not pay for " + key + ": " + paid.Error());
    }
    // Only a stack larger than count is reduced: taking 2 from 5 leaves 3. Taking 5 from 5 falls
    // through to the deletion, so no stack of zero stays behind.
    if (definition->IsStackable() && held->Quantity() > count) {
        auto set = inventory.SetQuantity(*held, held->Quantity() - count);
        if (!set.Ok()) Log::Error("Could not take " + std::to_string(count) + " " + key + ": " + set.Error());
        return true;
    }
    inventory.DeleteItem(*held);
    return true;
}

// The state the saved game left the player in; a fresh game walks.
void PlayerController::InitState() {
    std::string saved = StoryVariables().PlayerState();
    SwitchToState(saved.empty() ? Constants::PlayerStates::Walking : saved);
}

// A save is brought up to the database once: the version it was migrated to
// is stamped whether or not any step applied. A new game is only stamped.
void PlayerController::ApplyDbMigrations() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager || !manager->IsInitialized()) {
        Log::Warning("No conversation system: story data not migrated");
        return;
    }
    engine::DialogueSystem& system = manager->System();
    StoryVariables story(system);
    const std::string& version = system.Database().Version();
    std::int64_t current = engine::DialogueValue::Text(version).AsInteger();
    std::int64_t saved = story.Get(Constants::VariableNames::DbSavedVersion).AsInteger();
    // Any difference in version counts, not only an older save: saved 3 against a database at 4
    // runs the whole table, while 4 against 4 runs none of it. The steps carry no version of their
    // own, so a new one must be harmless when run again on a save that already had it, as setting
    // a flag to true is.
    if (!story.IsNewGame() && saved != current) {
        for (const Migration& migration : migrations) {
            // The try sits inside the loop so that a step whose Lua throws is logged and the
            // following steps still run.
            try {
                if (system.Lua().IsTrue(migration.condition)) system.Lua().Run(migration.script);
            } catch (const std::exception& failure) {
                Log::Error(std::string("Error applying DB migration 1 condition '") + migration.condition +
                           "': " + failure.what());
            }
            Log::Info(std::string("Applying DB migration '") + migration.condition + "'");
        }
    }
    // Stamped after the loop, because the comparison above needs the version the save came with.
    story.SetDbSavedVersion(version);
}
