/*
 * Gives conversation scripts their view of the game by registering C++ functions in the dialogue
 * system's Lua environment. Enabling the component does the registration, and each registered
 * lambda forwards to a method here that reads or changes inventory, money, quests, time,
 * characters or windows through their singletons. Item queries first resolve a text key to a
 * definition, and a failed lookup is logged and ends most calls with false or no effect. Numbers
 * arrive as doubles and pass through ContentNumbers before they meet a 64-bit count or balance.
 * The plant queries share one reusable item buffer, and the speaker queries ask whoever is the
 * current conversant.
 */
#include "Scripts/story/DialogueLuaFunctions.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/activities/CustomerBehaviour.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/inventory/ItemUnlocks.h"
#include "Scripts/activities/PotteryUI.h"
#include "Scripts/inventory/ShopUI.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/ContentNumbers.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(DialogueLuaFunctions);

using engine::InventorySystem;
using engine::Log;

namespace {

// Key of the inventory items that stand for farm patches. PlantCount lists them and reads the next
// two names as text properties of each.
constexpr const char* FarmPatch = "farmPatch";
constexpr const char* PlantKey = "PlantKey";
constexpr const char* StateProperty = "State";
// Compared exactly, so a patch whose state is spelled in another case does not count as growing.
constexpr const char* Growing = "GROWING";
constexpr const char* TeashopScene = "World_EveningTeashop";
constexpr const char* CraftingTemplate = "UI/CraftingUI.template";
constexpr const char* CraftingRecords = "craftingItem";
constexpr const char* CraftingShop = "CraftingShop";

// A count asked about: a query given a refused one answers false.
std::optional<std::int64_t> Count(double count, const char* function) { return ContentNumbers::Whole(count, function); }

}  // namespace

void DialogueLuaFunctions::Reflect(engine::TypeBuilder&) {}

// Reserves room so that listing up to 50 patches does not reallocate; a longer list simply grows
// the vector.
DialogueLuaFunctions::DialogueLuaFunctions() { _inventoryItemBuffer.reserve(50); }

void DialogueLuaFunctions::OnEnable() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    // Without a manager nothing is registered and the text table is not loaded either; the next
    // enable tries both again.
    if (!manager) {
        Log::Error("DialogueLuaFunctions: no conversation system to register with");
        return;
    }
    engine::LuaEnvironment& lua = manager->System().Lua();
    // The lambdas hold this reference rather than a raw pointer, and the same reference is handed
    // over as the owner of each registration.
    engine::Ref<DialogueLuaFunctions> self(this);
    // Arguments by value: the registration reads each into its own type.
    using S = std::string;
    lua.RegisterFunction("InInventory", self, [self](S key) { return self->InInventory(key); });
    lua.RegisterFunction("InInventoryTag", self, [self](S tag) { return self->InInventoryTag(tag); });
    lua.RegisterFunction("QuestEntriesSuccess", self, [self](S quest) { return self->QuestEntriesSuccess(quest); });
    lua.RegisterFunction("InInventoryCount", self, [self](S key, double n) { return self->InInventoryCount(key, n); });
    lua.RegisterFunction("PlantExistsCount", self, [self](S seed, double n) { return self->PlantExistsCount(seed, n); });
    lua.RegisterFunction("PlantGrowingCount", self,
                         [self](S seed, double n) { return self->PlantGrowingCount(seed, n); });
    lua.RegisterFunction("AvailableMoney", self, [self](double amount) { return self->AvailableMoney(amount); });
    lua.RegisterFunction("AddMoney", self, [self](double amount) { self->AddMoney(amount); });
    lua.RegisterFunction("UseItem", self, [self](S key, double amount) { self->UseItem(key, amount); });
    lua.RegisterFunction("UseMoney", self, [self](double amount) { self->UseMoney(amount); });
    lua.RegisterFunction("AtTeaTime", self, [self]() { return self->AtTeaTime(); });
    lua.RegisterFunction("InTeashop", self, [self]() { return self->InTeashop(); });
    lua.RegisterFunction("UnlockRecipe", self, [self](S key) { self->UnlockRecipe(key); });
    lua.RegisterFunction("RecipeUnlocked", self, [self](S key, S kind) { return self->RecipeUnlocked(key, kind); });
    lua.RegisterFunction("UnlockItem", self, [self](S key, S kind) { self->UnlockItem(key, kind); });
    lua.RegisterFunction("ItemHasTag", self, [self](S key, S tag) { return self->ItemHasTag(key, tag); });
    lua.RegisterFunction("DaysInState", self, [self](S npc, S state) { return self->DaysInState(npc, state); });
    lua.RegisterFunction("NpcInState", self, [self](S npc, S state) { return self->NpcInState(npc, state); });
    lua.RegisterFunction("IsSpeakerTimerRunning", self, [self]() { return self->IsSpeakerTimerRunning(); });
    lua.RegisterFunction("GetSpeakerFoodRequest", self, [self]() { return self->GetSpeakerFoodRequest(); });
    lua.RegisterFunction("OpenShop", self, [self](S tag) { self->OpenShop(tag); });
    lua.RegisterFunction("OpenCrafting", self, [self]() { self->OpenCrafting(); });
    lua.RegisterFunction("InventoryItemInfo", self, [self](S key) { return self->InventoryItemInfo(key); });
    lua.RegisterFunction("InventoryItemName", self, [self](S key) { return self->InventoryItemName(key); });
    lua.RegisterFunction("SendMessageToTag", self, [self](S message, S tag) { self->SendMessageToTag(message, tag); });
    lua.RegisterFunction("CanServeFood", self, [self]() { return self->CanServeFood(); });
    LoadInventoryTextTable();
}

// The flag stays false when there is no table, which makes the item text functions try the load
// again on their next call.
void DialogueLuaFunctions::LoadInventoryTextTable() { _tableLoaded = ItemTexts::Table() != nullptr; }

// Hands out the one shared vector, emptied but with its capacity kept. A second call wipes the
// first caller's results, so finish with the list before asking again.
std::vector<engine::ItemPtr>& DialogueLuaFunctions::GetInventoryItemBuffer() {
    _inventoryItemBuffer.clear();
    return _inventoryItemBuffer;
}

// A missing catalog and an unknown key end the same way, with null and the same message. Callers
// must test the result before using it, and need not log the key again.
const engine::ItemDefinition* DialogueLuaFunctions::Definition(const std::string& key, const char* function) const {
    const engine::ItemCatalog* catalog = InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    if (!definition) Log::Error(std::string(function) + ": no item definition \"" + key + "\"");
    return definition;
}

// True when at least one item of the definition is held; an unknown key answers false.
bool DialogueLuaFunctions::InInventory(const std::string& key) {
    const engine::ItemDefinition* definition = Definition(key, "InInventory");
    return definition && InventorySystem::Instance().CountItems(*definition) > 0;
}

// Works like InInventory but counts items by tag, so items of different definitions can satisfy
// it.
bool DialogueLuaFunctions::InInventoryTag(const std::string& tag) {
    const engine::ItemCatalog* catalog = InventorySystem::Instance().Catalog();
    const engine::ItemTag* found = catalog ? catalog->FindTag(tag) : nullptr;
    if (!found) {
        Log::Error("InInventoryTag " + tag + " is null");
        return false;
    }
    return InventorySystem::Instance().CountItems(*found) > 0;
}

// Stops at the first entry that is not at Success. With three entries of which the second is still
// open, entry 1 passes and entry 2 answers false without looking at entry 3.
bool DialogueLuaFunctions::QuestEntriesSuccess(const std::string& quest) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager) return false;
    engine::QuestLog& quests = manager->System().Quests();
    int count = quests.GetEntryCount(quest);
    // Entries are numbered from 1, so the last index equals the count. A count of 0 skips the loop
    // and the answer is true.
    for (int entry = 1; entry <= count; ++entry) {
        if (quests.GetEntryState(quest, entry) != engine::QuestState::Success) return false;
    }
    return true;
}

// Asks whether at least this many are held. Both the count and the key are checked before
// returning, so a call with two bad arguments logs both.
bool DialogueLuaFunctions::InInventoryCount(const std::string& key, double count) {
    std::optional<std::int64_t> wanted = Count(count, "InInventoryCount");
    const engine::ItemCatalog* catalog = InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    if (!definition) Log::Error("InInventoryCount definition invalid " + key);
    if (!wanted || !definition) return false;
    InventorySystem& inventory = InventorySystem::Instance();
    std::int64_t held = 0;
    // A stackable item carries its number in Quantity, while other items are counted one by one. A
    // first stack of 3 answers true for 3 and false for 4.
    if (definition->IsStackable()) {
        engine::ItemPtr first = inventory.FirstItem(*definition);
        if (!first) return false;
        held = first->Quantity();
    } else {
        held = static_cast<std::int64_t>(inventory.CountItems(*definition));
        // Holding none answers false even when the count asked for is 0, matching the missing
        // stack above.
        if (held == 0) return false;
    }
    return *wanted <= held;
}

// Shared body of the two plant queries: lists the farm patches held in the inventory and counts
// those planted with the seed, optionally only the growing ones. The function name is passed along
// so that errors name the Lua function the content called.
bool DialogueLuaFunctions::PlantCount(const std::string& seed, double count, bool growingOnly, const char* function) {
    std::optional<std::int64_t> wanted = Count(count, function);
    if (!Definition(seed, function) || !wanted) return false;
    const engine::ItemDefinition* patches = Definition(FarmPatch, function);
    if (!patches) return false;
    std::vector<engine::ItemPtr>& buffer = GetInventoryItemBuffer();
    InventorySystem::Instance().ListItems(*patches, buffer);
    std::int64_t found = 0;
    for (const engine::ItemPtr& patch : buffer) {
        // A patch without the property reads as an empty text, so an unplanted patch does not
        // match a real seed key.
        if (patch->GetText(PlantKey).value_or("") != seed) continue;
        // Example: of three patches with the seed, two are GROWING. PlantGrowingCount finds 2 and
        // PlantExistsCount finds 3, so asking for 3 is false for the first and true for the
        // second.
        if (growingOnly && patch->GetText(StateProperty).value_or("") != Growing) continue;
        ++found;
    }
    // Emptied right after counting so that the member does not keep item pointers between calls.
    buffer.clear();
    // The count is a minimum, so asking for 0 is true even when no patch matches.
    return *wanted <= found;
}

bool DialogueLuaFunctions::PlantExistsCount(const std::string& seed, double count) {
    return PlantCount(seed, count, false, "PlantExistsCount");
}

bool DialogueLuaFunctions::PlantGrowingCount(const std::string& seed, double count) {
    return PlantCount(seed, count, true, "PlantGrowingCount");
}

// A balance equal to the amount is enough: 50 asked with 50 held answers true.
bool DialogueLuaFunctions::AvailableMoney(double amount) {
    std::optional<std::int64_t> wanted = ContentNumbers::Whole(amount, "AvailableMoney");
    return wanted && *wanted <= InventorySystem::Instance().Balance();
}

void DialogueLuaFunctions::AddMoney(double amount) {
    std::optional<std::int64_t> added = ContentNumbers::Whole(amount, "AddMoney");
    if (!added) return;
    InventorySystem& inventory = InventorySystem::Instance();
    // The sum is checked before anything is written, so an addition that does not fit leaves the
    // balance as it was.
    std::optional<std::int64_t> balance = ContentNumbers::Sum(inventory.Balance(), *added, "AddMoney");
    if (!balance) return;
    auto set = inventory.SetBalance(*balance);
    if (!set.Ok()) Log::Error("AddMoney: " + set.Error());
}

// Takes from the first stack only and does all or nothing: an amount above that stack's quantity
// changes nothing. Items that are not stackable are left alone.
void DialogueLuaFunctions::UseItem(const std::string& itemKey, double amount) {
    std::optional<std::int64_t> used = ContentNumbers::Whole(amount, "UseItem");
    const engine::ItemDefinition* definition = Definition(itemKey, "UseItem");
    if (!used || !definition) return;
    InventorySystem& inventory = InventorySystem::Instance();
    engine::ItemPtr first = inventory.FirstItem(*definition);
    if (!first || !definition->IsStackable()) return;
    // With 5 in the stack, using 2 leaves 3, while using 5 takes the branch below and deletes the
    // item instead of keeping a stack of 0.
    if (*used < first->Quantity()) {
        auto set = inventory.SetQuantity(*first, first->Quantity() - *used);
        if (!set.Ok()) Log::Error("UseItem: " + set.Error());
    } else if (*used == first->Quantity()) {
        inventory.DeleteItem(*first);
    }
}

// Pays only when the balance covers the whole amount: 30 from 100 leaves 70, while 130 from 100
// changes nothing and logs nothing here. Content that must know the outcome should ask
// AvailableMoney first.
void DialogueLuaFunctions::UseMoney(double amount) {
    std::optional<std::int64_t> used = ContentNumbers::Whole(amount, "UseMoney");
    InventorySystem& inventory = InventorySystem::Instance();
    if (!used || *used > inventory.Balance()) return;
    auto set = inventory.SetBalance(inventory.Balance() - *used);
    if (!set.Ok()) Log::Error("UseMoney: " + set.Error());
}

bool DialogueLuaFunctions::AtTeaTime() {
    TimeController* clock = TimeController::Instance();
    return clock && clock->TeaTime < clock->TimeOfDay && clock->TimeOfDay < 1.0f;
}

bool DialogueLuaFunctions::AtDayTime() {
    TimeController* clock = TimeController::Instance();
    return clock && 0 < clock->TimeOfDay && clock->TimeOfDay < clock->TeaTime;
}

// Night begins at exactly 1.0, where AtTeaTime stops being true, so the two never overlap.
bool DialogueLuaFunctions::AtNightTime() {
    TimeController* clock = TimeController::Instance();
    return clock && clock->TimeOfDay >= 1.0f;
}

void DialogueLuaFunctions::SetTimeLimit(const std::string& limit) {
    TimeController* clock = TimeController::Instance();
    // An empty limit is ignored, leaving the clock's present limit in place.
    if (clock && !limit.empty()) clock->SetLimit(limit);
}

bool DialogueLuaFunctions::InTeashop() { return SceneNames::IsLoaded(TeashopScene); }

void DialogueLuaFunctions::UnlockRecipe(const std::string& key) {
    // The lookup serves as a check only: an unknown key must not reach the unlock records.
    if (!Definition(key, "UnlockRecipe")) return;
    ItemUnlocks::UnlockRecipe(InventorySystem::Instance(), key);
}

// Both the item and the kind of unlock must be known definitions. The second is looked up only if
// the first is found, so one call logs at most one of them here.
bool DialogueLuaFunctions::RecipeUnlocked(const std::string& key, const std::string& definition) {
    if (!Definition(key, "RecipeUnlocked") || !Definition(definition, "RecipeUnlocked")) return false;
    return ItemUnlocks::IsUnlocked(InventorySystem::Instance(), key, definition);
}

// Only the unlock kinds take records here: any other definition is refused
// (logged) by the unlocks, so content cannot make arbitrary records.
void DialogueLuaFunctions::UnlockItem(const std::string& key, const std::string& definition) {
    if (!Definition(key, "UnlockItem") || !Definition(definition, "UnlockItem")) return;
    ItemUnlocks::Unlock(InventorySystem::Instance(), key, definition);
}

bool DialogueLuaFunctions::ItemHasTag(const std::string& itemKey, const std::string& tag) {
    const engine::ItemDefinition* definition = Definition(itemKey, "ItemHasTag");
    const engine::ItemCatalog* catalog = InventorySystem::Instance().Catalog();
    const engine::ItemTag* found = catalog ? catalog->FindTag(tag) : nullptr;
    // Logged only when there is a catalog, because Definition has already reported a missing one.
    if (catalog && !found) Log::Error("ItemHasTag: no item tag \"" + tag + "\"");
    return definition && found && definition->HasTag(*found);
}

// Days since the character entered the state: on day 12, with the state entered on day 9, the
// answer is 3. Not being in that state gives -1, which content can tell apart from 0, a state
// entered today.
double DialogueLuaFunctions::DaysInState(const std::string& npc, const std::string& state) {
    if (!NpcInState(npc, state)) return -1;
    double day = StoryVariables().Get(Constants::VariableNames::DayNumber).AsFloat();
    return day - static_cast<double>(ActorFields(npc).StateDayNumber());
}

bool DialogueLuaFunctions::NpcInState(const std::string& npc, const std::string& state) {
    NpcManager* manager = NpcManager::Instance();
    return manager && state == manager->GetNpcState(npc);
}

// Looked up on each call because the conversant changes between conversations. Null without a
// manager or a conversant, so callers check it.
engine::GameObject* DialogueLuaFunctions::Speaker() const {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager ? manager->CurrentConversant() : nullptr;
}

bool DialogueLuaFunctions::IsSpeakerTimerRunning() {
    engine::GameObject* speaker = Speaker();
    if (!speaker) return false;
    // The customer component is asked first, so an object that carries both answers as a customer.
    // GetSpeakerFoodRequest keeps the same order.
    if (auto* customer = speaker->GetComponent<CustomerBehaviour>()) return customer->IsTimerRunning();
    if (auto* villager = speaker->GetComponent<NpcBehaviour>()) return villager->IsTimerRunning();
    return false;
}

std::string DialogueLuaFunctions::GetSpeakerFoodRequest() {
    engine::GameObject* speaker = Speaker();
    if (!speaker) return "";
    if (auto* customer = speaker->GetComponent<CustomerBehaviour>()) return customer->GetFoodRequest();
    if (auto* villager = speaker->GetComponent<NpcBehaviour>()) return villager->GetFoodRequest();
    return "";
}

// Only a customer can be served: a speaker with just NpcBehaviour answers false.
bool DialogueLuaFunctions::CanServeFood() {
    engine::GameObject* speaker = Speaker();
    auto* customer = speaker ? speaker->GetComponent<CustomerBehaviour>() : nullptr;
    return customer && customer->CanServeFood();
}

void DialogueLuaFunctions::OpenShop(const std::string& tag) {
    const engine::ItemCatalog* catalog = InventorySystem::Instance().Catalog();
    // An unknown tag is only reported; the shop is still opened with it.
    if (catalog && !catalog->FindTag(tag)) Log::Error("OpenShop: no item tag \"" + tag + "\"");
    // The tag is captured by copy because the parameter is a reference and the window opens 0.2 s
    // later, when the caller's string may be gone.
    Timer::Set(OpenDelay)->OnEnd([tag] { ShopUI::Open(tag); });
}

void DialogueLuaFunctions::OpenCrafting() {
    // Uses the same delay as OpenShop. The capture is empty since the arguments are constants, so
    // the timer does not depend on this component.
    Timer::Set(OpenDelay)->OnEnd([] { PotteryUI::Open(CraftingTemplate, CraftingRecords, CraftingShop); });
}

std::string DialogueLuaFunctions::InventoryItemInfo(const std::string& key) {
    if (!_tableLoaded) LoadInventoryTextTable();
    // Called only for its error message. The result is ignored, and the text is looked up even for
    // a key without a definition.
    Definition(key, "InventoryItemInfo");
    const std::string language = ItemTexts::CurrentLanguage();
    // Joins name and description with a comma, in the form "name, description".
    return ItemTexts::Text(key, language) + ", " + ItemTexts::Description(key);
}

std::string DialogueLuaFunctions::InventoryItemName(const std::string& key) {
    if (!_tableLoaded) LoadInventoryTextTable();
    Definition(key, "InventoryItemName");
    return ItemTexts::Text(key, ItemTexts::CurrentLanguage());
}

void DialogueLuaFunctions::SendMessageToTag(const std::string& message, const std::string& tag) {
    // Reaches the single object that FindWithTag returns, and does nothing when there is none.
    if (engine::GameObject* target = engine::GameObject::FindWithTag(tag)) target->SendMessage(message);
}
