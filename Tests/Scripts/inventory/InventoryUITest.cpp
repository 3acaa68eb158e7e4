/*
 * Plays the inventory window through key taps and direct calls, and checks what it lists, sells,
 * refuses and leaves behind when closed. The fixture fills the inventory in a fixed order that the
 * expected grids follow. A test opens the window by key or by one of InventoryUI's static calls,
 * waits in Opened for the filled grid, then reads widgets and texts by object name. Filling and
 * closing take frames, so checks on them come after Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIText.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The player, the game's catalog and database, and an event system, as in
// the base scene.
class InventoryWindowTest : public player_tests::PlayerFixture {
protected:
    // Covers what the grid must tell apart: a stack, single things, an internal item and one held
    // but not browsed. The event system is needed because Select works through
    // EventSystem::Current().
    InventoryWindowTest() {
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        inventory().InitializeEmpty(GameCatalog::Load());
        PlayerController::AddToInventory("tomato", 7);
        PlayerController::AddToInventory("wateringCan", 1);
        PlayerController::AddToInventory("woodenChair", 1);
        PlayerController::AddToInventory("map", 1);                   // internal
        PlayerController::AddToInventory("quendorKingReference", 1);  // held, not browsed
        Frames(2);
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    // Looked up by name on every call, so null doubles as the sign that the window has closed.
    InventoryUI* Window() {
        engine::GameObject* root = engine::GameObject::Find("InventoryUI");
        return root ? root->GetComponent<InventoryUI>() : nullptr;
    }
    // Waits for the window and its filled grid.
    InventoryUI* Opened() {
        // Gives up after 30 rounds and returns whatever is there. An empty grid never ends the
        // wait early, so tabs that should be empty are checked after a fixed number of frames
        // instead.
        for (int i = 0; i < 30 && !(Window() && !Window()->Widgets().empty()); ++i) Frames();
        return Window();
    }
    Lines Keys() {
        Lines keys;
        for (InventoryUIItem* widget : Window()->Widgets()) keys.push_back(widget->InventoryKey);
        return keys;
    }
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins. The parent's own name isn't tested.
    static engine::Transform* Below(engine::Transform& parent, const std::string& name) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            engine::Transform* child = parent.GetChild(i);
            if (child->GetGameObject().Name() == name) return child;
            if (engine::Transform* found = Below(*child, name)) return found;
        }
        return nullptr;
    }
    std::string Text(const char* child) {
        engine::Transform* found = Below(Window()->GetTransform(), child);
        return found ? found->GetGameObject().GetComponent<engine::UIText>()->Text() : "(none)";
    }
    engine::Slider* Slider() { return Below(Window()->GetTransform(), "Slider")->GetGameObject().GetComponent<engine::Slider>(); }
    void Select(const std::string& key) {
        for (InventoryUIItem* widget : Window()->Widgets()) {
            if (widget->InventoryKey == key) engine::EventSystem::Current()->SetSelectedGameObject(&widget->GetGameObject());
        }
    }
    // The key must be one the catalog defines, as its definition is dereferenced.
    std::int64_t Held(const char* key) { return inventory().TotalQuantity(*inventory().Catalog()->FindDefinition(key)); }

    engine::DialogueManager* manager = nullptr;
};

TEST_F(InventoryWindowTest, TheInventoryKeyOpensABrowserThatListsOnlyWhatThePlayerBrowses) {
    testing_support::LogCapture log;
    Tap("<Keyboard>/i");
    ASSERT_NE(Opened(), nullptr);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
    EXPECT_EQ(Keys(), Lines({"tomato", "wateringCan", "woodenChair"}));
    EXPECT_EQ(Text("SvarnaNumber"), "<sprite=0> 0");
    const std::string before = inventory().SerializeToJson().Value();
    Tap("<Keyboard>/e");  // browsing: acting does nothing
    EXPECT_EQ(Window()->SelectedCategoryIndex(), 0);

    struct Step {
        float direction;
        int index;
        Lines keys;
    };
    // Each step starts from the tab the one before reached, and both ends hold instead of
    // wrapping: -1 at 0 stays 0, and a further +1 at 5 stays 5. The watering can appears under
    // "All" alone.
    const std::vector<Step> steps = {
        {-1, 0, {"tomato", "wateringCan", "woodenChair"}},  // stays on "All"
        {1, 1, {}},                                          // CategoryFood
        {1, 2, {"tomato"}},                                  // CategoryProduce
        {1, 3, {}}, {1, 4, {}}, {1, 5, {"woodenChair"}},     // ... Furniture, the last
        {1, 5, {"woodenChair"}},
    };
    for (const Step& step : steps) {
        Window()->OnTabChange(step.direction);
        Frames(3);
        EXPECT_EQ(Window()->SelectedCategoryIndex(), step.index);
        EXPECT_EQ(Keys(), step.keys) << step.index;
    }
    EXPECT_EQ(Text("CategoryName"), "Furniture");
    Tap("<Keyboard>/i");
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    // "Seen" was written on selection; nothing else changed.
    EXPECT_NE(inventory().SerializeToJson().Value(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "listing things that are no painting asks nothing of paintings";
}

// A thing that is no stack sells exactly one, whatever the slider showed
// for the sale before.
TEST_F(InventoryWindowTest, SellingByTheSliderKeepsTheWindowOpenAndAThingThatIsNoStackSellsOne) {
    PlayerController::AddToInventory("tomatoSeed", 7);
    std::vector<std::int64_t> sold;
    // The window reports the widget and the count, and the callback does the taking: after 3 of 7
    // are sold, exactly 4 are left, so the window takes none itself.
    InventoryUI::OpenForMultiItem("GeneralStore", "GeneralStore", "Sell",
                                  [&](InventoryUIItem* widget, std::int64_t count) {
                                      sold.push_back(count);
                                      PlayerController::DeductFromInventory(widget->InventoryKey, count, false);
                                  },
                                  false, {});
    ASSERT_NE(Opened(), nullptr);
    ASSERT_EQ(Keys(), Lines({"wateringCan", "woodenChair", "tomatoSeed"}));
    Select("tomatoSeed");
    // The first interact opens the sell panel, the second sells the slider's value. The slider
    // runs from 1 to the number held, here 7, and starts at 1.
    Window()->OnInteract();
    ASSERT_TRUE(Window()->SellPanelOpen());
    EXPECT_EQ(Slider()->MinValue(), 1);
    EXPECT_EQ(Slider()->MaxValue(), 7);
    EXPECT_EQ(Slider()->Value(), 1);
    EXPECT_EQ(Text("AvailableCount"), "7");
    EXPECT_EQ(Text("Earnings"), "<sprite=0> 0");  // seeds sell for nothing
    Slider()->SetValue(3);
    EXPECT_EQ(Text("UseCount"), "3");
    Window()->OnInteract();
    EXPECT_EQ(sold, std::vector<std::int64_t>({3}));
    EXPECT_FALSE(Window()->SellPanelOpen());
    EXPECT_EQ(Held("tomatoSeed"), 4);
    // No frame has passed since the sale, so the widget's number must change on the spot and not
    // by a later rebuild.
    EXPECT_EQ(Window()->SelectedItem()->Number->Text(), "4");

    Window()->OnInteract();
    Window()->OnEscape();  // closes only the panel
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->SellPanelOpen());

    Select("wateringCan");
    // With one can held the slider can't go above 1, so the 3 of the earlier sale doesn't carry
    // over.
    Window()->OnInteract();
    EXPECT_EQ(Slider()->MaxValue(), 1);
    EXPECT_EQ(Text("Earnings"), "<sprite=0> 10");
    Window()->OnInteract();
    EXPECT_EQ(sold, std::vector<std::int64_t>({3, 1}));
    EXPECT_EQ(Held("wateringCan"), 0);
    Frames(3);
    EXPECT_EQ(Keys(), Lines({"woodenChair", "tomatoSeed"}));  // rebuilt without the can
    // The sold can was the selected item, so the rebuilt grid has to select another: here its
    // first.
    EXPECT_EQ(Window()->SelectedItem()->InventoryKey, "woodenChair");
}

TEST_F(InventoryWindowTest, ClosingOnTheActionGivesInputBackFirstAndTheCloseCallbackComesLast) {
    Lines order;
    InventoryUI::OpenForAction("tomato", "Offer",
                               [&](InventoryUIItem* widget) {
                                   // The blocking count is put in the text while the callback
                                   // runs; 0 means the window had already given input back. Read
                                   // after the tap, it could not show the order.
                                   order.push_back("action " + widget->InventoryKey + " blocking " +
                                                   std::to_string(player->BlockingUiOpenedCount()));
                               },
                               true, [&] { order.push_back("closed"); });
    ASSERT_NE(Opened(), nullptr);
    EXPECT_EQ(Keys(), Lines({"tomato"}));
    EXPECT_EQ(Text("CategoryName"), "Tomato");
    Tap("<Keyboard>/e");
    EXPECT_EQ(order, Lines({"action tomato blocking 0", "closed"}));
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(InventoryWindowTest, AnItemWithoutTheAskedTagIsRefusedAndTheWindowStays) {
    int acted = 0;
    // The first argument fills the grid with produce, the second is the tag an item needs for the
    // action. The tomato is listed but is no furniture, so interacting raises the alert and the
    // callback isn't run.
    InventoryUI::OpenForAction("CategoryProduce", "Furniture", "Place", [&](InventoryUIItem*) { ++acted; }, true, {});
    ASSERT_NE(Opened(), nullptr);
    Window()->OnInteract();
    EXPECT_EQ(acted, 0);
    EXPECT_NE(Window(), nullptr);
    const auto& alerts = manager->System().HeadlessAlerts().Shown();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), "That can't be used here.");
}

TEST_F(InventoryWindowTest, AGridFillOvertakenByANewerOneIsDropped) {
    InventoryUI::Open();
    ASSERT_NE(Opened(), nullptr);
    Window()->PopulateCategoryItems();
    // No frame runs between the calls, so the second overtakes the first while it is unfinished.
    // If both filled the grid, the three keys would appear twice.
    Window()->PopulateCategoryItems();
    Frames(5);
    EXPECT_EQ(Keys(), Lines({"tomato", "wateringCan", "woodenChair"}));
}

}  // namespace
