/*
 * Drives the inventory notifier with a real inventory in a stepped engine and checks which notices
 * reach the screen, with what number and in what order. The fixture loads the database and
 * catalog, puts the notifier on a HUD object and counts its change events in raised. Tests change
 * the inventory, then call Wait, which steps frames and lets Record add newly appeared notices to
 * shown. Internal items are also checked through NotificationUI's static queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/inventory/ItemUnlocks.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

namespace {

using Shown = std::vector<std::string>;

// The HUD with the notifier over the game's catalog, the saved game applied.
class NotifierTest : public ::testing::Test {
protected:
    // The queue and the save flag are static and outlive a test, so the destructor resets both.
    // The load is checked with EXPECT because a fatal ASSERT returns from its function and can't
    // be used in a constructor.
    NotifierTest() {
        SceneController::SaveDataInitialized = true;
        NotificationUI::ClearQueue();
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        EXPECT_TRUE(managerObject->AddComponent<engine::DialogueManager>()->LoadDatabase("Dialogue/Database.json"));
        inventory().InitializeEmpty(GameCatalog::Load());
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        hud->SetTag("UI/HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>();
        notifier = hud->AddComponent<InventoryNotificationUI>();
        changes = notifier->OnInventoryChange.Subscribe([this] { ++raised; });
        test.engine.StepFrames(2);
    }
    ~NotifierTest() override {
        SceneController::SaveDataInitialized = false;
        NotificationUI::ClearQueue();
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    // Records after every step, so a notice is caught when it first appears. A step counts as 1/60
    // s: Wait(0.5) runs about 30 of them.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            test.engine.Step();
            Record();
        }
    }
    // Each notice once, as "<title> <number>", when it has appeared.
    void Record() {
        engine::GameObject* notice = notifier->ShownNotice();
        // The same object stays up for many frames, so its pointer is compared with the last one
        // recorded. last survives both shown.clear() and the gap between notices.
        if (!notice || notice == last) return;
        last = notice;
        auto text = [notice](const char* child) {
            return notice->GetTransform().Find(child)->GetGameObject().GetComponent<engine::UIText>()->Text();
        };
        shown.push_back(text("Title") + " " + text("Number"));
    }

    testing_support::TestEngine test;
    InventoryNotificationUI* notifier = nullptr;
    engine::Subscription changes;
    int raised = 0;
    Shown shown;
    engine::GameObject* last = nullptr;
};

TEST_F(NotifierTest, ChangesWithinAFlushMakeOneNoticePerKeyInTheOrderFirstChanged) {
    struct Case {
        const char* name;
        std::function<void()> changes;
        Shown expected;
    };
    // The cases share one inventory and run in order: the last one takes from the tomatoes of the
    // first. The tomato's 5 and 2 add up to +7, while two chairs made together still read +1.
    const std::vector<Case> cases = {
        // Made as a stack of 1, then raised to 5: +5, then +2 more.
        {"stack", [] { PlayerController::AddToInventory("tomato", 5); PlayerController::AddToInventory("tomato", 2); },
         {"Tomato +7"}},
        {"new stack of 4", [] { PlayerController::AddToInventory("clay", 4); }, {"Clay +4"}},
        {"two single items", [] { inventory().CreateItem("woodenChair"); inventory().CreateItem("woodenChair"); },
         {"Wooden chair +1"}},
        {"a purchase", [] {
             inventory().SetBalance(inventory().Balance() - 30);
             PlayerController::AddToInventory("fireWood", 1);
         }, {"Svaran -30", "Firewood +1"}},
        {"taking from a stack", [] { PlayerController::DeductFromInventory("tomato", 2, false); }, {}},
    };
    ASSERT_TRUE(inventory().SetBalance(100).Ok());
    test.engine.StepFrames(120);  // the notice of setting up the wallet
    for (const Case& c : cases) {
        shown.clear();
        c.changes();
        // Long enough for two notices one after the other, as the purchase needs, and for a
        // surplus one to show up where fewer are expected.
        Wait(2 * InventoryNotificationUI::NoticeSeconds + 0.5);
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST_F(NotifierTest, TheChangeEventComesForItemsGainedOrGoneNeverForMoneyOrAShrinkingStack) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int raised;
    };
    // One stack runs through the cases: created with 1, grown to 4, shrunk to 3, then asked for
    // 10, which removes it and raises the event once.
    const std::vector<Case> cases = {
        {"new stack", [] { inventory().CreateItem("tomato"); }, 1},
        {"stack grows", [] { PlayerController::AddToInventory("tomato", 3); }, 1},
        {"stack shrinks", [] { PlayerController::DeductFromInventory("tomato", 1, false); }, 0},
        {"money", [] { inventory().SetBalance(50); }, 0},
        {"deleted", [] { PlayerController::DeductFromInventory("tomato", 10, false); }, 1},
        {"internal record", [] { ItemUnlocks::UnlockRecipe(inventory(), "tomatoSoup"); }, 1},
    };
    for (const Case& c : cases) {
        raised = 0;
        c.change();
        // No frame has been stepped since the change, so the event must come at once and not with
        // the delayed notice.
        EXPECT_EQ(raised, c.raised) << c.name;
    }
}

// A resume while a notice is on screen leaves that notice alone and merges
// only what waits behind it; each later notice gets its own full showing.
TEST_F(NotifierTest, AResumeWhileANoticeIsShownMergesOnlyWhatWaitsBehindIt) {
    PlayerController::AddToInventory("tomato", 1);
    Wait(0.5);
    ASSERT_EQ(shown, Shown({"Tomato +1"}));
    engine::GameObject* first = notifier->ShownNotice();
    notifier->SetPaused(true);
    PlayerController::AddToInventory("tomato", 2);
    // The waits keep the changes apart in time, so they can't be summed as one burst. Resuming
    // joins the 2 and the 1 into +3, which takes the place of the earlier one, ahead of the money.
    Wait(0.4);
    inventory().SetBalance(inventory().Balance() + 5);
    Wait(0.4);
    PlayerController::AddToInventory("tomato", 1);
    Wait(0.4);
    notifier->SetPaused(false);
    EXPECT_EQ(notifier->ShownNotice(), first);
    ASSERT_EQ(notifier->Queue().size(), 3u);  // the shown one, then the merged tomatoes and the money
    Wait(3 * InventoryNotificationUI::NoticeSeconds);
    EXPECT_EQ(shown, Shown({"Tomato +1", "Tomato +3", "Svaran +5"}));
}

TEST_F(NotifierTest, ANoticeEndingWhilePausedComesBackMergedWithLaterChangesOfItsKey) {
    PlayerController::AddToInventory("tomato", 1);
    Wait(0.5);
    notifier->SetPaused(true);
    Wait(InventoryNotificationUI::NoticeSeconds);  // its end passes while paused
    PlayerController::AddToInventory("tomato", 2);
    Wait(0.5);
    EXPECT_EQ(notifier->ShownNotice(), nullptr);
    // The notice that ended during the pause counts again: its 1 and the later 2 return as +3.
    notifier->SetPaused(false);
    Wait(0.2);
    EXPECT_EQ(shown, Shown({"Tomato +1", "Tomato +3"}));
}

TEST_F(NotifierTest, InternalItemsReactWithoutANotice) {
    ItemUnlocks::CreateDefaults(inventory(), "recipeItem", {"masalaChai"});
    ItemUnlocks::UnlockRecipe(inventory(), "tomatoSoup");
    Wait(0.2);
    EXPECT_EQ(NotificationUI::QueuedCount(), 0u);  // not before 0.3 s
    Wait(0.2);
    EXPECT_EQ(NotificationUI::QueuedCount(), 1u);

    inventory().CreateItem("map");
    inventory().CreateItem("map");
    // The second map adds nothing: the key stands once in the list, and it is there before a frame
    // passes.
    EXPECT_EQ(StoryVariables().TutorialsShown(), "map|");
    Wait(1);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
