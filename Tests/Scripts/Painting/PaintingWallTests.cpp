#include <gtest/gtest.h>

#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/Painting/FramedPainting.h"
#include "Scripts/Painting/PaintingWall.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Tests/Scripts/Painting/PaintingFixture.h"

namespace {

using engine::GameObject;

// A hall whose wall area spans x -10..20 and z -5..5, the player at
// (0, 0, -5), one finished painting in the inventory, and the event system
// the inventory window selects with.
class WallTest : public painting_tests::PaintingFixture {
protected:
    WallTest() {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* area = GameObject::Create("WallArea");
        area->SetLayer(engine::LayerMask::NameToLayer("WallArea"));
        area->GetTransform().SetPosition({5, 0, 0});
        area->AddComponent<engine::BoxCollider>()->SetSize({30, 0.2f, 10});
        playerObject->GetTransform().SetPosition({0, 0, -5});
        MakeWall();
        engine::InventorySystem::Instance().CreateItem(
            "finishedPainting", engine::PropertyMap{{"PaintingKey", std::string("quendorKingPainting")}});
        Frames(2);
    }
    void MakeWall() {
        hall = GameObject::Create("Hall");
        hall->AddComponent<engine::LineRenderer>();
        GameObject* object = GameObject::Create("PaintingWall");
        object->GetTransform().SetParent(&hall->GetTransform(), false);
        wall = object->AddComponent<PaintingWall>();
    }
    std::vector<FramedPainting*> Frames() {
        std::vector<FramedPainting*> out;
        hall->GetComponentsInChildren<FramedPainting>(out, true);
        return out;
    }
    static InventoryUI* Window() {
        GameObject* root = GameObject::Find("InventoryUI");
        return root ? root->GetComponent<InventoryUI>() : nullptr;
    }
    // Uses the wall and picks the finished painting in the inventory window
    // it opens, shown by its painting's name: by the interact key, or by the
    // window's action button, which acts within the frame.
    void Choose(bool byKey = true) {
        wall->OnPlayerInteract();
        for (int i = 0; i < 30 && !(Window() && !Window()->Widgets().empty()); ++i) Frames(1);
        ASSERT_TRUE(Window());
        std::vector<InventoryUIItem*> widgets = Window()->Widgets();
        ASSERT_EQ(widgets.size(), 1u);
        EXPECT_EQ(widgets[0]->InventoryKey, "quendorKingPainting") << "named by its painting";
        ASSERT_EQ(Window()->SelectedItem(), widgets[0]);
        if (byKey) {
            Tap("<Keyboard>/e");
        } else {
            Window()->ButtonClick(Window()->ActionButton.Get());
        }
        EXPECT_TRUE(!Window() || Window()->GetGameObject().IsDestroyed()) << "closed on the action";
    }
    void Place() {
        Choose();
        Frames(3);
        ASSERT_TRUE(wall->Placing());
    }
    using PaintingFixture::Frames;

    GameObject* hall = nullptr;
    PaintingWall* wall = nullptr;
};

// Valid only where all four rays meet the wall area and the cast meets the
// frame alone: a ray off the edge, a second painting near, or no hit at all
// (a frame without its collider) keep the frame in placement.
TEST_F(WallTest, APlaceIsTakenOnlyWhereAllRaysHitAndTheCastMeetsTheFrameAlone) {
    Place();
    FramedPainting* placed = wall->Placed();
    ASSERT_TRUE(placed);
    EXPECT_NEAR(wall->CursorPosition().z - playerObject->GetTransform().Position().z, 5.0f, 1e-4)
        << "five units ahead of the player";
    GameObject* neighbour = engine::AssetLoader::Current().InstantiateNow(FramedPainting::TemplateAddress);
    neighbour->GetTransform().SetPosition({-6, 0, 0});
    struct Case {
        const char* what;
        glm::vec3 cursor;
        bool withCollider;
        bool valid;
        int hits;
        float red;
    };
    for (Case c : {Case{"inside", {2, 0, 0}, true, true, 1, 0.5f}, Case{"a ray off the edge", {19, 0, 0}, true, false, 0, 0.5f},
                   Case{"next to another painting", {-5, 0, 0}, true, true, 2, 0.5f},
                   Case{"no hit at all", {2, 0, 0}, false, true, 0, 0.5f}}) {
        SCOPED_TRACE(c.what);
        placed->GetGameObject().GetComponent<engine::SphereCollider>()->SetEnabled(c.withCollider);
        wall->SetCursorPosition(c.cursor);
        Frames(2);
        EXPECT_EQ(wall->PlaceValid(), c.valid);
        EXPECT_EQ(wall->CollisionHits(), c.hits);
        bool grey = c.valid && c.hits <= 1;
        EXPECT_FLOAT_EQ(placed->LastColor().g, grey ? 0.5f : 0.0f);
        if (c.hits != 1) {
            wall->OnInteract();
            EXPECT_TRUE(wall->Placing()) << "refused";
        }
    }
}

TEST_F(WallTest, TheMovementInputMovesTheFrameAtTwentyFiveUnitsASecond) {
    Place();
    wall->OnMove({1, 0});
    float from = wall->CursorPosition().x;
    Seconds(0.4);
    EXPECT_NEAR(wall->CursorPosition().x - from, 10.0f, 0.5f);
}

// Hung at (12.5, 0.8, -3): the input stays with the wall through the walk and
// the 1.2 s putting-up, then the record, the quest and the inventory change
// once, and a fresh hall rebuilds the painting at height 0.
TEST_F(WallTest, APaintingHungIsRecordedOnceAndRebuiltAtHeightZero) {
    Place();
    wall->SetCursorPosition({12.5f, 0.8f, -3});
    Frames(2);
    ASSERT_EQ(wall->CollisionHits(), 1);
    Tap("<Keyboard>/e");
    Frames(3);
    EXPECT_TRUE(wall->Installing());
    EXPECT_FALSE(WorldHandlerSubscribed()) << "no input while walking";
    Tap("<Keyboard>/e");
    Tap("<Keyboard>/escape");
    for (int i = 0; i < 200 && wall->Installing(); ++i) {
        Seconds(0.05);
        ASSERT_FALSE(WorldHandlerSubscribed()) << "no input through the walk and the putting-up";
    }
    EXPECT_FALSE(wall->Installing());
    EXPECT_EQ(Count("finishedPainting"), 0u);
    ASSERT_EQ(Count("framedPainting"), 1u);
    auto record = ItemRecords::ItemOf(engine::InventorySystem::Instance(), "framedPainting");
    EXPECT_DOUBLE_EQ(*record->GetNumber("LocationX"), 12.5);
    EXPECT_DOUBLE_EQ(*record->GetNumber("LocationZ"), -3.0);
    EXPECT_EQ(*record->GetText("PaintingKey"), "quendorKingPainting");
    Seconds(0.5);
    EXPECT_TRUE(WorldHandlerSubscribed()) << "the world has its input again";

    GameObject::Destroy(hall);
    Frames(1);
    MakeWall();
    Frames(4);
    std::vector<FramedPainting*> rebuilt = Frames();
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0]->GetTransform().Position(), glm::vec3(12.5f, 0, -3));
    EXPECT_EQ(rebuilt[0]->PaintingKey, "quendorKingPainting");
}

// Escape during placement, and Escape before the frame has even arrived:
// no frame is left, no record made, the finished painting stays, and the
// world gets its input back.
TEST_F(WallTest, EscapeLeavesNoFrameNoRecordAndGivesTheInputBack) {
    for (bool beforeTheFrame : {false, true}) {
        SCOPED_TRACE(beforeTheFrame ? "before the frame arrives" : "while placing");
        Choose(!beforeTheFrame);
        if (!beforeTheFrame) Frames(3);
        EXPECT_TRUE(beforeTheFrame ? wall->AwaitingFrame() : wall->Placing());
        wall->OnEscape();
        Frames(4);
        EXPECT_FALSE(wall->Placing());
        EXPECT_TRUE(Frames().empty());
        EXPECT_EQ(Count("finishedPainting"), 1u);
        EXPECT_EQ(Count("framedPainting"), 0u);
        Seconds(0.5);
        EXPECT_TRUE(WorldHandlerSubscribed());
    }
}

}  // namespace
