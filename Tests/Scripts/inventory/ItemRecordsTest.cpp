/*
 * Runs the item record helpers against an inventory filled from the catalog file and checks which
 * records exist afterwards. The fixture loads the catalog, counts item-added notifications and
 * captures the log, so a test can tell a new record from a repeated unlock or a refusal. Unlocks
 * write records identified by kind and key, and the lookups read them back from the same
 * inventory. The location tests cover the text id under which a forage spot is stored and found
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemUnlocks.h"
#include "Tests/Support/TestEngine.h"

using engine::ItemPtr;
using engine::LogLevel;
using Outcome = ItemUnlocks::Outcome;

namespace {

// The game's own catalog, on a facility of the test's own.
class GameInventoryTest : public ::testing::Test {
protected:
    // The catalog check is an EXPECT because a fatal assertion cannot return from a constructor.
    // If loading fails the inventory stays uninitialized and the test body still runs. Subscribing
    // comes after the initialization, so only additions made later are counted.
    GameInventoryTest() {
        auto catalog = engine::ItemCatalog::LoadFile(testing_support::ContentRoot() + "/Inventory/Catalog.json");
        EXPECT_TRUE(catalog.Ok()) << catalog.Error();
        if (catalog) {
            inventory.InitializeEmpty(catalog.Value());
        }
        added = inventory.OnItemAdded().Subscribe([this](const ItemPtr&) { ++additions; });
    }
    size_t Records(const char* kind) {
        std::vector<ItemPtr> records;
        return ItemRecords::List(inventory, kind, records);
    }

    testing_support::LogCapture log;
    engine::InventorySystem inventory;
    int additions = 0;
    // The callback writes to additions through this, so the handle is declared last and is
    // therefore destroyed before the counter and the inventory.
    engine::Subscription added;
};

TEST_F(GameInventoryTest, UnlockingAKeyAlreadyHeldMakesNoSecondRecord) {
    EXPECT_EQ(ItemUnlocks::UnlockRecipe(inventory, "tomatoSoup"), Outcome::Created);
    EXPECT_EQ(ItemUnlocks::UnlockRecipe(inventory, "tomatoSoup"), Outcome::AlreadyUnlocked);
    EXPECT_EQ(Records("recipeItem"), 1u);
    EXPECT_EQ(additions, 1);
    ItemPtr record = ItemRecords::Find(inventory, "recipeItem", "FoodKey", "tomatoSoup");
    ASSERT_NE(record, nullptr);
    // Not written by the unlock: the declared default, so the card is shown.
    EXPECT_EQ(record->GetBool("Default"), false);
    EXPECT_TRUE(ItemUnlocks::IsUnlocked(inventory, "tomatoSoup", "recipeItem"));
    // The kind is part of the identity: a key unlocked as a recipe is still locked for every other
    // kind asked about here.
    EXPECT_FALSE(ItemUnlocks::IsUnlocked(inventory, "tomatoSoup", "craftingItem"));

    // Pottery and crafting keep their own records under "ItemKey".
    EXPECT_EQ(ItemUnlocks::Unlock(inventory, "clayCup", "potteryItem"), Outcome::Created);
    EXPECT_EQ(ItemUnlocks::Unlock(inventory, "clayCup", "craftingItem"), Outcome::Created);
    EXPECT_EQ(ItemUnlocks::Unlock(inventory, "clayCup", "potteryItem"), Outcome::AlreadyUnlocked);
    EXPECT_EQ(Records("potteryItem"), 1u);
    EXPECT_EQ(Records("craftingItem"), 1u);
    EXPECT_EQ(ItemRecords::Find(inventory, "craftingItem", "ItemKey", "clayCup")->GetText("ItemKey"), "clayCup");
}

TEST_F(GameInventoryTest, UnlocksOfOtherKindsOrUnknownKeysAreRefused) {
    // The pairs mix known keys under kinds that cannot be unlocked, an unknown kind, an empty
    // kind, an unknown key and an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"woodenTable", "furnitureItem"}, {"tomato", "farmPatch"}, {"tomato", "noSuchKind"},
        {"tomato", ""},                   {"noSuchDish", "recipeItem"}, {"", "potteryItem"},
    };
    for (const auto& [key, kind] : cases) {
        EXPECT_EQ(ItemUnlocks::Unlock(inventory, key, kind), Outcome::Refused) << key << " as " << kind;
        EXPECT_FALSE(ItemUnlocks::IsUnlocked(inventory, key, kind));
    }
    EXPECT_EQ(additions, 0);
    // The loop makes six Unlock and six IsUnlocked calls but expects six errors in total, one for
    // each case.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(cases)));

    // This inventory never gets InitializeEmpty, so even a key that is valid elsewhere is refused.
    engine::InventorySystem stopped;
    EXPECT_EQ(ItemUnlocks::UnlockRecipe(stopped, "tomatoSoup"), Outcome::Refused);
}

TEST_F(GameInventoryTest, ADefaultAlsoUnlockedEarlierShowsOnce) {
    ASSERT_EQ(ItemUnlocks::UnlockRecipe(inventory, "tomatoSoup"), Outcome::Created);
    // Defaults are created without looking for earlier records, so both keys count: 1 existing
    // record plus 2 defaults makes 3. UnlockedKeys then merges the two tomatoSoup records and
    // keeps the order of first appearance.
    EXPECT_EQ(ItemUnlocks::CreateDefaults(inventory, "recipeItem", {"masalaChai", "tomatoSoup"}), 2u);
    EXPECT_EQ(Records("recipeItem"), 3u);
    EXPECT_EQ(ItemUnlocks::UnlockedKeys(inventory, "recipeItem"), (std::vector<std::string>{"tomatoSoup", "masalaChai"}));
    EXPECT_EQ(ItemRecords::Find(inventory, "recipeItem", "FoodKey", "masalaChai")->GetBool("Default"), true);
    // The first record of a key wins: the earlier unlock, not the default.
    EXPECT_EQ(ItemRecords::Find(inventory, "recipeItem", "FoodKey", "tomatoSoup")->GetBool("Default"), false);
}

TEST(LocationIdTest, FloorOfXAndWorldZ) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Coordinates are floored, not truncated: -0.5 gives -1 where truncation would give 0.
    // Negative zero must print as plain 0, 1e30 is clamped to 1e15 in either direction, and NaN
    // reads as 0.
    const std::tuple<double, double, const char*> cases[] = {
        {-0.5, 3.2, "x:-1y:3"}, {0.5, -0.5, "x:0y:-1"}, {-0.0, 0.0, "x:0y:0"}, {2.0, -3.0, "x:2y:-3"},
        {-2.999, 7.999, "x:-3y:7"}, {1e30, -1e30, "x:1000000000000000y:-1000000000000000"},
        {nan, 1.5, "x:0y:1"},
    };
    for (const auto& [x, z, id] : cases) {
        EXPECT_EQ(ItemRecords::LocationId(x, z), id) << x << ", " << z;
    }
    // The spot's position arrives as single-precision world coordinates.
    EXPECT_EQ(ItemRecords::LocationId(-0.5f, 3.2f), "x:-1y:3");
}

TEST_F(GameInventoryTest, AForageSpotIsFoundByItsLocation) {
    ItemPtr spot = inventory.CreateItem("forageItem", {{"LocationId", ItemRecords::LocationId(-0.5, 3.2)}});
    ASSERT_NE(spot, nullptr);
    // The position need not be exact, only in the same unit cell: (-0.9, 3.7) floors to -1 and 3
    // like the stored spot, while 0.1 floors to 0 and misses.
    EXPECT_EQ(ItemRecords::FindForageSpot(inventory, -0.9, 3.7), spot);
    EXPECT_EQ(ItemRecords::FindForageSpot(inventory, 0.1, 3.2), nullptr);
    EXPECT_EQ(spot->GetText("State"), "");
    EXPECT_EQ(spot->GetInteger("Age"), 0);
}

TEST_F(GameInventoryTest, ItemsOfAKeyCountedAndTotalled) {
    ItemPtr stack = inventory.CreateItem("tomato");
    // CountOf counts item objects and TotalOf sums their quantities. One stack of 5 gives 1 and 5;
    // two separate cans of quantity 1 give 2 and 2.
    ASSERT_TRUE(inventory.SetQuantity(*stack, 5));
    inventory.CreateItem("wateringCan");
    inventory.CreateItem("wateringCan");
    EXPECT_EQ(ItemRecords::ItemOf(inventory, "tomato"), stack);
    EXPECT_EQ(ItemRecords::CountOf(inventory, "tomato"), 1u);
    EXPECT_EQ(ItemRecords::TotalOf(inventory, "tomato"), 5);
    EXPECT_EQ(ItemRecords::CountOf(inventory, "wateringCan"), 2u);
    EXPECT_EQ(ItemRecords::TotalOf(inventory, "wateringCan"), 2);
    EXPECT_EQ(ItemRecords::ItemOf(inventory, "unknown"), nullptr);
    EXPECT_EQ(ItemRecords::TotalOf(inventory, "unknown"), 0);
    // An undeclared property must not match, even when the value searched for is empty.
    EXPECT_EQ(ItemRecords::Find(inventory, "tomato", "NoSuchProperty", ""), nullptr);
}

}  // namespace
