/*
 * Drives a tool shed frame by frame and checks what planting, watering, harvesting, rebuilding and
 * cancelling leave behind. The fixture lays out the ground, the farm outline and a fresh
 * inventory; each test then adds its items or records and makes the shed, whose rebuild runs in
 * its first frames. Helpers move the shed's cursor, let frames pass and interact, so the checks
 * read a settled state. Results are read from the patches under the farm, the item counts, the
 * stored records, the shed's collider and the clock. The inventory and the clock are reached
 * through static calls and so are shared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/activities/FarmPatch.h"
#include "Scripts/activities/ToolShed.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/TransactionChoiceUI.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/TimeController.h"
#include "Tests/Scripts/activities/FarmFixture.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

using engine::LogLevel;
using States = FarmPatch::PatchStates;

namespace {

// The player, a farm of 14 × 10 at the origin's east and its shed "Farm1".
class ToolShedTest : public player_tests::PlayerFixture {
protected:
    // No navigation agent: a walk arrives at once.
    ToolShedTest() : PlayerFixture(engine::Platform::LinuxPlayer, false) {
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        inventory().InitializeEmpty(engine::ItemCatalog::Parse(farm_tests::Catalog, "farm catalog").Value());
        engine::GameObject* ground = engine::GameObject::Create("FarmGround");
        ground->SetLayer(engine::LayerMask::NameToLayer("FarmArea"));
        ground->GetTransform().SetPosition({7, -0.1f, 5});
        // Half the size on each side of the centre (7, -0.1, 5) gives ground from x 0 to 14 and z
        // 0 to 10, with its top at y = 0, the height the tests plant at. The spots in the tests
        // are chosen against these edges, so changing the box means changing them too.
        ground->AddComponent<engine::BoxCollider>()->SetSize({14, 0.2f, 10});
        // The patches become children of this object, which is where Patches() looks for them. Its
        // line renderer is what NewShed() hands to the shed as its farm.
        farm = engine::GameObject::Create("FarmOutline");
        farm->AddComponent<engine::LineRenderer>();
        playerObject->GetTransform().SetPosition({7, 0, 10});
        Frames(2);
    }
    // Planting stops the clock, and the clock is static. A test that ends early while a preview is
    // up would otherwise leave it stopped for the tests that follow.
    ~ToolShedTest() override { TimeController::SetRunning(true); }

    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    ToolShed* NewShed(const char* name = "Farm1") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(engine::LayerMask::NameToLayer("Pickable"));
        object->GetTransform().SetPosition({-3, 0, 12});
        object->AddComponent<engine::SphereCollider>()->SetRadius(1.5f);
        auto* shed = object->AddComponent<ToolShed>();
        // The farm is handed over before a frame runs. The three frames below are enough for the
        // rebuild to finish, so records and objects that the rebuild should see have to exist
        // before NewShed() is called.
        shed->AttachedFarm = engine::Ref<engine::LineRenderer>(farm->GetComponent<engine::LineRenderer>());
        Frames(3);
        EXPECT_TRUE(shed->RebuildDone());
        return shed;
    }
    // Time is counted in steps of 1/60 s, one per Frames() call, so 0.5 s is about 30 frames. The
    // condition is tested before the first frame: one that already holds costs no time. It is
    // evaluated once more for the result.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) Frames();
        return done();
    }
    bool ShedColliderOn(ToolShed* shed) { return shed->GetGameObject().GetComponent<engine::SphereCollider>()->Enabled(); }
    // Collects by component, so a plain object under the farm is not counted as a patch.
    std::vector<FarmPatch*> Patches() {
        std::vector<FarmPatch*> patches;
        farm->GetComponentsInChildren(patches);
        return patches;
    }
    // Starts planting and waits for the preview's plants.
    FarmPatch* StartPlanting(ToolShed* shed, const char* seed = "slowSeed") {
        // The checks here are EXPECT because gtest's ASSERT needs a function that returns void.
        // After a failed wait the result may be null, so a caller that uses the preview has to
        // test it first.
        EXPECT_TRUE(shed->SetupFarmPatchKey(seed));
        EXPECT_TRUE(StepUntil([shed] { return shed->Preview() && shed->Preview()->PlantsReady(); }, 2));
        return shed->Preview();
    }
    void MoveCursorTo(ToolShed* shed, glm::vec3 at) {
        shed->Cursor().SetPosition(at);
        // The hit count and the tint are read after these frames, once the shed has had time to
        // react to the new position.
        Frames(2);
    }
    engine::Color PreviewTint(ToolShed* shed) { return shed->Preview()->GhostMaterial->MainColor(); }
    void Interact(ToolShed* shed) {
        shed->OnInteract();
        Frames(2);
    }
    FarmPatch* Plant(ToolShed* shed, glm::vec3 at) {
        StartPlanting(shed);
        MoveCursorTo(shed, at);
        Interact(shed);
        // The wait ends when the shed has left planting and also let go of its preview; the limit
        // is the ploughing time plus a second. Its result is not checked: planting that failed
        // shows up as a null return from the search below.
        StepUntil([shed] { return !shed->Planting() && !shed->Preview(); }, ToolShed::PloughSeconds + 1);
        for (FarmPatch* patch : Patches()) {
            // The patch is found by where it stands, within 0.01 units, so two patches planted at
            // the same spot could not be told apart.
            if (glm::length(patch->GetTransform().Position() - at) < 0.01f) return patch;
        }
        return nullptr;
    }
    // The real popup of "UI/ToolShedChoice.template", once it has loaded.
    TransactionChoiceUI* Popup() {
        engine::GameObject* root = engine::GameObject::Find("ToolShedChoice");
        return root ? root->GetComponent<TransactionChoiceUI>() : nullptr;
    }
    bool WaitForPopup() { return StepUntil([this] { return Popup() != nullptr; }, 2); }
    // A click on the popup's button of that name ("Plant", "Manage", "Close").
    void Press(const char* name) {
        // ASSERT and FAIL leave only this helper, not the test that called it; the test runs on
        // with the failure recorded.
        ASSERT_TRUE(WaitForPopup());
        std::vector<SelectableButton*> buttons;
        Popup()->GetGameObject().GetComponentsInChildren(buttons);
        for (SelectableButton* button : buttons) {
            if (button->GetGameObject().Name() != name) continue;
            Popup()->ButtonClick(&button->GetGameObject());
            Frames(2);
            return;
        }
        FAIL() << "the popup has no button \"" << name << "\"";
    }
    size_t Records() {
        std::vector<engine::ItemPtr> out;
        // The returned number is the count of patch records in the inventory; the filled list
        // itself is dropped.
        return ItemRecords::List(inventory(), FarmPatch::RecordKind, out);
    }

    engine::DialogueManager* manager = nullptr;
    engine::GameObject* farm = nullptr;
    testing_support::LogCapture log;
};

// Plants one patch to have an obstacle, then moves a second preview over free, blocked and outside
// spots. One of five seeds goes to the first patch, so 4 must remain both then and after the
// cancelled second planting.
TEST_F(ToolShedTest, APreviewFitsOnFreeFarmGroundOnlyAndPlantingUsesOneSeed) {
    PlayerController::AddToInventory("slowSeed", 5);
    ToolShed* shed = NewShed();
    FarmPatch* first = Plant(shed, {4, 0, 4});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->State, States::NEEDS_WATER);
    EXPECT_EQ(first->FarmName(), "Farm1");
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "slowSeed"), 4);
    EXPECT_TRUE(ShedColliderOn(shed));
    EXPECT_TRUE(TimeController::Running());

    struct Case {
        const char* name;
        glm::vec3 at;
        bool valid;
    };
    // The first patch stands at (4, 0, 4). The second spot is 2 units east and 0.5 north of it,
    // close enough to overlap. The third is still over the ground, one unit from the edge at x =
    // 14, and yet invalid, because the whole patch has to fit and not just its centre.
    const std::vector<Case> cases = {
        {"free ground, its own collider counted once", {10, 0, 5}, true},
        {"touching the first patch", {6, 0, 4.5f}, false},
        {"one probe past the edge", {13, 0, 5}, false},
        {"off the farm", {30, 0, 5}, false},
    };
    FarmPatch* preview = StartPlanting(shed);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(ShedColliderOn(shed));
    EXPECT_FALSE(TimeController::Running());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveCursorTo(shed, c.at);
        // A valid spot gives 1 hit, the preview's own collider. The overlapping spot gives 2, its
        // own and the first patch's. With a part off the farm the count is 0, which is how a spot
        // past the edge is told from a blocked one.
        EXPECT_EQ(shed->CollisionHitsCount(), c.valid ? 1 : (c.at.x > 20 || c.at.x == 13 ? 0 : 2));
        EXPECT_EQ(PreviewTint(shed), c.valid ? shed->ValidColor : shed->InvalidColor);
    }
    // The two kinds of invalid spot act differently on interact: a blocked one keeps the same
    // preview going, while one past the edge ends planting. The blocked spot has to come first, as
    // the second interact leaves no preview to try.
    MoveCursorTo(shed, {6, 0, 4.5f});
    Interact(shed);  // on another patch: nothing
    EXPECT_TRUE(shed->Planting());
    EXPECT_EQ(shed->Preview(), preview);
    MoveCursorTo(shed, {13, 0, 5});
    Interact(shed);  // past the edge: cancelled, no seed used
    Frames(2);
    EXPECT_FALSE(shed->Planting());
    EXPECT_EQ(Patches().size(), 1u);
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "slowSeed"), 4);
    EXPECT_TRUE(ShedColliderOn(shed));
    EXPECT_TRUE(TimeController::Running());
}

TEST_F(ToolShedTest, TheLastSeedOfAStackIsDeletedAndASeedThatCannotGrowIsRefused) {
    PlayerController::AddToInventory("slowSeed", 1);
    PlayerController::AddToInventory("neverSeed", 3);
    ToolShed* shed = NewShed();
    ASSERT_NE(Plant(shed, {4, 0, 4}), nullptr);
    // With its one seed used, the stack itself is gone: the lookup gives null and not an item with
    // quantity 0.
    EXPECT_EQ(ItemRecords::ItemOf(inventory(), "slowSeed"), nullptr);
    // The refusal comes before planting starts, so the shed keeps its collider, and all 3 seeds
    // stay in the inventory.
    EXPECT_FALSE(shed->SetupFarmPatchKey("neverSeed"));
    EXPECT_FALSE(shed->Planting());
    EXPECT_TRUE(ShedColliderOn(shed));
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "neverSeed"), 3);
}

TEST_F(ToolShedTest, TheRebuildTakesOnlyThisFarmsRecordsAndNoneTwice) {
    // All three records share one location, so the position alone cannot show which of them was
    // built. The object's name, which is the record's id, does.
    auto record = [](const char* farmName) {
        engine::ItemPtr item = inventory().CreateItem(FarmPatch::RecordKind);
        item->SetProperty("State", States::GROWING);
        item->SetProperty("PlantKey", "slowSeed");
        item->SetProperty("FarmName", farmName);
        item->SetProperty("Age", 3);
        item->SetProperty("LastWateredAge", 1);
        item->SetProperty("LocationX", 4.0);
        item->SetProperty("LocationZ", 5.0);
        return item;
    };
    engine::ItemPtr mine = record("Farm1");
    engine::ItemPtr other = record("Farm2");
    engine::ItemPtr built = record("Farm1");
    // An object under the farm that bears a record's id marks that record as already built. This
    // one has no FarmPatch, so Patches() leaves it out and the expected count is 1 and not 2.
    engine::GameObject* already = engine::GameObject::Create(built->Id());
    already->GetTransform().SetParent(&farm->GetTransform());
    NewShed();
    ASSERT_TRUE(StepUntil([this] { return !Patches().empty() && Patches().front()->PlantsReady(); }, 2));
    std::vector<FarmPatch*> patches = Patches();
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches.front()->GetGameObject().Name(), mine->Id());
    EXPECT_EQ(patches.front()->GetTransform().Position(), glm::vec3(4, 0, 5));
    EXPECT_EQ(other->GetInteger("Age"), 3);
}

// Three managed waterings use up one can; the count lives only as long as the shed.
TEST_F(ToolShedTest, ManagingWatersWithCansCountedInMemoryAndHarvestsRipePatches) {
    PlayerController::AddToInventory("slowSeed", 3);
    PlayerController::AddToInventory("wateringCan", 1);
    PlayerController::AddToInventory("wateringCan", 1);
    ToolShed* shed = NewShed();
    std::vector<glm::vec3> spots = {{3, 0, 3}, {8, 0, 3}, {3, 0, 8}};
    // Held as references and not raw pointers, because a harvested patch is destroyed: its
    // reference then tests false, which is checked further down.
    std::vector<engine::Ref<FarmPatch>> patches;
    for (glm::vec3 at : spots) patches.emplace_back(Plant(shed, at));
    // Managing mode stays on from one patch to the next, so the popup is gone through only when
    // the shed is not yet managing. The cursor has to select the patch before the interact can act
    // on it.
    auto manage = [&](ToolShed* s, FarmPatch* patch) {
        if (!s->Managing()) {
            s->OpenTransactionChoice();
            Press("Manage");
        }
        ASSERT_TRUE(s->Managing());
        MoveCursorTo(s, patch->GetTransform().Position());
        EXPECT_EQ(s->SelectedPatch() ? s->SelectedPatch()->GetComponentInParent<FarmPatch>() : nullptr, patch);
        Interact(s);
        Seconds(0.3);
    };
    // Sets the state directly, so that a patch already watered can be watered again without
    // letting it age.
    auto dry = [](FarmPatch* patch) {
        patch->State = States::NEEDS_WATER;
    };
    manage(shed, patches[0].Get());
    manage(shed, patches[1].Get());
    // Two waterings are one short of using up a can, so both cans are still there.
    EXPECT_EQ(shed->TimesWatered(), 2);
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), 2u);
    Seconds(FarmPatch::WateringSeconds + 0.2);
    EXPECT_EQ(patches[0]->State, States::GROWING);

    // The scene loads again: a new shed counts from 0, so three more are needed.
    engine::GameObject::Destroy(&shed->GetGameObject());
    Frames(1);
    ToolShed* again = NewShed();
    // These two make four waterings over both sheds. Had the count outlived the first shed, a can
    // would be gone by now; instead the new shed stands at 2 and both cans remain.
    for (int i = 0; i < 2; ++i) {
        dry(patches[i].Get());
        manage(again, patches[i].Get());
        Seconds(FarmPatch::WateringSeconds + 0.2);
    }
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), 2u);
    // The third watering by this shed spends a can: the count returns to 0 and the cans go from 2
    // to 1. This patch has not been watered before, so it needs no drying.
    manage(again, patches[2].Get());
    EXPECT_EQ(again->TimesWatered(), 0);
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "wateringCan"), 1u);
    Seconds(FarmPatch::WateringSeconds + 0.2);

    // Ripe: managing harvests it.
    patches[1]->State = States::HARVEST_READY;
    manage(again, patches[1].Get());
    Seconds(1);
    EXPECT_FALSE(patches[1]);
    // One ripe patch yields 3 tomatoes, and its record goes with it, leaving 2 of the 3.
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "tomato"), 3);
    EXPECT_EQ(Records(), 2u);

    // No can: the alert, nothing watered.
    inventory().DeleteItem(*ItemRecords::ItemOf(inventory(), "wateringCan"));
    dry(patches[0].Get());
    manage(again, patches[0].Get());
    EXPECT_EQ(patches[0]->State, States::NEEDS_WATER);
    EXPECT_TRUE(manager->System().Alerts().IsShowing());
    // Escape in managing mode goes back to the popup, not out; its "Close" then leaves.
    again->OnEscape();
    EXPECT_FALSE(again->Managing());
    EXPECT_FALSE(manager->System().Alerts().IsShowing());
    // Press() waits for the popup first, so this line also proves that escape brought it back.
    Press("Close");
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(again->Managing());
}

// The seed window from the popup runs its item action before its close
// callback; the popup must come back only when no seed was chosen.
TEST_F(ToolShedTest, ThePopupReturnsOnlyWhenTheSeedWindowClosesWithoutAChoice) {
    PlayerController::AddToInventory("slowSeed", 2);
    ToolShed* shed = NewShed();
    auto window = [] {
        engine::GameObject* root = engine::GameObject::Find("InventoryUI");
        return root ? root->GetComponent<InventoryUI>() : nullptr;
    };
    shed->OpenTransactionChoice();
    Press("Plant");
    EXPECT_EQ(Popup(), nullptr);
    // The window loads over several frames, and its widgets must exist before there is a seed to
    // choose.
    ASSERT_TRUE(StepUntil([&] { return window() && !window()->Widgets().empty(); }, 2));
    window()->OnInteract();  // the seed chosen
    ASSERT_TRUE(StepUntil([shed] { return shed->Preview() != nullptr; }, 2));
    // Waits the full half second for something that must not happen, since a popup that came back
    // would need some frames to load.
    EXPECT_FALSE(StepUntil([this] { return Popup() != nullptr; }, 0.5));
    EXPECT_TRUE(shed->Planting());
    // Leaves planting, so the second half starts from an idle shed.
    shed->OnEscape();
    Frames(2);

    shed->OpenTransactionChoice();
    Press("Plant");
    ASSERT_TRUE(StepUntil([&] { return window() && !window()->Widgets().empty(); }, 2));
    window()->OnEscape();  // closed without a choice
    EXPECT_TRUE(WaitForPopup());
    EXPECT_FALSE(shed->Planting());
    // Escape on the popup itself leaves the shed altogether.
    Popup()->OnEscape();
    Frames(5);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(shed->Planting());
    EXPECT_FALSE(shed->Managing());
}

// Escape before the preview has arrived still cancels everything, and the
// preview is dropped when it comes; an early Interact does nothing.
TEST_F(ToolShedTest, EscapeWhileThePreviewLoadsCancelsFullyAndDropsIt) {
    PlayerController::AddToInventory("slowSeed", 2);
    ToolShed* shed = NewShed();
    ASSERT_TRUE(shed->SetupFarmPatchKey("slowSeed"));
    // No frame has run since planting began, so the preview cannot have arrived. A Frames() call
    // above this line would lose the case being tested.
    ASSERT_EQ(shed->Preview(), nullptr);  // still loading
    EXPECT_TRUE(shed->Planting());
    shed->OnInteract();
    EXPECT_TRUE(shed->Planting());
    shed->OnEscape();
    EXPECT_FALSE(shed->Planting());
    EXPECT_TRUE(TimeController::Running());
    EXPECT_TRUE(ShedColliderOn(shed));
    // Gives the load time to finish, so that a late preview would show up in the checks below.
    Frames(10);
    EXPECT_EQ(shed->Preview(), nullptr);
    EXPECT_TRUE(Patches().empty());
    EXPECT_EQ(ItemRecords::TotalOf(inventory(), "slowSeed"), 2);
    EXPECT_EQ(Records(), 0u);
    // Planting works again afterwards.
    EXPECT_NE(Plant(shed, {4, 0, 4}), nullptr);
}

}  // namespace
