/*
 * Drives a villager's trading, timer and call-over methods directly and through dialogue
 * sequences, then checks the inventory, the pickups in the world, the story variables and the log.
 * The fixture builds a fresh manager, catalog and villager for each test, and the catalog has to
 * be in place before the helpers create or count items. Trades change the balance at once, while
 * pickups need frames to appear and to land, so the tests step frames before they count them. The
 * inventory and the continue gate are reached through statics, which is why the set-up writes them
 * anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/GameObjectParticipant.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/SequencerCommandCallPlayer.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

using engine::LogLevel;

namespace {

// One stackable and one single item with different prices, so that a wrong count or a wrong item
// shows in the sum: three apples make 15, one basket makes 7.
constexpr const char* Catalog = R"({
  "tags": ["CategoryProduce", "CategoryMaterial"],
  "currency": {"key": "svaran", "static": {"SpriteAddress": "PackedTextures/Items.png[svaran]"}},
  "items": [
    {"key": "apple", "tags": ["CategoryProduce"], "stackable": true,
     "static": {"SpriteAddress": "PackedTextures/Items.png[tomato]", "SellCost": 5}},
    {"key": "basket", "tags": ["CategoryMaterial"],
     "static": {"SpriteAddress": "PackedTextures/Items.png[clay]", "SellCost": 7}}
  ]})";

// The player on flat ground, the game's dialogue database, a small catalog
// and one villager standing 3 units east of the player.
class VillagerTradesTest : public player_tests::PlayerFixture {
protected:
    VillagerTradesTest() {
        // The gate is static and outlives a test; the call-over test below ends with it closed.
        ClickContinue::InputEnabled = true;
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        // The command has to be registered before a sequence containing CallPlayer() is played.
        SequencerCommandCallPlayer::Register(manager->System().GetSequencer());
        inventory().InitializeEmpty(engine::ItemCatalog::Parse(Catalog, "trades catalog").Value());
        engine::GameObject* object = engine::GameObject::Create("Baldev");
        object->GetTransform().SetPosition({3, 0, 0});
        object->AddComponent<engine::ConversationActor>()->SetActorName("Baldev");
        villager = object->AddComponent<NpcBehaviour>();
        // An offset in the villager's own space. With the villager unrotated at (3, 0, 0) the talk
        // spot is (2, 0, -1).
        villager->PlayerPositionLocal = {-1, 0, -1};
        Frames(2);
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    static std::int64_t Held(const char* key) {
        // The definition is dereferenced unchecked, so the key must be one of the catalog's.
        return inventory().TotalQuantity(*inventory().Catalog()->FindDefinition(key));
    }
    // Creates one item. The quantity applies to stackable items alone; for a basket it is ignored,
    // so holding two baskets takes two calls.
    static void Hold(const char* key, std::int64_t quantity) {
        auto item = inventory().CreateItem(key);
        if (item->Definition().IsStackable()) EXPECT_TRUE(inventory().SetQuantity(*item, quantity).Ok());
    }
    // The widget the window would hand over for the first held `key`.
    InventoryUIItem* Widget(const char* key) {
        auto* widget = engine::GameObject::Create("Widget")->AddComponent<InventoryUIItem>();
        widget->InventoryKey = key;
        widget->Item = inventory().FirstItem(*inventory().Catalog()->FindDefinition(key));
        return widget;
    }
    static int Pickups() {
        int count = 0;
        // Counts given and taken things alike, money included, since they share the component.
        // Destroyed objects can still be listed and are left out.
        for (engine::GameObject* object : engine::World::Current().Objects()) {
            count += !object->IsDestroyed() && object->GetComponent<CollectibleItem>() != nullptr;
        }
        return count;
    }
    // Plays `sequence` with the villager speaking, as a conversation line would.
    int Play(const std::string& sequence, engine::GameObject* speaker = nullptr) {
        return manager->System().GetSequencer().Play(
            sequence, engine::GameObjectParticipant::For(speaker ? speaker : &villager->GetGameObject()),
            engine::GameObjectParticipant::For(playerObject));
    }
    bool Playing(int id) { return manager->System().GetSequencer().IsPlaying(id); }

    // Constructed before the fixture's constructor body runs, so errors from the set-up above are
    // captured too.
    testing_support::LogCapture log;
    engine::DialogueManager* manager = nullptr;
    NpcBehaviour* villager = nullptr;
};

// The sale pays for what left the inventory: a stack smaller than the count
// is sold whole and paid whole, a thing that is no stack sells one.
TEST_F(VillagerTradesTest, SellingPaysForWhatLeftTheInventory) {
    struct Case {
        const char* key;
        std::int64_t held;  // a stack's quantity, or how many single things
        std::int64_t count; // 0: the offer window's one item
        std::int64_t earned;
        std::int64_t left;
    };
    const std::vector<Case> cases = {
        {"apple", 5, 3, 15, 2},
        {"apple", 2, 3, 10, 0},
        {"basket", 2, 3, 7, 1},
        {"apple", 5, 0, 5, 4},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty inventory; otherwise the two apples left by the first
        // case would be sold along with the second's. The balance is set afterwards for the same
        // reason.
        inventory().InitializeEmpty(engine::ItemCatalog::Parse(Catalog, "trades catalog").Value());
        ASSERT_TRUE(inventory().SetBalance(100).Ok());
        if (inventory().Catalog()->FindDefinition(c.key)->IsStackable()) {
            Hold(c.key, c.held);
        } else {
            for (int i = 0; i < c.held; ++i) Hold(c.key, 1);
        }
        // Overwritten before each sale, because the key left by an earlier apple case would let a
        // sale that records nothing pass.
        StoryVariables().SetNPCTransactionItem("none");
        if (c.count == 0) {
            villager->SellItem(Widget(c.key));
        } else {
            villager->SellMultiItem(Widget(c.key), c.count);
        }
        // Two apples sold as three earn 2 x 5 = 10, not 15, and the balance ends at 110.
        EXPECT_EQ(inventory().Balance(), 100 + c.earned) << c.key << " " << c.held << " selling " << c.count;
        EXPECT_EQ(Held(c.key), c.left) << c.key << " " << c.held << " selling " << c.count;
        EXPECT_EQ(StoryVariables().NPCTransactionItem(), c.key);
    }
}

// Money texts are read whole and times as finite reals of zero or more; any
// other text is refused with an error naming the method, and nothing changes.
TEST_F(VillagerTradesTest, MoneyAndTimerTextsAreReadWholeOrRefused) {
    struct Take {
        const char* amount;
        std::int64_t before;
        std::int64_t after;
    };
    // Taking is all or nothing: 30 from 20 leaves 20, neither 0 nor -10, while 30 from 50 leaves
    // 20. Too little money is an ordinary outcome and logs no error.
    for (const Take& c : std::vector<Take>{{"30", 20, 20}, {"30", 50, 20}, {"0", 5, 5}}) {
        ASSERT_TRUE(inventory().SetBalance(c.before).Ok());
        villager->TakeMoney(c.amount);
        EXPECT_EQ(inventory().Balance(), c.after) << c.amount << " from " << c.before;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    ASSERT_TRUE(inventory().SetBalance(50).Ok());
    // Several of these would slip through a lenient parser: "30abc" has a valid prefix, " 30" a
    // leading blank that many number readers skip, and the last one is larger than a 64-bit
    // integer can hold.
    const std::vector<std::string> refused = {"-1", "nan", "inf", "1e300", "30abc", " 30", "1e3", "", "99999999999999999999"};
    for (const std::string& text : refused) {
        // Cleared for each text so that an error from the previous one cannot satisfy the checks.
        log.Clear();
        villager->TakeMoney(text);
        villager->GiveMoney(text);
        EXPECT_EQ(inventory().Balance(), 50) << text;
        EXPECT_EQ(Pickups(), 0) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "TakeMoney")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "GiveMoney")) << text;
    }
    // 1e400 lies beyond the largest finite double, about 1.8e308, so it counts as an overflow and
    // not as a very long timer.
    for (const std::string& text : {"nan", "inf", "-1", "1e400", "abc", ""}) {
        log.Clear();
        villager->StartTimer(text);
        EXPECT_FALSE(villager->IsTimerRunning()) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "StartTimer")) << text;
    }

    villager->StartTimer("0.5");
    EXPECT_TRUE(villager->IsTimerRunning());
    // A little longer than the timer's half second, so the check does not hang on the exact frame
    // of expiry.
    Seconds(0.6);
    EXPECT_FALSE(villager->IsTimerRunning()) << "run out";

    villager->GiveMoney("12");
    // Enough frames for the pickup to exist, too few for it to reach the player; the unchanged
    // balance below relies on that.
    Frames(3);
    ASSERT_EQ(Pickups(), 1);
    EXPECT_EQ(engine::GameObject::Find("CollectibleItem")->GetComponent<CollectibleItem>()->CurrencyAmount, 12);
    EXPECT_EQ(inventory().Balance(), 50) << "added when it arrives";
}

// Buying takes only what the player holds; the bought thing and a taken one
// fly to the villager and never come back into the inventory.
TEST_F(VillagerTradesTest, BuyingTakesOnlyWhatThePlayerHolds) {
    // With no basket held there is neither payment nor pickup. The three frames would let a late
    // pickup appear and be counted.
    ASSERT_TRUE(inventory().SetBalance(10).Ok());
    villager->BuyItem("basket");
    Frames(3);
    EXPECT_EQ(inventory().Balance(), 10);
    EXPECT_EQ(Pickups(), 0);

    Hold("basket", 1);
    villager->BuyItem("basket");
    EXPECT_EQ(inventory().Balance(), 17);
    EXPECT_EQ(Held("basket"), 0);
    // The player holds no apple here, yet one still flies to the villager: unlike BuyItem,
    // TakeItem does not depend on the inventory.
    villager->TakeItem("apple");
    Frames(3);
    EXPECT_EQ(Pickups(), 2);
    // Stops as soon as both are gone; the limit turns a pickup that never lands into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 240 && Pickups() > 0; ++i) Frames();
    EXPECT_EQ(Pickups(), 0) << "both flew into the villager";
    EXPECT_EQ(Held("basket"), 0);
    EXPECT_EQ(Held("apple"), 0);
    // Still 10 + 7: the arrival of the basket does not pay a second time.
    EXPECT_EQ(inventory().Balance(), 17);
}

// Content is outside input: a sequence that calls every method with values
// it must refuse changes no item, no balance and no story variable, and the
// save read back is the same.
TEST_F(VillagerTradesTest, RefusedValuesFromASequenceChangeNothingThatIsSaved) {
    // Starts with something to lose, so that a wrongly accepted call would alter the saved text.
    Hold("apple", 4);
    Hold("basket", 1);
    ASSERT_TRUE(inventory().SetBalance(20).Ok());
    const std::string items = inventory().SerializeToJson().Value();
    const std::string story = manager->GatherSaveData();
    // The second value is the text the error has to contain. For GiveItem and TakeItem that is the
    // unknown key, and for the path it is the file name, not the method.
    const std::vector<std::pair<std::string, const char*>> calls = {
        {"SendMessage(GiveMoney, -1)", "GiveMoney"},
        {"SendMessage(GiveMoney, 1e300)", "GiveMoney"},
        {"SendMessage(TakeMoney, nan)", "TakeMoney"},
        {"SendMessage(TakeMoney, 99999999999999999999)", "TakeMoney"},
        {"SendMessage(TakeMoney, -30)", "TakeMoney"},
        {"SendMessage(StartTimer, inf)", "StartTimer"},
        {"SendMessage(StartTimer, -1)", "StartTimer"},
        {"SendMessage(BuyItem, nothing)", "BuyItem"},
        {"SendMessage(GiveItem, nothing)", "nothing"},
        {"SendMessage(TakeItem, nothing)", "nothing"},
        {"SendMessage(GiveReference, nothing)", "GiveReference"},
        {"SendMessage(GiveCollectible, ../../Dialogue/Database.json)", "Database.json"},
    };
    for (const auto& [sequence, logged] : calls) {
        log.Clear();
        Play(sequence);
        Frames(3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, logged)) << sequence;
        EXPECT_EQ(inventory().SerializeToJson().Value(), items) << sequence;
    }
    // Kept out of the table because no error is demanded of unknown poses, just that the state
    // stays the same.
    Play("SendMessage(ChangePose, nothing); SendMessage(ChangePlayerPose, nothing)");
    Frames(3);
    EXPECT_EQ(Pickups(), 0);
    EXPECT_FALSE(villager->IsTimerRunning());
    EXPECT_EQ(inventory().Balance(), 20);
    EXPECT_EQ(manager->GatherSaveData(), story);
    ASSERT_TRUE(inventory().InitializeFromJson(engine::ItemCatalog::Parse(Catalog, "trades catalog").Value(), items, "reload").Ok());
    EXPECT_EQ(inventory().SerializeToJson().Value(), items);
}

// The method closes the continue gate and opens it with "PlayerReady" on
// arrival; the command only walks and ends on arrival. A speaker that is no
// villager ends the command at once.
TEST_F(VillagerTradesTest, CallingThePlayerOverWalksToTheTalkSpot) {
    const glm::vec3 spot = villager->TalkSpot();
    EXPECT_EQ(spot, glm::vec3(2, 0, -1));
    // Played before the call so that it is already waiting when the message is sent; its end is
    // the proof that the message came.
    const int waiting = Play("WaitForMessage(PlayerReady)");
    villager->CallPlayer();
    EXPECT_FALSE(ClickContinue::InputEnabled);
    Seconds(0.5);
    EXPECT_TRUE(Playing(waiting)) << "not there yet";
    for (int i = 0; i < 300 && Playing(waiting); ++i) Frames();
    EXPECT_FALSE(Playing(waiting));
    EXPECT_TRUE(ClickContinue::InputEnabled);
    EXPECT_NEAR(glm::distance(playerObject->GetTransform().Position(), spot), 0, 0.3f);

    // Puts the player 5 units from the spot (4 along x, 3 along z), so the command has a real walk
    // to make.
    player->Teleport({-2, 0, 2});
    Seconds(0.4);
    // Closed by hand: if the command opened the gate on arrival as the method does, the last check
    // on it would fail.
    ClickContinue::InputEnabled = false;
    const int walk = Play("CallPlayer()");
    Seconds(0.3);
    EXPECT_TRUE(Playing(walk));
    for (int i = 0; i < 300 && Playing(walk); ++i) Frames();
    EXPECT_FALSE(Playing(walk));
    EXPECT_NEAR(glm::distance(playerObject->GetTransform().Position(), spot), 0, 0.3f);
    EXPECT_FALSE(ClickContinue::InputEnabled) << "the command leaves the gate alone";

    // An object without NpcBehaviour. The sequence must still end, or a conversation line waiting
    // for it would never finish.
    const int none = Play("CallPlayer()", engine::GameObject::Create("Signpost"));
    Frames(2);
    EXPECT_FALSE(Playing(none));
}

}  // namespace
