/*
 * Plays the farm's activities from start to end inside the loaded game, one test for a patch and
 * one for the pump and the forage spots. Each act is started as the player would, by an
 * interaction or a key, and then waited for with a time limit, because its result arrives some
 * frames later. What the player gained or lost is read from the shared inventory, mostly against a
 * total taken beforehand, since the loaded game may bring items of its own.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Scripts/activities/FarmPatch.h"
#include "Scripts/activities/ForageItem.h"
#include "Scripts/activities/HandPump.h"
#include "Scripts/activities/ToolShed.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/TransactionChoiceUI.h"
#include "Scripts/shell/DynamicObject.h"
#include "Scripts/shell/SelectableButton.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace shell_tests {
namespace {

using States = FarmPatch::PatchStates;

// The farm south-east of the village in the real game: a seed planted from the
// shed, watered, grown, harvested; the pump worked to a new can; the forage
// spots gathered and grown back. Pictures with $TEATIME_SCREENSHOT_DIR.
class FarmInTheGame : public InTheGame {
protected:
    template <class T>
    static T* Find(const char* name) {
        // A missing object and an object without the component both give null, so callers check
        // just once.
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    void StandAt(glm::vec3 at) {
        PlayerController::Instance()->Teleport(at);
        test.engine.StepFrames(20);
    }
    InventoryUI* Window() { return Find<InventoryUI>("InventoryUI"); }
    // Patches live under the shed's farm object. Null stands for none as well as for several, so a
    // wait on this also fails if one planting leaves two patches.
    FarmPatch* OnlyPatch(ToolShed* shed) {
        std::vector<FarmPatch*> patches;
        shed->Farm()->GetGameObject().GetComponentsInChildren(patches);
        return patches.size() == 1 ? patches.front() : nullptr;
    }
};

TEST_F(FarmInTheGame, PlantWaterGrowAndHarvestTomatoes) {
    ASSERT_TRUE(ContinueInTheVillage());
    ASSERT_TRUE(StepUntil([] { return engine::NavigationSystem::Current().PendingTiles() == 0; }, 3));
    PlayerController::AddToInventory("tomatoSeed", 2);
    PlayerController::AddToInventory("wateringCan", 1);
    // The harvest is checked as a gain over this total.
    const std::int64_t tomatoes = ItemRecords::TotalOf(inventory(), "tomato");
    ToolShed* shed = Find<ToolShed>("FarmShed");
    ASSERT_NE(shed, nullptr);
    // Patches from the saved game are rebuilt first; the new one can be told as the only one after
    // that.
    ASSERT_TRUE(StepUntil([shed] { return shed->RebuildDone(); }, 2));
    // Spots taken from the farm's ground (14 x 10), wherever the farm lies.
    engine::GameObject* ground = engine::GameObject::Find("FarmGround");
    ASSERT_NE(ground, nullptr);
    const glm::vec3 middle = ground->GetTransform().Position();
    const glm::vec3 free = middle + glm::vec3(-1, 0, 0);
    // The ground reaches seven units from its middle along x, so the player stands three units
    // outside it, clear of the spot to be ploughed.
    StandAt(middle + glm::vec3(-10, 0, -1));

    shed->OnPlayerInteract();
    ASSERT_TRUE(StepUntil([&] { return Window() && !Window()->Widgets().empty(); }, 3));
    Picture("farm-1-seed-window.png", 20);
    Tap("<Keyboard>/e");
    // The preview loads over several frames, and moving the cursor is of use only once its plants
    // are there.
    ASSERT_TRUE(StepUntil([shed] { return shed->Preview() && shed->Preview()->PlantsReady(); }, 3));
    shed->Cursor().SetPosition(free);
    test.engine.StepFrames(3);
    Picture("farm-2-preview-valid.png", 40);
    // One hit marks a spot that will do, and none marks one that will not.
    EXPECT_EQ(shed->CollisionHitsCount(), 1);
    // At 6.5 the patch's own centre is still on the ground, which ends at 7; it is the patch's
    // width that makes the spot invalid.
    shed->Cursor().SetPosition(middle + glm::vec3(6.5f, 0, 0));  // a probe past the edge
    test.engine.StepFrames(3);
    Picture("farm-3-preview-invalid.png", 5);
    EXPECT_EQ(shed->CollisionHitsCount(), 0);
    shed->Cursor().SetPosition(free);
    test.engine.StepFrames(3);
    Tap("<Keyboard>/e");
    Picture("farm-4-ploughing.png", 90);
    // Both must hold: the planted patch is in the farm, and the preview that showed the spot is
    // gone.
    ASSERT_TRUE(StepUntil([&] { return OnlyPatch(shed) && !shed->Preview(); }, 8));
    FarmPatch* patch = OnlyPatch(shed);
    EXPECT_EQ(patch->State, States::NEEDS_WATER);
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "tomatoSeed"), 1);

    // Water, grow, water again when it asks, until ripe.
    int waterings = 0;
    // Each turn covers one step of the patch's age. It waters if the patch asks, then waits for
    // the age to change. Twenty turns are the limit, so a patch that never ripens fails at the
    // check after the loop and does not hang the test.
    for (int tick = 0; tick < 20 && patch->State != States::HARVEST_READY; ++tick) {
        if (patch->State == States::NEEDS_WATER) {
            patch->OnPlayerInteract();
            if (waterings == 0) Picture("farm-5-watering.png", 60);
            // Watering may lead straight to the ripe state, so waiting for GROWING alone could
            // miss it.
            ASSERT_TRUE(StepUntil([patch] { return patch->State == States::GROWING ||
                                                   patch->State == States::HARVEST_READY; }, 8));
            ++waterings;
        }
        if (patch->Age() == 3) Picture("farm-6-growing.png", 70);
        // The age is copied when the wait begins, so the wait ends at the first change. Its result
        // is not checked, as the next turn simply tries again.
        StepUntil([patch, age = patch->Age()] { return patch->Age() != age; }, 10.5);
    }
    ASSERT_EQ(patch->State, States::HARVEST_READY);
    // This includes the watering right after planting, since a new patch starts out in
    // NEEDS_WATER.
    EXPECT_EQ(waterings, 3);
    Picture("farm-7-ripe.png", 70);
    // The board beside the shed opens the popup; "Manage" points at the
    // patch; Escape goes back to the popup, and Escape there leaves.
    auto* board = Find<DynamicObject>("ShedBoard");
    ASSERT_NE(board, nullptr);
    StandAt(board->GetTransform().Position() + glm::vec3(-1.5f, 0, -1));
    board->OnPlayerInteract();
    ASSERT_TRUE(StepUntil([] { return Open("ToolShedChoice"); }, 3));
    Picture("farm-7a-popup.png", 10);
    auto* popup = Find<TransactionChoiceUI>("ToolShedChoice");
    std::vector<SelectableButton*> buttons;
    popup->GetGameObject().GetComponentsInChildren(buttons);
    SelectableButton* manage = nullptr;
    // Picked by the object's name, so the order of the popup's buttons does not matter.
    for (SelectableButton* button : buttons) {
        if (button->GetGameObject().Name() == "Manage") manage = button;
    }
    ASSERT_NE(manage, nullptr);
    popup->ButtonClick(&manage->GetGameObject());
    test.engine.StepFrames(3);  // the pointer warped to the cursor first
    ASSERT_TRUE(shed->Managing());
    shed->Cursor().SetPosition(patch->GetTransform().Position());
    test.engine.StepFrames(3);
    // What the shed selects is a part of the patch, so the patch itself is sought upwards from it.
    // With nothing selected the check fails on null.
    EXPECT_EQ(shed->SelectedPatch() ? shed->SelectedPatch()->GetComponentInParent<FarmPatch>() : nullptr, patch);
    EXPECT_TRUE(engine::DialogueManager::Instance()->System().Alerts().IsShowing());
    Picture("farm-7b-managing.png", 10);
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(StepUntil([] { return Open("ToolShedChoice"); }, 3));
    EXPECT_FALSE(shed->Managing());
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(StepUntil([] { return !Open("ToolShedChoice"); }, 3));
    test.engine.StepFrames(30);
    patch->OnPlayerInteract();
    ASSERT_TRUE(StepUntil([&] { return ItemRecords::TotalOf(inventory(), "tomato") == tomatoes + 3; }, 4));
    Picture("farm-8-harvest.png", 8);
    std::vector<engine::ItemPtr> records;
    // The harvest must take the record along with the plants, or the shed would rebuild the patch
    // on the next load.
    EXPECT_EQ(ItemRecords::List(inventory(), FarmPatch::RecordKind, records), 0u);
}

TEST_F(FarmInTheGame, PumpANewCanAndGatherTheForageSpots) {
    ASSERT_TRUE(ContinueInTheVillage());
    ASSERT_TRUE(StepUntil([] { return engine::NavigationSystem::Current().PendingTiles() == 0; }, 3));
    // Five uses make this a used-up can, which gives the pump something to replace.
    PlayerController::AddToInventory("wateringCan", 1)->SetProperty("TimesUsed", 5);
    HandPump* pump = Find<HandPump>("HandPump");
    ASSERT_NE(pump, nullptr);
    StandAt(pump->PlayerPosition + glm::vec3(-1, 0, -1));
    pump->OnPlayerInteract();
    // Pumping can begin only when this child has appeared under the pump.
    ASSERT_TRUE(StepUntil([pump] { return pump->GetTransform().Find("Rez") != nullptr; }, 4));
    test.engine.StepFrames(5);
    bool pictured = false;
    // One press for each stroke: the next waits until the last stroke has ended. If 300 presses
    // are not enough, the check after the loop reports it.
    for (int press = 0; press < 300 && pump->Running(); ++press) {
        Tap("<Keyboard>/e");
        StepUntil([pump] { return !pump->StrokeRunning(); }, 1);
        if (!pictured && pump->WaterInCan() > 0.5f) {
            Picture("pump-1-running.png", 0);
            pictured = true;
        }
    }
    EXPECT_FALSE(pump->Running());
    Picture("pump-2-new-can.png", 10);
    // The used-up can went; the fresh one is already held while it flies.
    ASSERT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), 1u);
    EXPECT_EQ(ItemRecords::ItemOf(inventory(), "wateringCan")->GetInteger("TimesUsed"), 0);
    // Two seconds let the new can finish its flight before the player is moved to the forage
    // spots.
    test.engine.StepFrames(120);

    ForageItem* wood = Find<ForageItem>("FirewoodPile");
    ForageItem* clay = Find<ForageItem>("ClayBank");
    ASSERT_TRUE(wood && clay);
    // A spot has no state until it has been set up, and using it before then would test nothing.
    ASSERT_TRUE(StepUntil([&] { return !wood->CurrentState().empty() && !clay->CurrentState().empty(); }, 2));
    const std::int64_t firewood = ItemRecords::TotalOf(inventory(), "fireWood");
    StandAt(wood->GetTransform().Position() + glm::vec3(-2, 0, -1));
    Picture("forage-1-available.png", 30);
    wood->OnPlayerInteract();
    Picture("forage-2-gathering.png", 40);
    ASSERT_TRUE(StepUntil([wood] { return !wood->Busy(); }, 6));
    EXPECT_EQ(wood->CurrentState(), ForageItem::UsedState);
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "fireWood"), firewood + 3);
    Picture("forage-3-used.png", 40);
    wood->OnPlayerInteract();  // still reacts, with its second animation
    EXPECT_TRUE(wood->Busy());
    ASSERT_TRUE(StepUntil([wood] { return !wood->Busy(); }, 4));

    StandAt(clay->GetTransform().Position() + glm::vec3(-2, 0, -1));
    clay->OnPlayerInteract();  // the close-up first, then the digging
    ASSERT_TRUE(StepUntil([] { return Open("ImageViewer"); }, 4));
    Picture("forage-5-closeup.png", 30);
    // The spot stays busy for as long as the close-up is open, and the clay is gathered only after
    // Escape has closed it.
    EXPECT_TRUE(clay->Busy());
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(StepUntil([clay] { return !clay->Busy(); }, 8));
    EXPECT_EQ(clay->CurrentState(), ForageItem::UsedState);
    // Unlike the firewood, this is not measured against an earlier total, so the loaded game must
    // start without clay.
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "clay"), 2);

    StandAt(wood->GetTransform().Position() + glm::vec3(-2, 0, -1));
    // The wood was used before the clay was dug, so part of its regrowth has already passed when
    // this wait begins.
    ASSERT_TRUE(StepUntil([wood] { return wood->CurrentState() == ForageItem::AvailableState; }, 95));
    Picture("forage-4-regrown.png", 30);
}

}  // namespace
}  // namespace shell_tests
