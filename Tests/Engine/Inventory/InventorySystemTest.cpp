/*
 * Drives InventorySystem through creation, listing, deletion, quantities, properties, events and
 * shutdown, using the shared demo catalog. Fixture tests start from an initialised, empty
 * inventory, while the plain tests at the end build their own or use the process-wide instance.
 * Tests keep their ItemPtr handles after a delete or shutdown to check what a discarded item still
 * answers. Event tests append text to one vector, so its order shows when a callback ran relative
 * to the call that caused it. Where refusals are counted, a LogCapture has to exist before the
 * failing calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Inventory/InventorySystem.h"
#include "Tests/Engine/Inventory/InventoryTestSupport.h"

namespace engine {
namespace {

using testing::DemoCatalog;
using testing::ErrorCount;
using testing::LogCapture;

// GoogleTest builds a new fixture for each test, so items, balance and listeners never carry over,
// although the catalog object is shared between tests.
class InventorySystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalog = DemoCatalog();
        inventory.InitializeEmpty(catalog);
    }

    // Pass only keys that the demo catalog defines: the lookup gives null for an unknown key, and
    // the result is dereferenced unchecked.
    const ItemDefinition& Def(const char* key) { return *catalog->FindDefinition(key); }

    // Turns items into ids so that a failed list comparison prints readable text in order. The
    // list must hold no null entries.
    static std::vector<std::string> Ids(const std::vector<ItemPtr>& items) {
        std::vector<std::string> ids;
        for (const ItemPtr& item : items) {
            ids.push_back(item->Id());
        }
        return ids;
    }

    // Declared before the inventory, so it is destroyed after it and the fixture still holds the
    // catalog while the inventory is torn down.
    ItemCatalog::Pointer catalog;
    InventorySystem inventory;
};

TEST_F(InventorySystemTest, CreatedItemsStartFromDefaultsAndAStackOfOne) {
    ItemPtr apple = inventory.CreateItem("apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Quantity(), 1);
    EXPECT_EQ(apple->GetBool("Seen"), false);
    EXPECT_FALSE(apple->IsDiscarded());
    // Comparing addresses shows that the item refers to the catalog's own definition, not to a
    // copy.
    EXPECT_EQ(&apple->Definition(), &Def("apple"));

    // Only Title and Page are given, so PinX and Picture must fall back to the defaults declared
    // in the catalog.
    ItemPtr entry = inventory.CreateItem(Def("journalEntry"), {{"Title", "Day one"}, {"Page", 3}});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetText("Title"), "Day one");
    EXPECT_EQ(entry->GetInteger("Page"), 3);
    EXPECT_EQ(entry->GetReal("PinX"), 0.0);
    EXPECT_EQ(entry->GetAssetAddress("Picture"), "");
    EXPECT_NE(apple->Id(), entry->Id());
    EXPECT_EQ(inventory.FindItem(entry->Id()), entry);
}

TEST_F(InventorySystemTest, BadCreationsMakeNoItemAndRaiseNothing) {
    LogCapture log;
    int added = 0;
    auto token = inventory.OnItemAdded().Subscribe([&](const ItemPtr&) { ++added; });
    // Three different refusals: an unknown key, a property the definition does not declare, and
    // text for an integer property. Each adds one error, giving the 3 counted below.
    EXPECT_EQ(inventory.CreateItem("banana"), nullptr);
    EXPECT_EQ(inventory.CreateItem("journalEntry", {{"Colour", "red"}}), nullptr);
    EXPECT_EQ(inventory.CreateItem("journalEntry", {{"Page", "three"}}), nullptr);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(inventory.CountItems(), 0u);
    EXPECT_EQ(ErrorCount(log), 3);
}

TEST_F(InventorySystemTest, OrderIsStableAcrossDeletesAndListsClearTheCallersList) {
    std::vector<ItemPtr> made;
    // Indices 0 to 5 matter below. Deleting 0 and 3 leaves 1, 2, 4 and 5 in their old order, and
    // the later lantern joins at the end instead of filling a gap.
    for (const char* key : {"lantern", "apple", "lantern", "journalEntry", "lantern", "pear"}) {
        made.push_back(inventory.CreateItem(key));
    }
    ASSERT_TRUE(inventory.DeleteItem(*made[0]));
    ASSERT_TRUE(inventory.DeleteItem(*made[3]));
    ItemPtr late = inventory.CreateItem("lantern");

    // Starts with a deleted item, so a listing that appended to the list instead of replacing it
    // would be caught.
    std::vector<ItemPtr> out{made[0]};
    EXPECT_EQ(inventory.ListItems(out), 5u);
    EXPECT_EQ(Ids(out), Ids({made[1], made[2], made[4], made[5], late}));
    EXPECT_EQ(inventory.ListItems(Def("lantern"), out), 3u);
    EXPECT_EQ(Ids(out), Ids({made[2], made[4], late}));
    // The oldest lantern, made[0], is gone, so the first one is now made[2].
    EXPECT_EQ(inventory.FirstItem(Def("lantern")), made[2]);
    EXPECT_EQ(inventory.ListItems(*catalog->FindTag("Fruit"), out), 2u);
    EXPECT_EQ(Ids(out), Ids({made[1], made[5]}));
    // The only journal entry was made[3], now deleted. The list still holds two fruits from the
    // call before, so an empty result must clear it too.
    EXPECT_EQ(inventory.ListItems(*catalog->FindTag("Record"), out), 0u);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(inventory.CountItems(), 5u);
    EXPECT_EQ(inventory.CountItems(Def("lantern")), 3u);
    EXPECT_EQ(inventory.CountItems(*catalog->FindTag("Fruit")), 2u);
    EXPECT_EQ(inventory.FirstItem(Def("journalEntry")), nullptr);
}

TEST_F(InventorySystemTest, DeletedItemsReportDiscardedAndRefuseChanges) {
    LogCapture log;
    ItemPtr lantern = inventory.CreateItem("lantern");
    ASSERT_TRUE(inventory.DeleteItem(*lantern));
    EXPECT_TRUE(lantern->IsDiscarded());
    EXPECT_FALSE(inventory.DeleteItem(*lantern)) << "a second delete is a no-op";
    // Discarding freezes the item: writes are refused, while reads keep giving the last values.
    EXPECT_FALSE(lantern->SetProperty("Charges", 2));
    EXPECT_EQ(lantern->GetInteger("Charges"), 0) << "still readable";
    EXPECT_EQ(inventory.FindItem(lantern->Id()), nullptr);

    // Both inventories use the same catalog, so the two lanterns share a definition. The delete
    // must be refused because the item belongs to another inventory, and must leave that item
    // alive.
    InventorySystem other;
    other.InitializeEmpty(catalog);
    ItemPtr foreign = other.CreateItem("lantern");
    EXPECT_FALSE(inventory.DeleteItem(*foreign));
    EXPECT_FALSE(foreign->IsDiscarded());
}

TEST_F(InventorySystemTest, QuantitiesAndTotals) {
    LogCapture log;
    ItemPtr first = inventory.CreateItem("apple");
    ItemPtr second = inventory.CreateItem("apple");
    // Too large for 32 bits, so a narrower type anywhere on the way would show. With the other
    // apple's 1 the total becomes 5'000'000'001.
    ASSERT_TRUE(inventory.SetQuantity(*first, 5'000'000'000));
    EXPECT_EQ(first->Quantity(), 5'000'000'000);
    // Lanterns do not stack, so each counts as 1 and two of them total 2.
    inventory.CreateItem("lantern");
    inventory.CreateItem("lantern");
    EXPECT_EQ(inventory.TotalQuantity(Def("apple")), 5'000'000'001);
    EXPECT_EQ(inventory.TotalQuantity(Def("lantern")), 2);
    EXPECT_EQ(inventory.TotalQuantity(Def("pear")), 0);

    // The true sum, INT64_MAX plus 5'000'000'000, does not fit in 64 signed bits, so the total
    // stops at INT64_MAX.
    ASSERT_TRUE(inventory.SetQuantity(*second, INT64_MAX));
    EXPECT_EQ(inventory.TotalQuantity(Def("apple")), INT64_MAX) << "saturates instead of overflowing";

    // Refused calls must leave the old quantity in place, which the last check confirms for the
    // negative one.
    EXPECT_FALSE(inventory.SetQuantity(*first, -1));
    EXPECT_FALSE(inventory.SetQuantity(*inventory.FirstItem(Def("lantern")), 3)) << "not stackable";
    EXPECT_EQ(first->Quantity(), 5'000'000'000);
}

TEST_F(InventorySystemTest, PropertiesKeepTheDeclaredKind) {
    LogCapture log;
    ItemPtr entry = inventory.CreateItem("journalEntry");
    // The narrower C++ types, int32 and float, are stored as the declared Integer and Real kinds.
    EXPECT_TRUE(entry->SetProperty("Page", std::int32_t{12}));
    EXPECT_TRUE(entry->SetProperty("PinX", 1.5f));
    EXPECT_TRUE(entry->SetProperty("Pinned", true));
    EXPECT_TRUE(entry->SetProperty("Picture", PropertyValue::AssetAddress("Sprites/Moon.png")));
    EXPECT_TRUE(entry->Properties().Find("Page")->Is(PropertyType::Integer));
    EXPECT_EQ(entry->GetReal("PinX"), 1.5);
    EXPECT_EQ(entry->GetAssetAddress("Picture"), "Sprites/Moon.png");

    // Widening goes one way only: the integer 4 is stored as the real 4.0, while the real 2.5 is
    // refused for the integer Page below.
    EXPECT_TRUE(entry->SetProperty("PinX", 4)) << "an integer widens into a real property";
    EXPECT_TRUE(entry->Properties().Find("PinX")->Is(PropertyType::Real));
    EXPECT_EQ(ErrorCount(log), 0);

    struct Bad {
        const char* name;
        PropertyValue value;
    };
    // Each row breaks one rule: real into integer, text into integer, integer into bool, asset
    // into text, text into asset, a real that is not finite, and a name that was never declared.
    const Bad refused[] = {{"Page", 2.5}, {"Page", "12"}, {"Pinned", 1}, {"Title", PropertyValue::AssetAddress("X")},
                           {"Picture", "Sprites/Sun.png"}, {"PinX", std::numeric_limits<double>::infinity()},
                           {"Undeclared", 1}};
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.name);
        auto set = entry->SetProperty(bad.name, bad.value);
        EXPECT_FALSE(set);
        // The error has to name the property, so the caller can tell which write failed.
        EXPECT_NE(set.Error().find(bad.name), std::string::npos) << set.Error();
    }
    // Both properties still hold their last accepted values, 12 and the widened 4.
    EXPECT_EQ(entry->GetInteger("Page"), 12);
    EXPECT_EQ(entry->GetReal("PinX"), 4.0);
}

TEST_F(InventorySystemTest, ReadingAnUndeclaredPropertyFailsClearly) {
    LogCapture log;
    ItemPtr apple = inventory.CreateItem("apple");
    auto missing = apple->GetProperty("Ripeness");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("Ripeness"), std::string::npos);
    EXPECT_NE(missing.Error().find("apple"), std::string::npos);
    // Asking a failed result for its value throws, so callers must test the result first.
    EXPECT_THROW((void)missing.Value(), std::logic_error);
    // A typed getter answers nullopt both for a missing property and for one of another kind, so
    // the two cases look the same to the caller.
    EXPECT_EQ(apple->GetInteger("Ripeness"), std::nullopt);
    EXPECT_EQ(apple->GetInteger("Seen"), std::nullopt) << "a bool read as an integer";
    // Three reads and the Value call fail, yet two errors are logged, so not every failure writes
    // one.
    EXPECT_EQ(ErrorCount(log), 2);
}

TEST_F(InventorySystemTest, EventsFireInsideTheOperationWithPreviousValues) {
    std::vector<std::string> seen;
    ItemPtr apple;
    auto added = inventory.OnItemAdded().Subscribe([&](const ItemPtr& item) {
        // The creator's initial properties are already written.
        seen.push_back("added " + item->Key() + " " + item->Properties().Find("Seen")->Describe());
    });
    // The old value comes as an argument and the new one is read from the item, so "1->4" proves
    // that the item was updated before the event fired.
    auto changed = inventory.OnQuantityChanged().Subscribe([&](const ItemPtr& item, std::int64_t previous) {
        seen.push_back("quantity " + std::to_string(previous) + "->" + std::to_string(item->Quantity()));
    });
    // By the time this runs the item is already discarded and no longer counted, hence "discarded
    // 0".
    auto deleted = inventory.OnItemDeleted().Subscribe([&](const ItemPtr& item) {
        seen.push_back("deleted " + std::string(item->IsDiscarded() ? "discarded " : "") +
                       std::to_string(inventory.CountItems()));
    });
    auto balance = inventory.OnBalanceChanged().Subscribe([&](const CurrencyDefinition& currency, std::int64_t before) {
        seen.push_back(currency.Key() + " " + std::to_string(before) + "->" + std::to_string(inventory.Balance()));
    });

    apple = inventory.CreateItem("apple", {{"Seen", true}});
    // Marks the point where CreateItem came back; "added" must stand before it, which rules out
    // events queued for later.
    seen.push_back("returned");
    ASSERT_TRUE(inventory.SetQuantity(*apple, 4));
    // Setting the value already held succeeds but raises no event, so the expected list has one
    // entry for the pair. The repeated balance of -5 below works the same way.
    ASSERT_TRUE(inventory.SetQuantity(*apple, 4));
    ASSERT_TRUE(inventory.SetBalance(120));
    // A balance may go below zero, unlike a quantity.
    ASSERT_TRUE(inventory.SetBalance(-5));
    ASSERT_TRUE(inventory.SetBalance(-5));
    inventory.DeleteItem(*apple);
    // Ends only this subscription. The pear's change from 1 to 9 goes unrecorded, while its
    // "added" entry still appears.
    changed.Reset();
    inventory.SetQuantity(*inventory.CreateItem("pear"), 9);

    EXPECT_EQ(seen, (std::vector<std::string>{"added apple true", "returned", "quantity 1->4", "svaran 0->120",
                                              "svaran 120->-5", "deleted discarded 0", "added pear false"}));
}

TEST_F(InventorySystemTest, ShutdownWarnsWhileTheStateIsStillReadable) {
    ItemPtr lantern = inventory.CreateItem("lantern");
    inventory.SetBalance(40);
    std::vector<std::string> seen;
    // This handler must still see the one item and the balance of 40, so it has to run before the
    // state is cleared.
    auto before = inventory.OnShuttingDown().Subscribe([&] {
        seen.push_back("shutting down " + std::to_string(inventory.CountItems()) + " " +
                       std::to_string(inventory.Balance()));
    });
    auto after = inventory.OnShutDown().Subscribe([&] { seen.push_back("down"); });
    auto again = inventory.OnInitialized().Subscribe([&] { seen.push_back("initialised"); });

    inventory.Shutdown();
    // A second shutdown raises no further events, so each message occurs once in the list.
    inventory.Shutdown();
    EXPECT_EQ(seen, (std::vector<std::string>{"shutting down 1 40", "down"}));
    EXPECT_FALSE(inventory.IsInitialized());
    EXPECT_TRUE(lantern->IsDiscarded());
    EXPECT_EQ(inventory.Balance(), 0);

    // The same object can be initialised again after a shutdown, and the listeners subscribed
    // earlier are still attached.
    inventory.InitializeEmpty(catalog);
    EXPECT_TRUE(inventory.IsInitialized());
    EXPECT_EQ(seen.back(), "initialised");
    EXPECT_EQ(inventory.CountItems(), 0u);
}

TEST(InventorySystem, NotInitialisedRefusesWithoutCrashing) {
    LogCapture log;
    InventorySystem inventory;
    EXPECT_FALSE(inventory.IsInitialized());
    EXPECT_EQ(inventory.CreateItem("apple"), nullptr);
    EXPECT_FALSE(inventory.SetBalance(3));
    EXPECT_FALSE(inventory.SerializeToJson());
    EXPECT_EQ(inventory.Catalog(), nullptr);
    EXPECT_EQ(inventory.CountItems(), 0u);
    // Two null entries show that the list is emptied even when there is no catalog to list from.
    std::vector<ItemPtr> out(2);
    EXPECT_EQ(inventory.ListItems(out), 0u);
    EXPECT_TRUE(out.empty());
    // Creating, setting the balance and serialising are all refused, but only two errors are
    // logged. The plain queries just answer null or zero.
    EXPECT_EQ(ErrorCount(log), 2);
}

TEST(InventorySystem, ProcessWideInstanceResets) {
    InventorySystem& shared = InventorySystem::Instance();
    EXPECT_EQ(&shared, &InventorySystem::Instance());
    int calls = 0;
    auto token = shared.OnItemAdded().Subscribe([&](const ItemPtr&) { ++calls; });
    shared.InitializeEmpty(DemoCatalog());
    shared.CreateItem("apple");

    // The reset drops the listeners but keeps the object at its address, so the reference stays
    // usable. The second apple therefore leaves the call count at 1.
    InventorySystem::ResetInstance();
    EXPECT_FALSE(shared.IsInitialized());
    EXPECT_EQ(shared.OnItemAdded().ListenerCount(), 0u);
    shared.InitializeEmpty(DemoCatalog());
    shared.CreateItem("apple");
    EXPECT_EQ(calls, 1);
    // Leaves the shared instance uninitialised and without listeners for whichever test runs next
    // in this process.
    InventorySystem::ResetInstance();
}

TEST(InventorySystem, EachEngineHasAFreshFacility) {
    // Declared outside the block so that the handle outlives the engine whose inventory made the
    // item.
    ItemPtr apple;
    {
        testing_support::TestEngine first;
        InventorySystem& inventory = InventorySystem::Instance();
        // While a TestEngine exists, the process-wide accessor leads to that engine's own system.
        EXPECT_EQ(&inventory, &first.engine.GetSystem<InventorySystem>());
        inventory.InitializeEmpty(DemoCatalog());
        apple = inventory.CreateItem("apple");
    }
    EXPECT_TRUE(apple->IsDiscarded()) << "the facility went with its engine";
    testing_support::TestEngine second;
    EXPECT_FALSE(InventorySystem::Instance().IsInitialized());
}

}  // namespace
}  // namespace engine
