/*
 * Checks how an inventory is saved to JSON and read back, and what happens when the text can't be
 * accepted. Most tests fill an InventorySystem, serialise it, load the text into a second one and
 * compare the two. Loading is all or nothing: a refused text gives one logged error and leaves
 * ids, items and events as they were. InventoryDataLayer is also tested alone, for reading and
 * writing files. The last tests cover number and text values that are easily damaged on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Inventory/InventorySystem.h"
#include "Tests/Engine/Inventory/InventoryTestSupport.h"

namespace engine {
namespace {

using testing::DemoCatalog;
using testing::ErrorCount;
using testing::LogCapture;

// A small saved inventory, written the way the serialiser writes it.
constexpr const char* SavedInventory = R"({"version":1,"nextId":9,"wallet":{"svaran":75},"items":[
  {"id":"apple#1","key":"apple","quantity":6,"properties":{"Seen":true}},
  {"id":"lantern#4","key":"lantern","properties":{"Seen":false,"Charges":2,"Brightness":0.5}},
  {"id":"journalEntry#8","key":"journalEntry","properties":{"Title":"Rain","Page":7,"PinX":1.0,
    "Pinned":true,"Picture":{"asset":"Sprites/Rain.png"}}}]})";

TEST(InventoryDataLayer, PropertiesKeepTheirKindsThroughARoundTrip) {
    InventorySystem original;
    original.InitializeEmpty(DemoCatalog());
    // A large negative balance shows that the sign and all digits survive; it doesn't fit in 32
    // bits.
    original.SetBalance(-1234567890123);
    // Sets one property of each kind the entry uses: text with quotes, a newline and non-ASCII
    // letters, integer, real, boolean and asset address.
    ItemPtr entry = original.CreateItem("journalEntry", {{"Title", "Ünïcode \"quoted\"\n"},
                                                         {"Page", std::int32_t{2}},
                                                         {"PinX", 2.0f},
                                                         {"Pinned", true},
                                                         {"Picture", PropertyValue::AssetAddress("Sprites/Sun.png")}});
    ItemPtr lantern = original.CreateItem("lantern", {{"Charges", std::int64_t{1} << 62}, {"Brightness", 0.1}});
    ItemPtr apples = original.CreateItem("apple");
    original.SetQuantity(*apples, 42);
    // Deleted before saving, so this lantern is not in the JSON. It is here to use up an id, which
    // the end of the test relies on.
    original.DeleteItem(*lantern);
    ItemPtr second = original.CreateItem("lantern");

    std::string json = original.SerializeToJson().Value();
    InventorySystem restored;
    ASSERT_TRUE(restored.InitializeFromJson(DemoCatalog(), json, "slot 1"));

    std::vector<ItemPtr> items;
    // Items come back in the order they were created, with the deleted one left out, so entry,
    // apples and second are at 0, 1 and 2.
    ASSERT_EQ(restored.ListItems(items), 3u);
    EXPECT_EQ(items[0]->Id(), entry->Id());
    EXPECT_EQ(items[1]->Id(), apples->Id());
    EXPECT_EQ(items[2]->Id(), second->Id());
    EXPECT_EQ(items[1]->Quantity(), 42);
    EXPECT_EQ(restored.Balance(), -1234567890123);

    const PropertyMap& properties = items[0]->Properties();
    // The sizes are compared first, because the loop walks only the original's properties and
    // would not notice an extra one.
    ASSERT_EQ(properties.Size(), entry->Properties().Size());
    for (const auto& [name, value] : entry->Properties().Entries()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(properties.Find(name)->Type(), value.Type());
        EXPECT_EQ(*properties.Find(name), value);
    }
    EXPECT_TRUE(properties.Find("PinX")->Is(PropertyType::Real)) << "2.0 must not come back as an integer";
    // Compares the whole text, so the order of members and items and the form of numbers have to
    // be stable too.
    EXPECT_EQ(restored.SerializeToJson().Value(), json) << "a second round trip changes nothing";

    ItemPtr fresh = restored.CreateItem("lantern");
    EXPECT_EQ(restored.FindItem(fresh->Id()), fresh);
    // The id counter is saved along with the items. Without it, a restored inventory could give a
    // new item the id of one deleted before the save.
    EXPECT_NE(fresh->Id(), lantern->Id()) << "ids of deleted items are not handed out again";
}

TEST(InventoryDataLayer, ReadsASavedInventory) {
    InventorySystem inventory;
    ASSERT_TRUE(inventory.InitializeFromJson(DemoCatalog(), SavedInventory, "save"));
    EXPECT_EQ(inventory.Balance(), 75);
    ItemPtr lantern = inventory.FindItem("lantern#4");
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->GetInteger("Charges"), 2);
    EXPECT_EQ(inventory.FindItem("journalEntry#8")->GetAssetAddress("Picture"), "Sprites/Rain.png");
    EXPECT_EQ(inventory.TotalQuantity(*DemoCatalog()->FindDefinition("apple")), 6);
}

TEST(InventoryDataLayer, MissingMembersTakeDefaults) {
    InventorySystem inventory;
    ASSERT_TRUE(inventory.InitializeFromJson(
        DemoCatalog(), R"({"version":1,"items":[{"id":"x","key":"lantern"},{"id":"y","key":"apple"}]})", "old save"));
    // The text has no wallet, so the balance starts at 0. The lantern's Brightness falls back to
    // its definition, and the apple's quantity to 1.
    EXPECT_EQ(inventory.Balance(), 0);
    EXPECT_EQ(inventory.FindItem("x")->GetReal("Brightness"), 1.0);
    EXPECT_EQ(inventory.FindItem("y")->Quantity(), 1);
    // With no "nextId" in the text, the system still has to find an id that no loaded item uses.
    EXPECT_NE(inventory.CreateItem("lantern")->Id(), "x");
}

TEST(InventoryDataLayer, IdCounterAtItsLimitStillSavesReadably) {
    InventorySystem inventory;
    ASSERT_TRUE(inventory.InitializeFromJson(
        DemoCatalog(), R"({"version":1,"nextId":9223372036854775807,"items":[{"id":"apple#1","key":"apple"}]})",
        "save"));
    // nextId is the largest signed 64-bit value, so this item takes the last number there is.
    ItemPtr last = inventory.CreateItem("apple");
    ItemPtr wrapped = inventory.CreateItem("apple");
    EXPECT_EQ(last->Id(), "apple#9223372036854775807");
    // The counter starts again from the bottom instead of overflowing. It tries 1, finds apple#1
    // loaded, and settles on 2.
    EXPECT_EQ(wrapped->Id(), "apple#2") << "apple#1 is taken";

    InventorySystem restored;
    // The counter saved after the wrap must itself be a number that loading accepts, or the save
    // could not be opened again.
    ASSERT_TRUE(restored.InitializeFromJson(DemoCatalog(), inventory.SerializeToJson().Value(), "next save"));
    EXPECT_EQ(restored.CountItems(), 3u);
}

// One refused text: name becomes part of the test's name, and mentions is a piece of the message
// that tells why it was refused.
struct Tampered {
    const char* name;
    std::string json;
    const char* mentions;
};

// Puts the given JSON text after a valid apple with id "a" and a valid wallet. The fault is thus
// met after good data, so a loader that applied items as it read them would be caught. The text
// goes in unchecked, so it can also be something other than an object.
std::string WithItem(const std::string& item) {
    return R"({"version":1,"wallet":{"svaran":5},"items":[{"id":"a","key":"apple"},)" + item + "]}";
}

// Nested(2) gives "[[]]".
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class RefusedInventoryData : public ::testing::TestWithParam<Tampered> {};

TEST_P(RefusedInventoryData, IsRefusedWholeAndTheStateStaysAsItWas) {
    InventorySystem inventory;
    ASSERT_TRUE(inventory.InitializeFromJson(DemoCatalog(), SavedInventory, "good save"));
    std::string before = inventory.SerializeToJson().Value();
    // Held across the failed load to show that the existing items are kept, not thrown away and
    // built again.
    ItemPtr held = inventory.FindItem("lantern#4");
    int events = 0;
    auto shutting = inventory.OnShuttingDown().Subscribe([&] { ++events; });
    auto initialised = inventory.OnInitialized().Subscribe([&] { ++events; });
    std::vector<std::string> failures;
    auto failed =
        inventory.OnInitializationFailed().Subscribe([&](const std::string& error) { failures.push_back(error); });

    // Starts after the good load, so the one entry expected below can come only from the refusal.
    LogCapture log;
    auto result = inventory.InitializeFromJson(DemoCatalog(), GetParam().json, "slot 2");
    ASSERT_FALSE(result);
    // The message names the source given by the caller, so a player's log tells which save was
    // refused.
    EXPECT_NE(result.Error().find("slot 2"), std::string::npos) << result.Error();
    EXPECT_NE(result.Error().find(GetParam().mentions), std::string::npos) << result.Error();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, result.Error());

    // Neither shutdown nor initialisation is announced, since the running inventory was not
    // touched. Only the failure event fires, with the same text as the returned error and the log.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(failures, std::vector<std::string>{result.Error()});
    EXPECT_TRUE(inventory.IsInitialized());
    EXPECT_FALSE(held->IsDiscarded());
    // The strongest check: the state serialises to exactly the same text as before.
    EXPECT_EQ(inventory.SerializeToJson().Value(), before);
}

// Each case breaks one rule. HugeStack is one above the largest signed 64-bit value.
// JustDeepEnough marks the edge of the nesting limit: 61 brackets inside the outer object, the
// items array and the item make 64 levels, so the text passes that check and is refused for its
// key instead. Each name must be unique and made of letters, digits or underscores, as it ends up
// in the test's name.
INSTANTIATE_TEST_SUITE_P(
    InventoryDataLayer, RefusedInventoryData,
    ::testing::Values(
        Tampered{"Empty", "", "malformed JSON"},
        Tampered{"Truncated", std::string(SavedInventory).substr(0, 80), "malformed JSON"},
        Tampered{"NotAnObject", "[]", "must be an object"},
        Tampered{"NoItems", R"({"version":1})", "lacks \"items\""},
        Tampered{"NoVersion", R"({"items":[]})", "lacks \"version\""},
        Tampered{"FutureVersion", R"({"version":2,"items":[]})", "unsupported \"version\""},
        Tampered{"UnknownMember", R"({"version":1,"items":[],"cheat":true})", "unknown member 'cheat'"},
        Tampered{"UnknownCurrency", R"({"version":1,"wallet":{"gold":5},"items":[]})", "unknown member 'gold'"},
        Tampered{"BalanceAsText", R"({"version":1,"wallet":{"svaran":"lots"},"items":[]})", "64-bit integer"},
        Tampered{"BalanceAsReal", R"({"version":1,"wallet":{"svaran":5.5},"items":[]})", "64-bit integer"},
        Tampered{"UnknownDefinition", WithItem(R"({"id":"b","key":"banana"})"), "\"banana\" is not a definition"},
        Tampered{"KeyNotText", WithItem(R"({"id":"b","key":7})"), "is not a definition"},
        Tampered{"WrongPropertyType", WithItem(R"({"id":"b","key":"lantern","properties":{"Charges":"2"}})"),
                 "expected integer"},
        Tampered{"RealForInteger", WithItem(R"({"id":"b","key":"lantern","properties":{"Charges":2.5}})"),
                 "expected integer"},
        Tampered{"TextForAsset", WithItem(R"({"id":"b","key":"journalEntry","properties":{"Picture":"X"}})"),
                 "expected asset"},
        Tampered{"UndeclaredProperty", WithItem(R"({"id":"b","key":"apple","properties":{"Gold":1}})"),
                 "no mutable property 'Gold'"},
        Tampered{"DuplicateId", WithItem(R"({"id":"a","key":"pear"})"), "used twice"},
        Tampered{"EmptyId", WithItem(R"({"id":"","key":"pear"})"), "non-empty text"},
        Tampered{"NegativeStack", WithItem(R"({"id":"b","key":"pear","quantity":-3})"), "negative"},
        Tampered{"HugeStack", WithItem(R"({"id":"b","key":"pear","quantity":9223372036854775808})"),
                 "64-bit integer"},
        Tampered{"CountedSingleItem", WithItem(R"({"id":"b","key":"lantern","quantity":2})"), "not stackable"},
        Tampered{"ItemNotAnObject", WithItem("3"), "must be an object"},
        // About 100 KB of brackets, where an error message would print the value.
        Tampered{"DeepVersion", R"({"version":)" + Nested(50'000) + R"(,"items":[]})", "nested deeper than 64"},
        Tampered{"DeepKey", WithItem(R"({"id":"b","key":)" + Nested(50'000) + "}"), "nested deeper than 64"},
        Tampered{"JustDeepEnough", WithItem(R"({"id":"b","key":)" + Nested(61) + "}"), "is not a definition"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InventoryDataLayer, ARefusedTextLeavesAStoppedFacilityStopped) {
    LogCapture log;
    InventorySystem inventory;
    EXPECT_FALSE(inventory.InitializeFromJson(DemoCatalog(), "{", "slot 3"));
    // A failed load must not leave a half-started inventory behind when none was running before.
    EXPECT_FALSE(inventory.IsInitialized());
}

TEST(InventoryDataLayer, FileRoundTripAndMissingFile) {
    testing_support::TempFolder folder;
    auto layer = InventoryDataLayer::FromJson(DemoCatalog(), SavedInventory, "save").Value();
    ASSERT_TRUE(layer.WriteFile(folder.File("inventory.json")));
    auto read = InventoryDataLayer::ReadFile(DemoCatalog(), folder.File("inventory.json"));
    ASSERT_TRUE(read) << read.Error();
    // Compares the text of both layers, which covers every saved value at once.
    EXPECT_EQ(read.Value().ToJson(), layer.ToJson());

    // Created after the successful read, so the count of one belongs to the missing file alone.
    LogCapture log;
    auto missing = InventoryDataLayer::ReadFile(DemoCatalog(), folder.File("absent.json"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("absent.json"), std::string::npos);
    // The failure is logged once, not by each level it passes through.
    EXPECT_EQ(ErrorCount(log), 1);
}

TEST(InventoryDataLayer, RealsReadBackExactly) {
    // Includes values that short or careless formatting would change: 1/3 needs 17 significant
    // digits, 5e-324 is the smallest positive double, and -1.797...e308 is the lowest finite one.
    // Whole values such as 123456789.0 have to come back as reals.
    for (double real : {0.1, 1.0 / 3.0, -0.0, 5e-324, 1e21, 1e300, -1.7976931348623157e308, 123456789.0}) {
        SCOPED_TRACE(real);
        InventorySystem inventory;
        inventory.InitializeEmpty(DemoCatalog());
        inventory.CreateItem("journalEntry", {{"PinX", real}});
        InventorySystem restored;
        ASSERT_TRUE(restored.InitializeFromJson(DemoCatalog(), inventory.SerializeToJson().Value(), "slot"));
        std::vector<ItemPtr> items;
        restored.ListItems(items);
        auto read = items.at(0)->GetReal("PinX");
        ASSERT_TRUE(read);
        // -0.0 == 0.0 holds, so comparing the values would not notice a lost minus sign.
        EXPECT_EQ(std::signbit(*read), std::signbit(real));
        EXPECT_EQ(*read, real);
    }
}

TEST(InventoryDataLayer, AnyTextSavesAndReadsBack) {
    // The UTF-8 bytes of U+FFFD, the character that takes the place of bytes that aren't valid
    // UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string written, readBack;
    };
    // Each invalid byte is replaced on its own, so the three bytes of the surrogate become three
    // marks, while the valid letters around a stray byte stay. The controls case gives its length
    // as 11 because it holds a NUL after the first letter, where a plain C string would end; the
    // length also takes in the literal's closing NUL.
    const Case cases[] = {
        {"multi-byte", "\xC3\xA9 \xE4\xB8\xAD \xF0\x9D\x84\x9E", "\xC3\xA9 \xE4\xB8\xAD \xF0\x9D\x84\x9E"},
        {"controls", std::string("a\0b\x01\x1f\"\\/\n\t", 11), std::string("a\0b\x01\x1f\"\\/\n\t", 11)},
        {"lone continuation", "a\x80z", "a" + replacement + "z"},
        {"overlong", "\xC0\xAF", replacement + replacement},
        {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"above U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"truncated", "\xE4\xB8", replacement + replacement},
        {"invalid lead", "\xFF", replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InventorySystem inventory;
        inventory.InitializeEmpty(DemoCatalog());
        inventory.CreateItem("journalEntry", {{"Title", c.written}});
        InventorySystem restored;
        // Bad text doesn't make the save unreadable: it is repaired on the way and loading
        // succeeds.
        ASSERT_TRUE(restored.InitializeFromJson(DemoCatalog(), inventory.SerializeToJson().Value(), "slot"));
        std::vector<ItemPtr> items;
        ASSERT_EQ(restored.ListItems(items), 1u);
        // Compares with readBack, not written, since the two differ wherever bytes were replaced.
        EXPECT_EQ(items[0]->GetText("Title"), c.readBack);
    }
}

}  // namespace
}  // namespace engine
