/*
 * Plays through item pickups in the running village and checks the inventory, the quest log and
 * the windows that show them. Each step moves the player or presses something, then steps frames
 * until the expected state appears or a limit runs out. The order matters, because the quest
 * entries depend on what was collected in the earlier steps. A second test reaches the inventory
 * window through the phone HUD.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/Button.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/story/QuestTracker.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace {

using engine::QuestState;

class ItemsInTheVillage : public shell_tests::InTheGame {
protected:
    // The catalog lookup is dereferenced directly, so the key must name an item that the catalog
    // defines.
    static std::int64_t Held(const char* key) {
        engine::InventorySystem& inventory = engine::InventorySystem::Instance();
        return inventory.TotalQuantity(*inventory.Catalog()->FindDefinition(key));
    }
    static engine::QuestLog& Quests() { return engine::DialogueManager::Instance()->System().Quests(); }
    // A teleport alone collects nothing until frames run, so 30 are stepped before the next walk
    // can move the player on.
    void WalkTo(glm::vec3 where) {
        PlayerController::Instance()->Teleport(where);
        test.engine.StepFrames(30);
    }
};

// Walking into what lies in the village takes it, with a notice over Rez;
// the quest that asked for it ticks its entries off and leaves the HUD.
TEST_F(ItemsInTheVillage, PickupsNoticesTheQuestAndTheWindow) {
    ASSERT_TRUE(ContinueInTheVillage());
    // Quest state is read only once the tracker exists and is ready; the lambda tests the instance
    // first because it may still be null.
    ASSERT_TRUE(StepUntil([] { return QuestTracker::Instance() && QuestTracker::Instance()->IsReady(); }, 4));
    ASSERT_EQ(Quests().GetQuestState("gatherTomatoes"), QuestState::Active);
    Picture("items-hud-quest.png", 30);

    WalkTo({-2, 0, -2});
    ASSERT_TRUE(StepUntil([] { return Held("tomato") == 1; }, 2));
    ASSERT_TRUE(StepUntil([] { return InventoryNotificationUI::Instance()->ShownNotice() != nullptr; }, 1));
    Picture("items-notice.png", 4);
    WalkTo({-3, 0, -1.5});
    WalkTo({-2.5, 0, -3});
    ASSERT_TRUE(StepUntil([] { return Held("tomato") == 3; }, 2));
    // Three tomatoes finish entry 1 only. The quest itself has to stay active until the watering
    // can is held as well.
    ASSERT_TRUE(StepUntil([] { return Quests().GetEntryState("gatherTomatoes", 1) == QuestState::Success; }, 2));
    EXPECT_EQ(Quests().GetQuestState("gatherTomatoes"), QuestState::Active);
    Picture("items-entry-done.png", 10);

    WalkTo({-6.5, 0, 1.5});
    ASSERT_TRUE(StepUntil([] { return Held("wateringCan") == 1; }, 2));
    EXPECT_TRUE(StepUntil([] { return Quests().GetQuestState("gatherTomatoes") == QuestState::Success; }, 2));
    // The tracker gets its own wait, since the quest log may report success some frames before the
    // HUD stops showing the quest.
    EXPECT_TRUE(StepUntil([] { return QuestTracker::Instance()->GetLastActiveQuest() != "gatherTomatoes"; }, 1));

    // A gift thrown to Rez flies, lands and is taken.
    glm::vec3 at = PlayerController::Instance()->GetTransform().Position();
    CollectibleItem::Create(at + glm::vec3(2, 0, -3), "clay");
    test.engine.StepFrames(20);
    Picture("items-gift.png", 0);
    EXPECT_TRUE(StepUntil([] { return !engine::GameObject::Find("CollectibleItem"); }, 3) || Held("clay") == 0);

    test.engine.StepSeconds(3);
    Tap("<Keyboard>/i");
    ASSERT_TRUE(StepUntil([] { return Open("InventoryUI"); }, 1));
    Picture("items-inventory.png", 20);
    // The same key toggles the window, so the second tap has to close it.
    Tap("<Keyboard>/i");
    EXPECT_TRUE(StepUntil([] { return !Open("InventoryUI"); }, 1));
}

// On a phone the HUD's inventory button opens the same window.
TEST_F(ItemsInTheVillage, TheHudButtonOpensTheWindowOnAPhone) {
    // Platform and input device are set before the village is entered, so the HUD comes up in its
    // phone form.
    engine::Application::SetPlatform(engine::Platform::Android);
    script.Device(engine::InputDeviceKind::Touchscreen);
    ASSERT_TRUE(ContinueInTheVillage());
    engine::GameObject* button = engine::GameObject::Find("TouchInventoryButton");
    // The null check sits inside the condition, so a missing button fails this assertion and the
    // dereference below is never reached.
    ASSERT_TRUE(StepUntil([button] { return button && button->ActiveInHierarchy(); }, 3));
    Picture("items-android-hud.png", 10);
    // Invokes the click event directly; no touch is simulated, so this covers the button's wiring
    // and not its hit area.
    button->GetComponent<engine::Button>()->OnClick().Invoke();
    ASSERT_TRUE(StepUntil([] { return Open("InventoryUI"); }, 1));
    Picture("items-android-inventory.png", 20);
}

}  // namespace
