/*
 * Checks the readers that turn item keys and item definitions into texts, numbers and lists. The
 * first test reads texts before a dialogue manager exists, then switches the manager's language
 * and expects the same calls to follow it. The second parses a small inline catalog whose items
 * are well typed, mistyped or bare, and compares what each reader returns and logs.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/ItemCatalog.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Tests/Support/TestEngine.h"

using engine::LogLevel;

namespace {

TEST(ItemTextsTest, ReadersFollowTheConversationLanguage) {
    testing_support::TestEngine test;
    EXPECT_EQ(ItemTexts::CurrentLanguage(), "en");
    EXPECT_EQ(ItemTexts::Name("tomato"), "Tomato");

    // Created only after the first two checks, which therefore show that English is used while
    // there is no manager to ask.
    auto* manager = engine::GameObject::Create("DialogueManager")->AddComponent<engine::DialogueManager>();
    ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
    ASSERT_TRUE(manager->System().Localization().SetLanguage("de"));
    EXPECT_EQ(ItemTexts::Name("tomato"), "Tomate");
    EXPECT_EQ(ItemTexts::Info("tomato"), "Tomate, Reif und rot, frisch vom Feld.");
    EXPECT_EQ(ItemTexts::ShopTitle("PotteryShop"), "Töpferei");
    ASSERT_TRUE(manager->System().Localization().SetLanguage("zh-Hans"));
    EXPECT_EQ(ItemTexts::Name("fireWood"), "柴火");

    // A key without a text still shows as something the player can report.
    EXPECT_EQ(ItemTexts::Name("noSuchItem"), "noSuchItem");
    EXPECT_EQ(ItemTexts::Description("noSuchItem"), "");
}

TEST(ItemStaticsTest, MissingOrMistypedPropertiesReadEmpty) {
    testing_support::LogCapture log;
    // The item good has a Ref2 without a Ref1, and the gap must not hide the reference. In bad,
    // every property is present with the wrong type or an unreadable form.
    auto catalog = engine::ItemCatalog::Parse(R"({
        "tags": [], "currency": {"key": "svaran"},
        "items": [
          {"key": "good", "static": {"SellCost": 4, "Order": 2.5, "RequiredToBuy": "good:1",
                                     "TemplateAddress": {"asset": "T/Good.template"}, "Ref2": "ref"}},
          {"key": "bad", "static": {"SellCost": "4", "Order": "first", "RequiredToBuy": "good",
                                    "TemplateAddress": "T/Bad.template", "SpriteAddress": 3}},
          {"key": "bare"}
        ]})", "inline");
    ASSERT_TRUE(catalog.Ok()) << catalog.Error();
    const auto& good = *catalog.Value()->FindDefinition("good");
    const auto& bad = *catalog.Value()->FindDefinition("bad");
    const auto& bare = *catalog.Value()->FindDefinition("bare");

    EXPECT_EQ(ItemStatics::SellCost(good), 4);
    EXPECT_EQ(ItemStatics::Order(good), 2.5);
    EXPECT_EQ(ItemStatics::TemplateAddress(good), "T/Good.template");
    EXPECT_EQ(ItemStatics::PaintingReferences(good), std::vector<std::string>{"ref"});
    EXPECT_EQ(ItemStatics::RequiredToBuy(good)->size(), 1u);

    // Clearing here limits the count below to the five reads of bad, each of which logs one error.
    // SellCost is the text "4" rather than a number, so it reads as 0 and is not converted.
    log.Clear();
    EXPECT_EQ(ItemStatics::SellCost(bad), 0);
    EXPECT_EQ(ItemStatics::Order(bad), 0);
    EXPECT_EQ(ItemStatics::TemplateAddress(bad), "");
    EXPECT_EQ(ItemStatics::SpriteAddress(bad), "");
    EXPECT_EQ(ItemStatics::RequiredToBuy(bad), std::nullopt) << "an unreadable price is no price at all";
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SellCost of bad"));

    log.Clear();
    EXPECT_EQ(ItemStatics::SellCost(bare), 0);
    EXPECT_TRUE(ItemStatics::IsFree(bare));
    // A missing price is an empty list, which means free, while the unreadable price of bad is
    // nullopt. Callers can so tell a free item from a broken one, and absence logs nothing.
    EXPECT_EQ(ItemStatics::RequiredToBuy(bare), std::vector<ItemCountList::Entry>{});
    EXPECT_TRUE(ItemStatics::IsShownInGrid(bare));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
