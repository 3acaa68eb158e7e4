// What conversation sequences ask of a villager: poses, alerts, gifts thrown
// to the player, trades through the inventory windows, money, a food
// request, a timer and calling the player over.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeBuilder.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Painting/PaintingReference.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/ContentNumbers.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/StoryVariables.h"

namespace {

// Added to the world position as it is, without the villager's rotation, so a gift appears on the
// same world side whichever way the villager faces.
const glm::vec3 GiftOffset{2, 0, -3};
constexpr float InventoryClosedDelay = 0.1f;
constexpr float AlertSeconds = 3;
constexpr const char* SellText = "action_sell";
constexpr const char* OfferText = "action_offer";
constexpr const char* ProduceCategory = "CategoryProduce";
constexpr const char* PaintingTag = "Painting";

// Without a dialogue manager the message is dropped silently, so callers need no check of their
// own.
void SendToSequences(const char* message) {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->SendSequencerMessage(message);
}

// A missing catalog and an unknown key end alike: an error naming the calling method, and null.
// Callers have to test the result before using it.
const engine::ItemDefinition* Definition(const std::string& key, const char* method) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    if (!definition) engine::Log::Error(std::string(method) + ": no item definition \"" + key + "\"");
    return definition;
}

}  // namespace

// Sequences reach these methods by the quoted names, so renaming one breaks the content that sends
// it. The amounts and seconds arrive as text and are parsed inside the methods.
void NpcBehaviour::ReflectSequenceMethods(engine::TypeBuilder& type) {
    type.Message("ChangePose", &NpcBehaviour::ChangePose)
        .Message("ChangePlayerPose", &NpcBehaviour::ChangePlayerPose)
        .Message("SellForageItem", &NpcBehaviour::SellForageItem)
        .Message("SellProduce", &NpcBehaviour::SellProduce)
        .Message("OfferFood", &NpcBehaviour::OfferFood)
        .Message("ShowAlert", &NpcBehaviour::ShowAlert)
        .Message("GiveCollectible", &NpcBehaviour::GiveCollectible)
        .Message("GiveReference", &NpcBehaviour::GiveReference)
        .Message("GiveItem", &NpcBehaviour::GiveItem)
        .Message("BuyItem", &NpcBehaviour::BuyItem)
        .Message("TakeItem", &NpcBehaviour::TakeItem)
        .Message("GiveMoney", &NpcBehaviour::GiveMoney)
        .Message("TakeMoney", &NpcBehaviour::TakeMoney)
        .Message("SetFoodRequest", &NpcBehaviour::SetFoodRequest)
        .Message("StartTimer", &NpcBehaviour::StartTimer)
        .Message("CallPlayer", &NpcBehaviour::CallPlayer);
}

// PlayerPositionLocal is in the villager's own space, so the spot turns and moves with the
// villager. The result is a snapshot of the moment of the call.
glm::vec3 NpcBehaviour::TalkSpot() const { return GetGameObject().GetTransform().TransformPoint(PlayerPositionLocal); }

void NpcBehaviour::ChangePose(std::string pose) { PlayPose(pose); }

void NpcBehaviour::ChangePlayerPose(std::string pose) {
    if (_playerPoseAnimator && !pose.empty()) _playerPoseAnimator->Play(pose);
}

void NpcBehaviour::ShowAlert(std::string name) {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert(name, AlertSeconds);
}

// The close callback is left empty: click input is not switched off here, and OnInventoryClosed
// does not run as it does after SellProduce.
void NpcBehaviour::SellForageItem(std::string tag) {
    engine::Ref<NpcBehaviour> self(this);
    InventoryUI::OpenForMultiItem(
        tag, tag, LocalizedText::Get(SellText),
        [self](InventoryUIItem* item, std::int64_t count) {
            if (self) self->SellMultiItem(item, count);
        },
        false, {});
}

void NpcBehaviour::SellProduce() {
    // Stays off while the window is open; OnInventoryClosed, run by the close callback below,
    // turns it on again.
    ClickContinue::InputEnabled = false;
    // The window's callbacks can run after this villager is destroyed, so they hold a Ref and test
    // it instead of using a bare this.
    engine::Ref<NpcBehaviour> self(this);
    InventoryUI::OpenForMultiItem(
        ProduceCategory, ProduceCategory, LocalizedText::Get(SellText),
        [self](InventoryUIItem* item, std::int64_t count) {
            if (self) self->SellMultiItem(item, count);
        },
        false,
        [self] {
            if (self) self->OnInventoryClosed();
        });
}

void NpcBehaviour::OfferFood(std::string category) {
    // An empty category falls back on the one stored by SetFoodRequest, so the request has to be
    // set earlier in the conversation.
    if (category.empty()) category = _foodRequest;
    // Written before the window opens, so closing it without a choice leaves "none" and not the
    // item of an earlier deal. SellItem overwrites it with the key.
    StoryVariables().SetNPCTransactionItem("none");
    ClickContinue::InputEnabled = false;
    engine::Ref<NpcBehaviour> self(this);
    InventoryUI::OpenForAction(
        category, LocalizedText::Get(OfferText),
        [self](InventoryUIItem* item) {
            if (self) self->SellItem(item);
        },
        true,
        [self] {
            if (self) self->OnInventoryClosed();
        });
}

void NpcBehaviour::SellItem(InventoryUIItem* uiItem) {
    if (!uiItem || !uiItem->Item) return;
    const engine::ItemDefinition& definition = uiItem->Item->Definition();
    // A string of its own, so the key stays usable for the report after the item has been
    // deducted.
    const std::string key = definition.Key();
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // A discarded item earns nothing, yet it is still recorded as the transaction, deducted and
    // reported.
    if (!uiItem->Item->IsDiscarded()) {
        auto balance = ContentNumbers::Sum(inventory.Balance(), ItemStatics::SellCost(definition), "SellItem");
        // Leaves before anything has changed: no money, no deduction, no transaction item.
        if (!balance) return;
        auto paid = inventory.SetBalance(*balance);
        if (!paid.Ok()) engine::Log::Error("SellItem: could not pay for " + key + ": " + paid.Error());
    }
    StoryVariables().SetNPCTransactionItem(key);
    PlayerController::DeductFromInventory(key, 1, false);
    AchievementTracker::Report("SoldItem", key, 1);
}

// Pays for what DeductFromInventory takes: its first held item of the key,
// all of a stack smaller than the count, and one of a thing that is no stack.
void NpcBehaviour::SellMultiItem(InventoryUIItem* uiItem, std::int64_t count) {
    if (!uiItem || !uiItem->Item || count < 1) return;
    const engine::ItemDefinition& definition = uiItem->Item->Definition();
    const std::string key = definition.Key();
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    engine::ItemPtr held = inventory.FirstItem(definition);
    if (!held) return;
    // The same number is paid for, deducted and reported. Asked for 5 with 3 in the first stack at
    // a price of 10, removed is 3 and earnings are 30; for a thing that does not stack, asking for
    // 4 gives 1 and 10.
    const std::int64_t removed = definition.IsStackable() ? std::min(count, held->Quantity()) : 1;
    std::int64_t earnings = 0;
    // The builtin returns true when the product does not fit 64 bits. Minus one then marks the
    // failure, which means any negative product is refused as well.
    if (__builtin_mul_overflow(removed, ItemStatics::SellCost(definition), &earnings)) earnings = -1;
    auto balance = earnings < 0 ? std::nullopt : ContentNumbers::Sum(inventory.Balance(), earnings, "SellMultiItem");
    // Both the product and the new balance must be valid before the first change, so a refused
    // sale leaves money and items as they were.
    if (!balance) {
        if (earnings < 0) engine::Log::Error("SellMultiItem: the earnings for " + key + " leave the 64-bit range");
        return;
    }
    auto paid = inventory.SetBalance(*balance);
    if (!paid.Ok()) engine::Log::Error("SellMultiItem: could not pay for " + key + ": " + paid.Error());
    StoryVariables().SetNPCTransactionItem(key);
    PlayerController::DeductFromInventory(key, removed, false);
    AchievementTracker::Report("SoldItem", key, removed);
}

// The gate opens at once; the bubble gets the input back before the
// sequence hears that the window closed.
void NpcBehaviour::OnInventoryClosed() {
    ClickContinue::InputEnabled = true;
    engine::Ref<NpcBehaviour> self(this);
    // The wait runs after the input gate is already open. The villager may be gone when it ends,
    // hence the test at the top of the callback.
    Timer::Set(this, InventoryClosedDelay)->OnEnd([self] {
        if (!self) return;
        PlayerController* player = self->_player ? self->_player.Get() : PlayerController::Instance();
        // Only the input hand-over depends on the player and the bubble. The message below goes
        // out without them too, so a sequence waiting for it is not held up.
        if (player && self->_continue) {
            player->AttachInput(engine::InputActionHandler(self->_continue.Get(), &ClickContinue::InputHandler));
        }
        SendToSequences("InventoryClosed");
    });
}

void NpcBehaviour::GiveCollectible(std::string address) {
    const glm::vec3 at = GetGameObject().GetTransform().Position() + GiftOffset;
    // A quarter turn about the X axis, in radians as glm expects. It does not take the villager's
    // own rotation into account.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    engine::AssetLoader::Current().InstantiateAsync(address, at, turned);
}

void NpcBehaviour::GiveReference(std::string key) {
    const engine::ItemDefinition* definition = Definition(key, "GiveReference");
    if (!definition) return;
    const glm::vec3 at = GetGameObject().GetTransform().Position();
    // An item tagged as a painting is its own subject, so its key goes in as the painting and the
    // last argument stays empty. For other items the painting's key is derived from the
    // definition, and the item's key is passed along last.
    if (definition->HasTag(PaintingTag)) {
        PaintingReference::Create(at, key, "");
    } else {
        PaintingReference::Create(at, ItemStatics::PaintingKey(*definition), key);
    }
}

void NpcBehaviour::GiveItem(std::string key) {
    CollectibleItem::Create(GetGameObject().GetTransform().Position() + GiftOffset, key);
}

void NpcBehaviour::BuyItem(std::string key) {
    PlayerController* player = PlayerController::Instance();
    // The key is checked before the deduction, so an unknown item costs the player nothing.
    if (!player || !Definition(key, "BuyItem")) return;
    // A failed deduction ends the purchase here, and no collectible appears.
    if (!PlayerController::DeductFromInventory(key, 1, true)) return;
    CollectibleItem::Create(player->GetTransform().Position(), key, &GetGameObject().GetTransform());
}

// Creates the same collectible as BuyItem, at the player and with the villager's transform, but
// makes no deduction itself.
void NpcBehaviour::TakeItem(std::string key) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    CollectibleItem::Create(player->GetTransform().Position(), key, &GetGameObject().GetTransform());
}

// The balance is not touched here; the amount goes into a money collectible created at the
// villager. Text that gives no number creates nothing.
void NpcBehaviour::GiveMoney(std::string amount) {
    auto value = ContentNumbers::WholeText(amount, "GiveMoney");
    if (!value) return;
    CollectibleItem::CreateMoney(GetGameObject().GetTransform().Position(), *value);
}

void NpcBehaviour::TakeMoney(std::string amount) {
    auto value = ContentNumbers::WholeText(amount, "TakeMoney");
    if (!value) return;
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // All or nothing: with a balance of 30 and an amount of 50 the balance stays 30, while 80
    // would drop to 30. The sequence is not told which happened.
    if (inventory.Balance() < *value) return;
    auto taken = inventory.SetBalance(inventory.Balance() - *value);
    if (!taken.Ok()) engine::Log::Error("TakeMoney: " + taken.Error());
}

void NpcBehaviour::SetFoodRequest(std::string request) { _foodRequest = std::move(request); }

void NpcBehaviour::StartTimer(std::string seconds) {
    auto value = ContentNumbers::SecondsText(seconds, "StartTimer");
    if (!value) return;
    // The handle is kept in _timer, and a later call replaces it with the new timer's.
    _timer = Timer::Set(this, static_cast<float>(*value));
}

// Without a player there is no walk to wait for: the sequence goes on at once.
void NpcBehaviour::CallPlayer() {
    ClickContinue::InputEnabled = false;
    PlayerController* player = _player ? _player.Get() : PlayerController::Instance();
    // Captures nothing, so it can still run when the walk ends after the villager is gone. Input
    // is turned on before the message, so it already works when the sequence goes on.
    auto ready = [] {
        ClickContinue::InputEnabled = true;
        SendToSequences("PlayerReady");
    };
    if (!player) return ready();
    // The spot is worked out once, before the walk; a villager that moves meanwhile is not
    // followed.
    player->SetDestination(TalkSpot(), ready);
}
