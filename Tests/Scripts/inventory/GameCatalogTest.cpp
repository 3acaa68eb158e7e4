/*
 * Loads the game's catalog and checks it against the names, types and texts that the code relies
 * on. The tests go from single keys and tags, through the properties that records declare, to the
 * static data of each definition and its texts in every language. Each test loads the catalog anew
 * through the fixture and first asserts that it is there, because the later lines dereference it.
 * Most failures carry the key concerned, so one run can list many gaps in the content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Dialogue/DialogueLanguages.h"
#include "Engine/Dialogue/TextTable.h"
#include "Engine/Inventory/ItemCatalog.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Tests/Support/TestEngine.h"

using engine::PropertyType;

namespace {

// Every name the game's code uses must be in the game's catalog: a missing
// key reads as "nothing held" and fails quietly in play.
class GameCatalogTest : public ::testing::Test {
protected:
    GameCatalogTest() : catalog(GameCatalog::Load()) {}

    // Members are built in the order they are declared, whatever the constructor lists, so the
    // engine is up before the catalog loads and outlives it. Swapping these two lines would change
    // that.
    testing_support::TestEngine test;
    engine::ItemCatalog::Pointer catalog;
};

TEST_F(GameCatalogTest, HoldsEveryKeyAndTagTheGameNames) {
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->Currency().Key(), Constants::ItemContent::Currency);
    // The currency is reached through its own accessor, so its picture is checked here on its own.
    EXPECT_FALSE(ItemStatics::SpriteAddress(catalog->Currency()).empty());
    using Keys = Constants::ItemKeys;
    for (const char* key : {Keys::CookPot, Keys::Map, Keys::CoracleBoat, Keys::WateringCan, Keys::QuendorKingReference,
                            Keys::TomatoSeed, Keys::Tomato, Keys::FireWood, Keys::Main}) {
        EXPECT_NE(catalog->FindDefinition(key), nullptr) << key;
    }
    EXPECT_EQ(catalog->FindDefinition(Keys::Unknown), nullptr) << "the placeholder key must stay out of the catalog";
    using Tags = Constants::ItemTags;
    for (const char* tag : {Tags::Internal, Tags::GeneralItem, Tags::Recipe, Tags::CategoryFood, Tags::Furniture,
                            Tags::CategorySeed, Tags::CategoryProduce, Tags::WateringCan, Tags::Painting,
                            Tags::FinishedPainting, Tags::PotteryShop, Tags::CraftingShop}) {
        // A tag has to be declared and also be carried by at least one definition: a declared tag
        // that nothing carries would give empty lists in play. ASSERT ends the test at the first
        // undeclared tag.
        ASSERT_NE(catalog->FindTag(tag), nullptr) << tag;
        std::vector<const engine::ItemDefinition*> carriers;
        EXPECT_GT(catalog->ListDefinitions(tag, carriers), 0u) << "no definition carries " << tag;
    }
    // These keys must count as internal. That mark also excuses a definition from the picture
    // check in the static properties test.
    for (const char* key : {"recipeItem", "potteryItem", "craftingItem", "map", "cookPot", "coracleBoat"}) {
        EXPECT_TRUE(ItemStatics::IsInternal(*catalog->FindDefinition(key))) << key;
    }
}

TEST_F(GameCatalogTest, RecordKindsDeclareTheirPropertiesWithEmptyDefaults) {
    ASSERT_NE(catalog, nullptr);
    struct Kind {
        const char* key;
        std::vector<std::pair<const char*, PropertyType>> properties;
    };
    // A new property that code stores on a record belongs in this table as well as in the catalog.
    // The types are exact: a location declared as Integer fails here, even if its default is a
    // whole number.
    const Kind kinds[] = {
        {"recipeItem", {{"FoodKey", PropertyType::Text}, {"Default", PropertyType::Bool}}},
        {"potteryItem", {{"ItemKey", PropertyType::Text}, {"Default", PropertyType::Bool}}},
        {"craftingItem", {{"ItemKey", PropertyType::Text}, {"Default", PropertyType::Bool}}},
        {"furnitureItem", {{"ItemKey", PropertyType::Text}, {"LocationX", PropertyType::Real}, {"LocationZ", PropertyType::Real}}},
        {"farmPatch", {{"State", PropertyType::Text}, {"Age", PropertyType::Integer}, {"PlantKey", PropertyType::Text},
                       {"FarmName", PropertyType::Text}, {"LastWateredAge", PropertyType::Integer},
                       {"LocationX", PropertyType::Real}, {"LocationZ", PropertyType::Real},
                       {"PlantingDayNumber", PropertyType::Integer}}},
        {"forageItem", {{"LocationId", PropertyType::Text}, {"State", PropertyType::Text}, {"Age", PropertyType::Integer}}},
        {"finishedPainting", {{"PaintingKey", PropertyType::Text}}},
        {"framedPainting", {{"PaintingKey", PropertyType::Text}, {"LocationX", PropertyType::Real}, {"LocationZ", PropertyType::Real}}},
    };
    for (const auto& kind : kinds) {
        const engine::ItemDefinition* definition = catalog->FindDefinition(kind.key);
        ASSERT_NE(definition, nullptr) << kind.key;
        EXPECT_FALSE(definition->IsStackable()) << kind.key << ": many records of one kind coexist";
        for (const auto& [name, type] : kind.properties) {
            // A null here means that the property is not declared at all. It is asserted because
            // the next two checks read through the pointer.
            const engine::PropertyValue* value = definition->MutableDefaults().Find(name);
            ASSERT_NE(value, nullptr) << kind.key << "." << name;
            EXPECT_EQ(value->Type(), type) << kind.key << "." << name;
            // The default has to equal the type's own default, so a fresh record starts out blank
            // and does not carry a value left in the content.
            EXPECT_EQ(*value, engine::PropertyValue::DefaultOf(type)) << kind.key << "." << name;
        }
    }
    EXPECT_TRUE(catalog->FindDefinition("finishedPainting")->HasTag(Constants::ItemTags::FinishedPainting));
    EXPECT_TRUE(catalog->FindDefinition("recipeItem")->HasTag(Constants::ItemTags::Recipe));
}

TEST_F(GameCatalogTest, StaticPropertiesReadAndNameRealKeys) {
    ASSERT_NE(catalog, nullptr);
    auto known = [&](const std::string& key) { return catalog->FindDefinition(key) != nullptr; };
    // Walks through all definitions and applies the rules that fit each one's tags. A definition
    // may carry several tags and then has to satisfy the rules of all of them.
    for (const engine::ItemDefinition* definition : catalog->Definitions()) {
        const std::string& key = definition->Key();
        auto required = ItemStatics::RequiredToBuy(*definition);
        // No value and an empty list are different things: an item that requires nothing has an
        // empty list and passes, while a missing value ends the test before it is dereferenced.
        ASSERT_TRUE(required.has_value()) << key;
        for (const auto& entry : *required) {
            EXPECT_TRUE(known(entry.Key)) << key << " requires unknown " << entry.Key;
            EXPECT_GT(entry.Quantity, 0) << key;
        }
        if (!ItemStatics::IsInternal(*definition)) {
            EXPECT_FALSE(ItemStatics::SpriteAddress(*definition).empty()) << key;
        }
        if (definition->HasTag(Constants::ItemTags::CategorySeed)) {
            // The produce has to be a key of this same catalog. The times below must be above
            // zero, so a seed that cannot grow does not get into the game's content.
            EXPECT_TRUE(known(ItemStatics::ProduceKey(*definition))) << key;
            EXPECT_FALSE(ItemStatics::PlantAddress(*definition).empty()) << key;
            EXPECT_GT(ItemStatics::TimeToHarvest(*definition), 0) << key;
            EXPECT_GT(ItemStatics::WateringFrequency(*definition), 0) << key;
        }
        if (definition->HasTag(Constants::ItemTags::Furniture)) {
            EXPECT_FALSE(ItemStatics::TemplateAddress(*definition).empty()) << key;
        }
        if (definition->HasTag(Constants::ItemTags::CategoryFood)) {
            EXPECT_FALSE(ItemStatics::RecipeAddress(*definition).empty()) << key;
        }
        if (definition->HasTag(Constants::ItemTags::PotteryShop) || definition->HasTag(Constants::ItemTags::CraftingShop)) {
            EXPECT_GT(ItemStatics::PreparationTime(*definition), 0) << key;
            // Something made in a shop must cost at least one ingredient; the loop above has
            // already checked that each one exists and has a positive quantity.
            EXPECT_FALSE(required->empty()) << key;
        }
        if (definition->HasTag(Constants::ItemTags::WateringCan)) {
            // The number of uses belongs to the definition, while the uses so far are a property
            // of the item and have to start at 0.
            EXPECT_GT(ItemStatics::TotalUses(*definition), 0) << key;
            EXPECT_EQ(definition->MutableDefaults().Integer("TimesUsed"), 0) << key;
        }
        if (ItemStatics::IsPainting(*definition)) {
            EXPECT_EQ(definition->MutableDefaults().Bool("Completed"), false) << key;
            EXPECT_FALSE(ItemStatics::WindowAddress(*definition).empty()) << key;
            for (const auto& reference : ItemStatics::PaintingReferences(*definition)) {
                // The link is checked in both directions: the painting names its references, and
                // each reference names the painting. The first check is an ASSERT because the next
                // line dereferences the definition it found.
                ASSERT_TRUE(known(reference)) << key << " names unknown reference " << reference;
                EXPECT_EQ(ItemStatics::PaintingKey(*catalog->FindDefinition(reference)), key);
            }
            EXPECT_FALSE(ItemStatics::PaintingReferences(*definition).empty()) << key;
        }
    }
    // One item is compared in full, to show that keys and quantities are read as written. The
    // comparison is of vectors, so the order of the entries counts too.
    EXPECT_EQ(ItemStatics::RequiredToBuy(*catalog->FindDefinition("herbPlanter")),
              (std::vector<ItemCountList::Entry>{{"tomato", 2}, {"fireWood", 1}}));
    // Needing ingredients does not stop an item from being free: this one requires 2 tomatoes and
    // 1 fireWood and still counts as free.
    EXPECT_TRUE(ItemStatics::IsFree(*catalog->FindDefinition("herbPlanter")));
    EXPECT_EQ(catalog->FindDefinition("coracleBoat")->MutableDefaults().Text("DockedAt"), std::string())
        << "the boat lies nowhere until it is set to its default dock";
}

TEST_F(GameCatalogTest, EveryItemAndShopTagHasTextsInTheEightLanguages) {
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(ItemTexts::Table(), nullptr);
    // The table falls back to English, so look at the file itself for gaps.
    std::ifstream file(testing_support::ContentRoot() + "/" + Constants::ItemContent::TextTableAddress);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of
    // throwing. That value is not an object, so the next line stops the test.
    auto texts = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(texts.is_object());
    // If "fields" were missing, this would give a null value, for which contains() is false, so
    // each wanted text would be reported as missing.
    const auto& fields = texts["fields"];

    using Kinds = Constants::ItemRecordKinds;
    // Record kinds are definitions in the catalog too, but they are left out of the list below and
    // need no texts. A new kind has to be added here, or its texts will be demanded.
    const std::vector<std::string> records = {Kinds::Recipe, Kinds::Pottery, Kinds::Crafting, Kinds::Furniture,
                                              Kinds::FarmPatch, Kinds::Forage, Kinds::FinishedPainting,
                                              Kinds::FramedPainting};
    // These two are put in by hand. The placeholder key has to stay out of the catalog, so the
    // loop below would not reach it, yet it still needs a text to show.
    std::vector<std::string> keys = {catalog->Currency().Key(), Constants::ItemKeys::Unknown};
    for (const engine::ItemDefinition* definition : catalog->Definitions()) {
        if (std::find(records.begin(), records.end(), definition->Key()) == records.end()) {
            keys.push_back(definition->Key());
        }
    }
    std::vector<std::string> wanted;
    for (const auto& key : keys) {
        wanted.push_back(key);
        // Each key asks for two fields, its name and its description. The shop tags further down
        // ask for a name alone.
        wanted.push_back(key + Constants::ItemContent::DescriptionSuffix);
    }
    for (const char* shop : {"GeneralStore", Constants::ItemTags::PotteryShop, Constants::ItemTags::CraftingShop}) {
        wanted.push_back(shop);
    }
    for (const auto& field : wanted) {
        for (const std::string& code : engine::DialogueLanguages::Codes()) {
            // Both contains() checks have to come before the lookup: on a const json object,
            // operator[] with a missing key is undefined and does not insert or throw. A null
            // pointer then stands for a gap in either the field or the language.
            const auto* text = fields.contains(field) && fields[field].contains(code) ? &fields[field][code] : nullptr;
            EXPECT_TRUE(text && text->is_string() && !text->get<std::string>().empty()) << field << " in " << code;
        }
    }
}

}  // namespace
