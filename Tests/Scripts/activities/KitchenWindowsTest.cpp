/*
 * Checks the windows where items are cooked, crafted, bought or chosen against the inventory
 * singleton they read and write. A test stocks the inventory, opens a window through its static
 * Open, waits until its list is built, selects a row through the event system and reads the count,
 * the texts and the queue. Windows fill over several frames, so OpenKitchen, OpenShop and
 * WaitForCount must come before the checks that depend on them. StationWindowTest holds the shared
 * set-up, ShopWindowTest adds the shop, and ProductCountTest checks the counting arithmetic with
 * no window at all.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/activities/KitchenMenuUI.h"
#include "Scripts/activities/PotteryUI.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemTransfer.h"
#include "Scripts/inventory/ItemUnlocks.h"
#include "Scripts/inventory/ProductCount.h"
#include "Scripts/inventory/ShopUI.h"
#include "Scripts/inventory/TransactionChoiceUI.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/story/DialogueLuaFunctions.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using Lines = std::vector<std::string>;
// The most a count can say; it also stands for goods that neither money nor items limit.
constexpr int Largest = std::numeric_limits<int>::max();

// The player, the game's catalog and database and an event system, as in the base scene.
class StationWindowTest : public player_tests::PlayerFixture {
protected:
    // The inventory is a singleton that outlives a test, so InitializeEmpty also drops what an
    // earlier one left in it. The two frames at the end let the new components start before a
    // window opens.
    StationWindowTest() {
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        inventory().InitializeEmpty(GameCatalog::Load());
        Frames(2);
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    static std::int64_t Held(const char* key) { return ItemRecords::TotalOf(inventory(), key); }
    // Looks the window up by its object's name on every call and treats one marked destroyed as
    // closed. Tests therefore call this again after closing or reopening instead of keeping a
    // pointer.
    template <class T>
    static T* Window(const char* name) {
        engine::GameObject* root = engine::GameObject::Find(name);
        return root && !root->IsDestroyed() ? root->GetComponent<T>() : nullptr;
    }
    KitchenMenuUI* Kitchen() { return Window<KitchenMenuUI>("KitchenMenuUI"); }
    KitchenMenuUI* OpenKitchen() {
        KitchenMenuUI::Open();
        for (int i = 0; i < 30 && !(Kitchen() && Kitchen()->MenuBuilt()); ++i) Frames();
        return Kitchen();
    }
    // Depth-first search by bare name at any depth, unlike Transform::Find, which the helpers
    // below give a path. A destroyed match is passed over, so a row being replaced does not hide
    // the new one.
    static engine::Transform* Below(engine::Transform& parent, const std::string& name) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            engine::Transform* child = parent.GetChild(i);
            if (child->GetGameObject().Name() == name && !child->GetGameObject().IsDestroyed()) return child;
            if (engine::Transform* found = Below(*child, name)) return found;
        }
        return nullptr;
    }
    // The active rows of a list, by their keys.
    static Lines Rows(engine::Transform& list) {
        Lines keys;
        for (int i = 0; i < list.ChildCount(); ++i) {
            engine::GameObject& row = list.GetChild(i)->GetGameObject();
            auto* widget = row.GetComponent<InventoryUIItem>();
            // Children without the widget, hidden rows and rows on their way out are left out, so
            // the result is what a player could see in the list.
            if (widget && row.ActiveSelf() && !row.IsDestroyed()) keys.push_back(widget->InventoryKey);
        }
        return keys;
    }
    void Select(engine::Component& window, const std::string& name) {
        engine::Transform* row = Below(window.GetTransform(), name);
        // A failed ASSERT leaves just this helper; the test itself runs on with the old selection.
        ASSERT_NE(row, nullptr) << name;
        engine::EventSystem::Current()->SetSelectedGameObject(&row->GetGameObject());
    }
    std::string Text(engine::Component& window, const char* path) {
        engine::Transform* found = window.GetTransform().Find(path);
        auto* text = found ? found->GetGameObject().GetComponentInChildren<engine::UIText>(true) : nullptr;
        // "(none)" tells a missing path or text from a text that is empty.
        return text ? text->Text() : "(none)";
    }
    bool ButtonOn(engine::Component& window, const char* path) {
        engine::Transform* found = window.GetTransform().Find(path);
        auto* button = found ? found->GetGameObject().GetComponent<engine::Selectable>() : nullptr;
        // A wrong path also reads as off, so the kitchen test pairs its false result with a true
        // one on the same path.
        return button && button->Interactable();
    }
    // A negative quantity means that the count has not arrived yet. Gives up after 20 rounds
    // without failing; the quantity check that follows in the test then does.
    template <class W>
    void WaitForCount(W* window) {
        for (int i = 0; i < 20 && window->ProductQuantity() < 0; ++i) Frames();
    }

    engine::DialogueManager* manager = nullptr;
};

constexpr const char* KitchenButton = "Window/Detail/Button";

TEST_F(StationWindowTest, DefaultsAreMadeByKeyAndTheMenuListsUnlockedDishesThenLockedOnes) {
    // One dish unlocked by a conversation before the first visit, as many as
    // there are defaults: counting records would make no default.
    ASSERT_EQ(ItemUnlocks::UnlockRecipe(inventory(), "tomatoSoup"), ItemUnlocks::Outcome::Created);
    ASSERT_NE(OpenKitchen(), nullptr);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
    EXPECT_TRUE(ItemUnlocks::IsUnlocked(inventory(), "masalaChai", "recipeItem"));
    engine::Transform& menu = Kitchen()->MenuContainer->GetTransform();
    EXPECT_EQ(Rows(menu), Lines({"masalaChai", "tomatoSoup"}));  // by "Order"
    Kitchen()->OnEscape();
    Frames(2);

    inventory().InitializeEmpty(GameCatalog::Load());
    ASSERT_NE(OpenKitchen(), nullptr);
    // With the unlock gone, the soup's row is listed under "unknown" instead of its key, after the
    // unlocked dish.
    EXPECT_EQ(Rows(Kitchen()->MenuContainer->GetTransform()), Lines({"masalaChai", "unknown"}));
    // The locked row chooses nothing: nothing to prepare.
    engine::Transform& list = Kitchen()->MenuContainer->GetTransform();
    engine::EventSystem::Current()->SetSelectedGameObject(&list.GetChild(list.ChildCount() - 1)->GetGameObject());
    Frames(2);
    EXPECT_EQ(Kitchen()->Selected(), nullptr);
    Kitchen()->Prepare();
    EXPECT_EQ(Kitchen()->Queue().Count(), 0u);
    // A second visit makes no second default.
    Kitchen()->OnEscape();
    Frames(2);
    ASSERT_NE(OpenKitchen(), nullptr);
    std::vector<engine::ItemPtr> records;
    // Still one record: opening looks for the default by key before it makes it.
    EXPECT_EQ(ItemRecords::List(inventory(), "recipeItem", records), 1u);
}

TEST_F(StationWindowTest, AMissingSecondUtensilIsNamedAndNothingCanBePrepared) {
    ItemUnlocks::UnlockRecipe(inventory(), "tomatoSoup");
    ItemTransfer::Give("cookPot", 1);
    ItemTransfer::Give("tomato", 4);
    ItemTransfer::Give("fireWood", 2);
    ASSERT_NE(OpenKitchen(), nullptr);
    Select(*Kitchen(), "tomatoSoup");
    WaitForCount(Kitchen());
    Frames(3);
    EXPECT_FALSE(Kitchen()->CookingEnabled());
    ASSERT_EQ(Kitchen()->Utensils().size(), 1u);
    EXPECT_EQ(Kitchen()->Utensils()[0]->GetTransform().Parent()->GetGameObject().Name(), "Tandoor1");
    EXPECT_EQ(Text(*Kitchen(), "Window/Detail/Alert/Text"), "You need a Ladle to cook this.");
    // The count comes from the ingredients alone, so it reads 2 while the button stays off.
    // Preparing therefore has to check the utensils as well, also when the key is pressed.
    EXPECT_EQ(Kitchen()->ProductQuantity(), 2);
    EXPECT_FALSE(ButtonOn(*Kitchen(), KitchenButton));
    Tap("<Keyboard>/e");
    EXPECT_EQ(Kitchen()->Queue().Count(), 0u);
    EXPECT_EQ(Held("tomato"), 4);

    // The shop sells the ladle; with it both stands are filled and the soup cooks.
    Kitchen()->OnEscape();
    ItemTransfer::Give("ladle", 1);
    ASSERT_NE(OpenKitchen(), nullptr);
    Select(*Kitchen(), "tomatoSoup");
    WaitForCount(Kitchen());
    Frames(3);
    EXPECT_TRUE(Kitchen()->CookingEnabled());
    EXPECT_EQ(Kitchen()->Utensils().size(), 2u);
    EXPECT_TRUE(ButtonOn(*Kitchen(), KitchenButton));
    EXPECT_EQ(Text(*Kitchen(), KitchenButton), "<sprite=2> Prepare (2)");
}

TEST_F(StationWindowTest, CookingTakesTheIngredientsDeliversAndClosingGivesBackWhatIsUndelivered) {
    ItemTransfer::Give("cookPot", 1);
    ItemTransfer::Give("teaLeaves", 3);
    ItemTransfer::Give("milk", 3);
    ASSERT_NE(OpenKitchen(), nullptr);
    // No row is selected by hand: the window opens with masalaChai chosen, and its count arrives
    // by itself.
    WaitForCount(Kitchen());
    Frames(3);
    ASSERT_EQ(Kitchen()->ProductQuantity(), 3);
    Kitchen()->Prepare();
    EXPECT_EQ(Held("teaLeaves"), 2);
    EXPECT_EQ(Text(*Kitchen(), "Window/Detail/Items/teaLeaves/Item/NumberFrame/Number"), "2/1");
    // One batch yields two masalaChai, so the number counts items and not batches.
    EXPECT_EQ(Text(*Kitchen(), "Window/Detail/OutputItems/masalaChai/Number"), "2");
    Seconds(5.1);
    EXPECT_EQ(Held("masalaChai"), 2);
    EXPECT_FLOAT_EQ(Kitchen()->ProgressFill(), 1);
    Kitchen()->Prepare();
    Kitchen()->Prepare();
    EXPECT_EQ(Kitchen()->Queue().Count(), 2u);
    EXPECT_EQ(Held("teaLeaves"), 0);
    Kitchen()->Prepare();  // none left
    EXPECT_EQ(Kitchen()->Queue().Count(), 2u);
    // One second is short of a finished batch, so both queued batches are undelivered at the
    // close. The one already under way is given back in full: 2 tea leaves and 2 milk return, and
    // the 2 masalaChai delivered before stay.
    Seconds(1);
    Tap("<Keyboard>/escape");
    Frames(2);
    EXPECT_EQ(Kitchen(), nullptr);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    EXPECT_EQ(Held("teaLeaves"), 2);
    EXPECT_EQ(Held("milk"), 2);
    EXPECT_EQ(Held("masalaChai"), 2);
}

// A save made mid-cook, then the game stopped with the window open: the
// next opening brings the queue back with its time and cooks it out.
TEST_F(StationWindowTest, AQueueSavedMidCookComesBackWithTheWindowAndFinishes) {
    ItemTransfer::Give("cookPot", 1);
    ItemTransfer::Give("teaLeaves", 2);
    ItemTransfer::Give("milk", 2);
    ASSERT_NE(OpenKitchen(), nullptr);
    WaitForCount(Kitchen());
    Frames(3);
    Kitchen()->Prepare();
    Kitchen()->Prepare();
    Seconds(3);
    // Two batches were queued and 3 s have run with more than 6 s left, so nothing has been
    // delivered. No frame runs between this reading and the save, so the saved number can be
    // compared exactly.
    const double remaining = Kitchen()->Queue().Remaining();
    ASSERT_GT(remaining, 6);
    const std::string saved = inventory().SerializeToJson().Value();
    engine::GameObject::Destroy(&Kitchen()->GetGameObject());  // no closing: nothing given back
    // Closing would have released the input and the blocking count; since it was skipped, both are
    // put back by hand before the next opening.
    player->DetachInput();
    player->OnBlockingUIOpened(false);
    Frames(2);
    ASSERT_TRUE(inventory().InitializeFromJson(GameCatalog::Load(), saved, "save").Ok());
    EXPECT_EQ(Held("teaLeaves") + Held("masalaChai"), 0);
    std::vector<engine::ItemPtr> records;
    // One record per queued batch; the first carries the time left for the whole queue.
    ASSERT_EQ(ItemRecords::List(inventory(), "cookingItem", records), 2u);
    EXPECT_DOUBLE_EQ(*records[0]->GetNumber("Remaining"), remaining);

    ASSERT_NE(OpenKitchen(), nullptr);
    EXPECT_EQ(Kitchen()->Queue().Count(), 2u);
    // Only the frames since the opening have counted.
    EXPECT_NEAR(Kitchen()->Queue().Remaining(), remaining, 5.0 / 60);
    EXPECT_EQ(Text(*Kitchen(), "Window/Detail/OutputItems/masalaChai/Number"), "4");
    Seconds(remaining + 0.1);
    EXPECT_EQ(Held("masalaChai"), 4);
    // Delivery removes the records, so a later opening has nothing to bring back.
    EXPECT_EQ(ItemRecords::List(inventory(), "cookingItem", records), 0u);
}

// An app pause counts only the frames that run during it.
TEST_F(StationWindowTest, APauseMovesTheCountdownByTheFramesThatRanAndNoMore) {
    ItemTransfer::Give("cookPot", 1);
    ItemTransfer::Give("teaLeaves", 1);
    ItemTransfer::Give("milk", 1);
    ASSERT_NE(OpenKitchen(), nullptr);
    WaitForCount(Kitchen());
    Frames(3);
    Kitchen()->Prepare();
    Frames(1);
    double before = Kitchen()->Queue().Remaining();
    test.engine.SetApplicationPaused(true);
    test.engine.SetApplicationPaused(false);  // 30 s away, no frames ran
    // The switch to paused and back ran no frame, so the countdown loses just this step's 0.25 s,
    // whatever the real time away.
    test.engine.Step(0.25);
    EXPECT_NEAR(Kitchen()->Queue().Remaining(), before - 0.25, 1e-6);
    before = Kitchen()->Queue().Remaining();
    test.engine.SetApplicationPaused(true);
    test.engine.StepFrames(8, 0.25);  // 30 s away, eight frames ran
    test.engine.SetApplicationPaused(false);
    EXPECT_NEAR(Kitchen()->Queue().Remaining(), before - 2, 1e-6);
}

TEST_F(StationWindowTest, AnOlderSelectionsRowsAndCountAreDropped) {
    ItemUnlocks::UnlockRecipe(inventory(), "tomatoSoup");
    ItemTransfer::Give("cookPot", 1);
    ItemTransfer::Give("ladle", 1);
    ItemTransfer::Give("tomato", 2);
    ItemTransfer::Give("fireWood", 1);
    ItemTransfer::Give("teaLeaves", 5);
    ItemTransfer::Give("milk", 5);
    ASSERT_NE(OpenKitchen(), nullptr);
    Select(*Kitchen(), "tomatoSoup");
    // Refused while the count is unknown: the single queued entry and the two untouched tomatoes
    // at the end show it.
    Kitchen()->Prepare();  // the count is not known yet
    // Selecting again at once leaves the soup's rows and count still loading; when they arrive
    // they no longer match the selection and must be dropped. The soup's stale count would be 1,
    // where masalaChai gives 5.
    Select(*Kitchen(), "masalaChai");
    WaitForCount(Kitchen());
    Frames(5);
    EXPECT_EQ(Rows(Kitchen()->InventoryContainerItems->GetTransform()).size(), 0u);  // rows carry no widget root
    engine::Transform& rows = Kitchen()->InventoryContainerItems->GetTransform();
    Lines names;
    for (int i = 0; i < rows.ChildCount(); ++i) {
        if (!rows.GetChild(i)->GetGameObject().IsDestroyed()) names.push_back(rows.GetChild(i)->GetGameObject().Name());
    }
    EXPECT_EQ(names, Lines({"teaLeaves", "milk"}));
    EXPECT_EQ(Kitchen()->ProductQuantity(), 5);
    Kitchen()->Prepare();
    ASSERT_EQ(Kitchen()->Queue().Count(), 1u);
    EXPECT_EQ(Kitchen()->Queue().Portions()[0].Output, "masalaChai");
    EXPECT_EQ(Held("tomato"), 2);
}

TEST_F(StationWindowTest, PotteryAndCraftingListTheirOwnProductsAndMakeThem) {
    ItemTransfer::Give("clay", 7);
    // Unlocks belong to a station's record kind, here "potteryItem"; clayCup is listed without one
    // being made here.
    ItemUnlocks::Unlock(inventory(), "clayPot", "potteryItem");
    PotteryUI::Open(PotteryUI::PotteryTemplate, "potteryItem", "PotteryShop");
    auto pottery = [] { return Window<PotteryUI>("PotteryUI"); };
    for (int i = 0; i < 30 && !(pottery() && pottery()->MenuBuilt()); ++i) Frames();
    ASSERT_NE(pottery(), nullptr);
    EXPECT_EQ(Rows(pottery()->MenuContainer->GetTransform()), Lines({"clayCup", "clayPot"}));
    WaitForCount(pottery());
    EXPECT_EQ(pottery()->ProductQuantity(), 3);  // clay 7 of 2 each
    // Every Prepare takes clay at once, so the count is waited for again before the next. Three
    // cups use 6 of the 7 clay.
    for (int i = 0; i < 3; ++i) {
        pottery()->Prepare();
        WaitForCount(pottery());
    }
    EXPECT_EQ(Held("clay"), 1);
    // The cap applies to the whole queue: three cups would be 90 s but are all delivered after 10.
    EXPECT_DOUBLE_EQ(pottery()->Queue().Total(), 10);  // 30 s each, 10 s at most
    EXPECT_EQ(Text(*pottery(), "Window/Detail/OutputItems/clayCup/Number"), "3");
    Seconds(10.1);
    EXPECT_EQ(Held("clayCup"), 3);
    pottery()->OnEscape();
    Frames(2);

    PotteryUI::Open(PotteryUI::CraftingTemplate, "craftingItem", "CraftingShop");
    // The same class serves both stations, so the crafting window is told apart by its root name,
    // "CraftingUI".
    auto crafting = [] { return Window<PotteryUI>("CraftingUI"); };
    for (int i = 0; i < 30 && !(crafting() && crafting()->MenuBuilt()); ++i) Frames();
    ASSERT_NE(crafting(), nullptr);
    EXPECT_EQ(Rows(crafting()->MenuContainer->GetTransform()), Lines({"woodenSpoon"}));
    EXPECT_EQ(crafting()->Station(), "craftingItem");
}

// How many of a good can be got: from 64-bit money and totals into a 32-bit count.
TEST(ProductCountTest, TheCountIsClampedNeverWrapped) {
    using Entry = ItemCountList::Entry;
    // The amount in held stands for every item key, as the lookup below ignores the key.
    struct Case {
        const char* name;
        std::int64_t balance, cost;
        std::vector<Entry> needs;
        std::int64_t held;
        int n;
    };
    // The smaller of the money limit and the item limit wins: 95 / 30 = 3 and 5 / 2 = 2, so 2. A
    // stack of 2^40 would not fit a 32-bit int and must stop at Largest, and a negative balance
    // must give 0 and not a negative count.
    const std::vector<Case> cases = {
        {"free and nothing consumed", 0, 0, {}, 0, Largest},
        {"balance 95, cost 30, 2 needed of 5 held", 95, 30, {{"tomato", 2}}, 5, 2},
        {"short of items", 1000, 1, {{"tomato", 6}}, 5, 0},
        {"short of money", 29, 30, {}, 0, 0},
        {"negative price is free", 0, -5, {}, 0, Largest},
        {"a fortune", std::numeric_limits<std::int64_t>::max(), 1, {}, 0, Largest},
        {"a huge stack", 0, 0, {{"tomato", 1}}, std::int64_t(1) << 40, Largest},
        {"a negative balance", -10, 3, {}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProductCount::Of(c.balance, c.cost, c.needs, [&](const std::string&) { return c.held; }), c.n)
            << c.name;
    }
}

// Adds the shop's lookups to the station set-up. Goods reads the open shop, so OpenShop has to
// succeed first.
class ShopWindowTest : public StationWindowTest {
protected:
    ShopUI* Shop() { return Window<ShopUI>("ShopUI"); }
    // The tag picks which catalog items are on offer; the wait ends when the shop has listed them.
    ShopUI* OpenShop(const std::string& tag) {
        ShopUI::Open(tag);
        for (int i = 0; i < 30 && !(Shop() && Shop()->Listed()); ++i) Frames();
        return Shop();
    }
    Lines Goods() { return Rows(Shop()->ItemsContainer->GetTransform()); }
};

TEST_F(ShopWindowTest, AConfirmationMovesItsCostItsItemsAndOneGood) {
    inventory().SetBalance(100);
    ItemTransfer::Give("tomato", 5);
    ItemTransfer::Give("fireWood", 1);
    ItemTransfer::Give("cookPot", 1);  // owned: a one-off good is not offered again
    ASSERT_NE(OpenShop("GeneralStore"), nullptr);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
    EXPECT_EQ(Text(*Shop(), "Window/Title"), "General store");
    EXPECT_EQ(Goods(), Lines({"wateringCan", "tomatoSeed", "woodenTable", "woodenChair", "herbPlanter", "teaLeaves",
                              "milk", "ladle"}));

    Select(*Shop(), "tomatoSeed");
    WaitForCount(Shop());
    // 100 money at 4 each; the first purchase below takes the balance to 96.
    EXPECT_EQ(Shop()->ProductQuantity(), 25);
    EXPECT_EQ(Text(*Shop(), "Window/Detail/Button"), "<sprite=2> Get (25)");
    Tap("<Keyboard>/e");
    EXPECT_EQ(inventory().Balance(), 96);
    EXPECT_EQ(Held("tomatoSeed"), 1);
    EXPECT_EQ(Text(*Shop(), "Window/Detail/OutputItems/tomatoSeed/Number"), "1");
    Tap("<Keyboard>/e");
    WaitForCount(Shop());
    EXPECT_EQ(Shop()->ProductQuantity(), 23);
    EXPECT_EQ(Text(*Shop(), "Window/Detail/OutputItems/tomatoSeed/Number"), "2");

    // Money nothing, two tomatoes and a log; a one-off, so once bought it is 0 and stays listed.
    Select(*Shop(), "herbPlanter");
    WaitForCount(Shop());
    EXPECT_EQ(Shop()->ProductQuantity(), 1);
    Shop()->OnInteract();
    EXPECT_EQ(Held("tomato"), 3);
    EXPECT_EQ(Held("fireWood"), 0);
    EXPECT_EQ(inventory().Balance(), 92);
    WaitForCount(Shop());
    EXPECT_EQ(Shop()->ProductQuantity(), 0);

    Select(*Shop(), "wateringCan");
    WaitForCount(Shop());
    EXPECT_EQ(Shop()->ProductQuantity(), 3);  // 92 / 25
    Shop()->OnInteract();
    WaitForCount(Shop());
    EXPECT_EQ(Shop()->ProductQuantity(), 0);
    // A press at count 0 buys nothing: there is one can, and 92 - 25 = 67 was paid once.
    Shop()->OnInteract();
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), 1u);
    EXPECT_EQ(inventory().Balance(), 67);
    // One-offs bought in this visit stay listed, while the pot owned before the opening was left
    // out.
    EXPECT_EQ(Goods().size(), 8u);
    Tap("<Keyboard>/escape");
    Frames(2);
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
}

TEST_F(ShopWindowTest, AConversationsLuaOpensTheShopAndTheCraftingStationAMomentLater) {
    engine::GameObject::Create("Bridge")->AddComponent<DialogueLuaFunctions>();
    Frames(2);
    ASSERT_TRUE(manager->System().Lua().Run("OpenShop(\"GeneralStore\")"));
    // Two frames are too few: the call only schedules the window, which opens within the next 0.4
    // s.
    Frames(2);
    EXPECT_EQ(Shop(), nullptr);
    Seconds(0.4);
    ASSERT_NE(Shop(), nullptr);
    Shop()->OnEscape();
    Frames(2);
    ASSERT_TRUE(manager->System().Lua().Run("OpenCrafting()"));
    Seconds(0.4);
    auto* crafting = Window<PotteryUI>("CraftingUI");
    ASSERT_NE(crafting, nullptr);
    EXPECT_EQ(crafting->Station(), "craftingItem");
}

TEST_F(ShopWindowTest, ANegativePriceIsChargedAndShownAsFree) {
    std::string text;
    std::string error;
    ASSERT_TRUE(engine::AssetLoader::Current().ReadBytes("Inventory/Catalog.json", text, error)) << error;
    nlohmann::json catalog = nlohmann::json::parse(text);
    // Added to the game's own catalog so that the shop handles it like its other goods; the tag
    // puts it in this store.
    catalog["items"].push_back({{"key", "strangeOffer"},
                                {"tags", {"GeneralStore"}},
                                {"stackable", true},
                                {"static", {{"BuyCost", -50}}},
                                {"mutable", {{"Seen", false}}}});
    auto parsed = engine::ItemCatalog::Parse(catalog.dump(), "catalog");
    ASSERT_TRUE(parsed.Ok());
    inventory().InitializeEmpty(parsed.Value());
    inventory().SetBalance(10);
    ASSERT_NE(OpenShop("GeneralStore"), nullptr);
    Select(*Shop(), "strangeOffer");
    WaitForCount(Shop());
    EXPECT_EQ(Text(*Shop(), "Window/Detail/Cost/Amount"), "<sprite=0> 0");
    EXPECT_EQ(Shop()->ProductQuantity(), Largest);
    Shop()->OnInteract();
    // Charging the raw price of -50 would have raised the balance to 60.
    EXPECT_EQ(inventory().Balance(), 10);
    EXPECT_EQ(Held("strangeOffer"), 1);
}

TEST_F(StationWindowTest, ThePopupCallsExactlyOneCallbackAndAnswersOnlyItsMessages) {
    struct Case {
        const char* key;
        Lines calls;
    };
    const std::vector<Case> cases = {
        {"<Keyboard>/escape", {"closed"}},
        {"<Keyboard>/e", {"action Plant"}},
    };
    for (const Case& c : cases) {
        Lines calls;
        TransactionChoiceUI* opened = nullptr;
        // Three callbacks: the popup once it exists, the button chosen, and the closing. A case
        // expects one of the last two, not both.
        TransactionChoiceUI::OpenToolShed([&](TransactionChoiceUI* popup) { opened = popup; },
                                          [&](SelectableButton* button) {
                                              calls.push_back("action " + (button ? button->GetGameObject().Name() : ""));
                                          },
                                          [&] { calls.push_back("closed"); });
        Frames(3);
        ASSERT_NE(opened, nullptr);
        Tap("<Keyboard>/i");  // "OnInventory" is no message of the popup
        EXPECT_TRUE(calls.empty());
        // Unlike the station windows, the popup does not count as blocking UI.
        EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
        Tap(c.key);
        EXPECT_EQ(calls, c.calls) << c.key;
        // A second press of the same key must add no call, since the choice has been made.
        Tap(c.key);
        EXPECT_EQ(calls, c.calls) << c.key;
        Frames(2);
        EXPECT_EQ(engine::GameObject::Find("ToolShedChoice"), nullptr);
        player->DetachInput();
        Frames(2);
    }
}

}  // namespace
