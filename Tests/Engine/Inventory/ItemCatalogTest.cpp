/*
 * Checks how catalog JSON becomes definitions, tags, a currency and typed properties, and that bad
 * input gives an error instead of a catalog. The first tests read the shared demo catalog, so
 * their expected keys and values must change together with its JSON file. The later ones parse
 * small inline documents, including a table of broken ones. Failures are checked twice, in the
 * returned error text and in the number of logged errors.
 */
#include <gtest/gtest.h>

#include "Engine/Inventory/ItemCatalog.h"
#include "Tests/Engine/Inventory/InventoryTestSupport.h"

namespace engine {
namespace {

using testing::DemoCatalog;
using testing::ErrorCount;
using testing::LogCapture;

// Keeps the order of the input, so comparing the result checks the order as well as the contents.
std::vector<std::string> Keys(const std::vector<const ItemDefinition*>& definitions) {
    std::vector<std::string> keys;
    for (const ItemDefinition* definition : definitions) {
        keys.push_back(definition->Key());
    }
    return keys;
}

TEST(ItemCatalog, DemoCatalogKeepsCatalogOrderAndListsByTag) {
    auto catalog = DemoCatalog();
    EXPECT_EQ(Keys(catalog->Definitions()), (std::vector<std::string>{"apple", "lantern", "pear", "journalEntry"}));

    // Filled beforehand with a lantern, which is no fruit, to show that a listing replaces what
    // the caller's list held.
    std::vector<const ItemDefinition*> listed{catalog->FindDefinition("lantern")};
    EXPECT_EQ(catalog->ListDefinitions(*catalog->FindTag("Fruit"), listed), 2u);
    EXPECT_EQ(Keys(listed), (std::vector<std::string>{"apple", "pear"}));
    // A tag given as text may be unknown; that counts as no matches and still clears the two
    // fruits.
    EXPECT_EQ(catalog->ListDefinitions("NoSuchTag", listed), 0u);
    EXPECT_TRUE(listed.empty());

    const ItemDefinition* journal = catalog->FindDefinition("journalEntry");
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->HasTag(*catalog->FindTag("Record")));
    EXPECT_TRUE(journal->HasTag("Hidden"));
    EXPECT_FALSE(journal->HasTag("Fruit"));
    EXPECT_FALSE(journal->IsStackable());
    EXPECT_TRUE(catalog->FindDefinition("apple")->IsStackable());
}

TEST(ItemCatalog, UnknownKeysFindNothing) {
    auto catalog = DemoCatalog();
    EXPECT_EQ(catalog->FindDefinition("banana"), nullptr);
    EXPECT_EQ(catalog->FindTag("Vegetable"), nullptr);
    EXPECT_EQ(catalog->FindCurrency("gold"), nullptr);
    // This key belongs to the currency. Items and currencies are looked up separately, even though
    // they may not share a key, as the KeyOfTheCurrency row below shows.
    EXPECT_EQ(catalog->FindDefinition("svaran"), nullptr);
    ASSERT_NE(catalog->FindCurrency("svaran"), nullptr);
    EXPECT_EQ(catalog->Currency().StaticProperties().Text("SpriteAddress"), "Sprites/Coin.png");
}

TEST(ItemCatalog, StaticPropertiesKeepTheirKinds) {
    // The reference outlives the temporary pointer because DemoCatalog keeps the catalog in a
    // static.
    const ItemDefinition& lantern = *DemoCatalog()->FindDefinition("lantern");
    const PropertyMap& statics = lantern.StaticProperties();
    EXPECT_EQ(statics.Integer("SellCost"), 30);
    EXPECT_EQ(statics.Bool("Fragile"), true);
    EXPECT_EQ(statics.AssetAddress("Model"), "Templates/Lantern.template");
    EXPECT_EQ(statics.Text("Model"), std::nullopt) << "an asset reference is not plain text";
    EXPECT_EQ(DemoCatalog()->FindDefinition("apple")->StaticProperties().Real("Weight"), 0.25);
    EXPECT_EQ(lantern.FindStaticProperty("Missing"), nullptr);

    const PropertyMap& defaults = lantern.MutableDefaults();
    // The decimal point decides the kind, so writing 1 in place of 1.0 in the JSON would change
    // the property to an integer.
    EXPECT_TRUE(defaults.Find("Brightness")->Is(PropertyType::Real)) << "1.0 in the catalog is a real";
    EXPECT_TRUE(defaults.Find("Charges")->Is(PropertyType::Integer));
}

TEST(ItemCatalog, TypedValueFormsAreAccepted) {
    // An object with one member states the kind outright: {"real": 2} gives 2.0, where a bare 2
    // would be an integer. E holds the largest value a 64-bit signed integer can take.
    auto parsed = ItemCatalog::Parse(R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {
        "A": {"real": 2}, "B": {"integer": -7}, "C": {"text": "hi"}, "D": {"bool": false},
        "E": 9223372036854775807}}]})",
                                     "typed.json");
    ASSERT_TRUE(parsed) << parsed.Error();
    const PropertyMap& statics = parsed.Value()->FindDefinition("x")->StaticProperties();
    EXPECT_EQ(statics.Real("A"), 2.0);
    EXPECT_EQ(statics.Integer("B"), -7);
    EXPECT_EQ(statics.Text("C"), "hi");
    EXPECT_EQ(statics.Bool("D"), false);
    EXPECT_EQ(statics.Integer("E"), INT64_MAX);
}

struct BadCatalog {
    const char* name;
    const char* json;
    // A fragment the error text must contain, so rewording a message in the parser means changing
    // its row here.
    const char* mentions;
};

class RefusedCatalog : public ::testing::TestWithParam<BadCatalog> {};

TEST_P(RefusedCatalog, IsRefusedWithItsSourceAndReason) {
    LogCapture log;
    // The second argument only labels the source in messages; the JSON itself comes from the row.
    auto parsed = ItemCatalog::Parse(GetParam().json, "Content/Broken.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.Error().find("Content/Broken.json"), std::string::npos) << parsed.Error();
    EXPECT_NE(parsed.Error().find(GetParam().mentions), std::string::npos) << parsed.Error();
    // One bad catalog logs exactly one error, so a failure must not be reported again on its way
    // out.
    EXPECT_EQ(ErrorCount(log), 1);
}

// Each row is meant to break a single rule, so most carry a valid currency to get past that check.
// The numeric rows sit just outside the limits: 9223372036854775808 is INT64_MAX plus one, and
// 1e999 is beyond the range of a double. The lambda at the end makes the row's name part of the
// test name, so a new row needs a unique name made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ItemCatalog, RefusedCatalog,
    ::testing::Values(
        BadCatalog{"Malformed", R"({"currency": {"key": "c"}, )", "malformed JSON"},
        BadCatalog{"NotAnObject", R"([1, 2])", "must be an object"},
        BadCatalog{"NoCurrency", R"({"items": []})", "no \"currency\""},
        BadCatalog{"UndeclaredTag", R"({"currency": {"key": "c"}, "items": [{"key": "x", "tags": ["T"]}]})",
                   "tag \"T\" is not declared"},
        BadCatalog{"DuplicateKey", R"({"currency": {"key": "c"}, "items": [{"key": "x"}, {"key": "x"}]})",
                   "defined twice"},
        BadCatalog{"KeyOfTheCurrency", R"({"currency": {"key": "c"}, "items": [{"key": "c"}]})", "defined twice"},
        BadCatalog{"DuplicateTag", R"({"tags": ["T", "T"], "currency": {"key": "c"}})", "declared twice"},
        BadCatalog{"MisspeltMember", R"({"currency": {"key": "c"}, "items": [{"key": "x", "stackabel": true}]})",
                   "unknown member 'stackabel'"},
        BadCatalog{"EmptyKey", R"({"currency": {"key": "c"}, "items": [{"key": ""}]})", "non-empty text"},
        BadCatalog{"ArrayValue", R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {"P": [1]}}]})",
                   "property 'P'"},
        BadCatalog{"NullValue", R"({"currency": {"key": "c"}, "items": [{"key": "x", "mutable": {"P": null}}]})",
                   "cannot be null"},
        BadCatalog{"IntegerTooBig",
                   R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {"P": 9223372036854775808}}]})",
                   "does not fit"},
        BadCatalog{"RealOverflow", R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {"P": 1e999}}]})",
                   "overflow"},
        BadCatalog{"AssetNotText",
                   R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {"P": {"asset": 3}}}]})",
                   "must be text"},
        BadCatalog{"TypedKindMismatch",
                   R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {"P": {"integer": 1.5}}}]})",
                   "expected integer"},
        BadCatalog{"UnknownKind",
                   R"({"currency": {"key": "c"}, "items": [{"key": "x", "static": {"P": {"colour": 1}}}]})",
                   "unknown value kind"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemCatalog, MissingFileIsAnErrorNotACrash) {
    LogCapture log;
    auto loaded = ItemCatalog::LoadFile("/nonexistent/Catalog.json");
    EXPECT_FALSE(loaded);
    // The path has to appear in the message, as the source label does for parse errors.
    EXPECT_NE(loaded.Error().find("/nonexistent/Catalog.json"), std::string::npos);
    EXPECT_EQ(ErrorCount(log), 1);
}

}  // namespace
}  // namespace engine
