#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/activities/TeashopFurniture.h"
#include "Tests/Scripts/activities/TeashopFixture.h"

namespace activities_tests {
namespace {

class InstallMode : public TeashopInTheGame {
protected:
    // Starts install mode for a chair and waits for its ghost.
    TeashopFurniture* StartChair() {
        Area()->SetupItemKey("woodenChair");
        EXPECT_TRUE(StepUntil([] { return Area()->Ghost() != nullptr; }, 2));
        return Area()->Ghost();
    }
    engine::Color GhostTint() {
        TeashopFurniture* ghost = Area()->Ghost();
        return ghost && ghost->Ghost() ? ghost->Ghost()->MainColor() : engine::Color{};
    }
    void ExpectIdle(const char* why) {
        EXPECT_FALSE(Area()->Placing()) << why;
        EXPECT_TRUE(TimeController::Running()) << why;
        EXPECT_TRUE(Cam()->IsCameraAttached()) << why;
        // The world has the keys again (0.3 s after they are given back): the
        // stick walks the player, not the cursor.
        Seconds(0.4);
        const glm::vec3 before = player->GetTransform().Position();
        script.Hold("<Keyboard>/d", 20);
        Frames(30);
        EXPECT_GT(player->GetTransform().Position().x, before.x + 0.3f) << why;
        EXPECT_EQ(Area()->Cursor().Movement(), glm::vec3(0)) << why;
    }
};

TEST_F(InstallMode, AFreeSpotPlacesABlockedOneKeepsSteeringAndOffTheFloorCancels) {
    TeashopSetup* area = Area();
    for (int i = 0; i < 3; ++i) PlayerController::AddToInventory("woodenChair", 1);
    ASSERT_NE(StartChair(), nullptr);
    EXPECT_FALSE(TimeController::Running());
    EXPECT_FALSE(Cam()->IsCameraAttached());
    EXPECT_TRUE(Area()->Ghost()->IsGhost());

    area->Cursor().SetPosition({27, 0, 6});
    Frames(2);
    EXPECT_EQ(area->Cursor().CollisionHitsCount(), 1) << "four floor hits, only its own collider";
    EXPECT_EQ(GhostTint(), area->ValidColor);
    Picture("teashop_ghost_valid.png", 40);
    area->OnInteract();
    Picture("teashop_placed.png", 20);
    EXPECT_EQ(Owned("woodenChair"), 2);
    Seconds(1.2);
    ExpectIdle("after placing");

    // A second chair on the first: invalid, and interact leaves it steering.
    ASSERT_NE(StartChair(), nullptr);
    area->Cursor().SetPosition({27.4f, 0, 6});
    Frames(2);
    EXPECT_EQ(area->Cursor().CollisionHitsCount(), 2);
    EXPECT_EQ(GhostTint(), area->InvalidColor);
    Picture("teashop_ghost_blocked.png", 40);
    area->OnInteract();
    EXPECT_TRUE(area->Placing());
    // Keys steer it clear (15 units a second), and "Interact" places it 0.02 s later.
    script.Hold("<Keyboard>/d", 15);
    Frames(20);
    const float steered = area->Cursor().Position().x;
    EXPECT_NEAR(steered, 27.4f + 15.0f * 15 / 60, 0.3f);
    Frames(2);
    EXPECT_EQ(GhostTint(), area->ValidColor);
    Tap("<Keyboard>/e");
    Frames(3);
    EXPECT_FALSE(area->Placing());
    EXPECT_EQ(Owned("woodenChair"), 1);
    Seconds(1.2);

    // One probe past the edge: invalid; interact cancels and keeps the item.
    ASSERT_NE(StartChair(), nullptr);
    area->Cursor().SetPosition({33.8f, 0, 6});
    Frames(2);
    EXPECT_EQ(area->Cursor().CollisionHitsCount(), 0);
    EXPECT_EQ(GhostTint(), area->InvalidColor);
    area->OnInteract();
    Frames(2);
    EXPECT_EQ(Area()->Ghost(), nullptr);
    EXPECT_EQ(Owned("woodenChair"), 1);
    ExpectIdle("after the cancel");

    // The records hold the final spots (not the drop's start one unit behind),
    // through the saved form and a rebuild.
    std::vector<engine::ItemPtr> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // What the save writes: both spots, read back through the codec.
    auto saved = Inventory().SerializeToJson();
    ASSERT_TRUE(saved);
    EXPECT_EQ(nlohmann::json::parse(saved.Value()).dump().find("woodenChair") != std::string::npos, true);
    const glm::vec2 spots[] = {{27, 6}, {steered, 6}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(static_cast<float>(*records[i]->GetNumber("LocationX")), spots[i].x);
        EXPECT_FLOAT_EQ(static_cast<float>(*records[i]->GetNumber("LocationZ")), spots[i].y);
    }
    engine::GameObject* old = &area->GetGameObject();
    old->SetName("OldArea");
    engine::GameObject::Destroy(old);
    engine::AssetLoader::Current().InstantiateNow("Teashop/TeashopArea.template");
    ASSERT_TRUE(StepUntil([] { return Area() && Area()->Rebuilt() && Area()->PendingPieces() == 0; }, 2));
    Frames(3);
    std::vector<TeashopFurniture*> pieces = Pieces(Area());
    ASSERT_EQ(pieces.size(), 2u);
    for (TeashopFurniture* piece : pieces) {
        const glm::vec3 at = piece->GetTransform().Position();
        const bool first = std::abs(at.x - 27) < 1e-4f;
        EXPECT_TRUE(first || std::abs(at.x - steered) < 1e-4f) << at.x;
        EXPECT_FLOAT_EQ(at.z, 6);
        auto* sprite = piece->GetGameObject().GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sprite->SortingOrder(), -12) << "sorted at its final z";
        EXPECT_NE(sprite->SharedMaterial().get(), piece->Ghost()) << "a placed piece has its own material";
    }

    // Picking one up hands its item back and deletes its record.
    player->Teleport({27, 0, 4});
    Frames(2);
    pieces[0]->RemoveItem();
    CollectLandedPickup();
    EXPECT_EQ(Owned("woodenChair"), 2);
    EXPECT_EQ(Records().size(), 1u);
}

// A pad's stick steers the ghost too, and a finger drags it without making
// it jump under the finger; dragged off the floor it turns invalid.
TEST_F(InstallMode, AStickAndAFingerSteerTheGhost) {
    TeashopSetup* area = Area();
    PlayerController::AddToInventory("woodenChair", 1);
    script.Disconnect(engine::InputDeviceKind::Mouse);  // a phone's pad or finger, no pointer to warp
    ASSERT_NE(StartChair(), nullptr);
    area->Cursor().SetPosition({28, 0, 6});
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 1));
    Frames(12);
    script.Set("<Gamepad>/leftStick", glm::vec2(0, 0));
    Frames(2);
    EXPECT_NEAR(area->Cursor().Position().z, 6 + 15.0f * 12 / 60, 0.6f);
    EXPECT_NEAR(area->Cursor().Position().x, 28, 1e-3f);
    EXPECT_EQ(GhostTint(), area->ValidColor);

    Seconds(1);  // the camera has arrived over the floor
    // A touch is also a "Tap", which would place the piece at once on a free
    // spot: the drag starts on a blocked one.
    engine::GameObject* stool = engine::GameObject::Create("Stool");
    stool->SetLayer(engine::LayerMask::NameToLayer("Pickable"));
    stool->GetTransform().SetPosition(area->Cursor().Position() + glm::vec3(0.5f, 0, 0));
    stool->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    Frames(2);
    ASSERT_EQ(area->Cursor().CollisionHitsCount(), 2);
    const glm::vec3 before = area->Cursor().Position();
    engine::Camera* camera = engine::Camera::Main();
    const float depth = camera->GetTransform().Position().y;
    const glm::vec2 from(200, 200);
    script.BeginTouch(from);
    Frames(3);
    EXPECT_EQ(player->InputControlScheme(), "Touch");
    EXPECT_LT(glm::distance(area->Cursor().Position(), before), 1e-3f) << "the ghost keeps its distance to the finger";
    const glm::vec2 to(520, 200);
    // Slower than a tap, which would place the piece.
    for (int step = 1; step <= 8; ++step) {
        script.MoveTouch(from + (to - from) * (step / 8.0f));
        Frames(4);
    }
    Frames(2);
    const glm::vec3 moved =
        camera->ScreenToWorldPoint({to.x, to.y, depth}) - camera->ScreenToWorldPoint({from.x, from.y, depth});
    EXPECT_NEAR(area->Cursor().Position().x - before.x, moved.x, 0.05f);
    EXPECT_NEAR(area->Cursor().Position().z - before.z, moved.z, 0.05f);
    EXPECT_EQ(GhostTint(), area->InvalidColor) << "dragged past the floor's edge";
    Picture("teashop_ghost_off_floor.png", 4);
    script.EndTouch();
    Frames(4);
    EXPECT_TRUE(area->Cursor().PointerUp());
    EXPECT_NE(area->Ghost(), nullptr) << "lifting the finger does nothing more";
    // Another touch there is a tap off the floor: install mode ends, the item stays.
    script.BeginTouch(to);
    Frames(4);
    script.EndTouch();
    Frames(2);
    EXPECT_EQ(area->Ghost(), nullptr);
    EXPECT_FALSE(area->Placing());
    EXPECT_EQ(Owned("woodenChair"), 1);
}

// Escape while placing and Escape while the ghost still loads both give
// everything back; a ghost that arrives after Escape is thrown away.
TEST_F(InstallMode, EscapeWhilePlacingOrLoadingGivesInputClockAndCameraBack) {
    PlayerController::AddToInventory("woodenChair", 1);
    for (bool whileLoading : {false, true}) {
        const char* why = whileLoading ? "escape during the load" : "escape while placing";
        Area()->SetupItemKey("woodenChair");
        EXPECT_TRUE(Area()->Placing()) << why;
        if (!whileLoading) ASSERT_NE(StartChair(), nullptr);
        Tap("<Keyboard>/escape");
        Frames(5);
        EXPECT_EQ(Area()->Ghost(), nullptr) << why;
        EXPECT_EQ(Pieces(Area()).size(), 0u) << why << ": nothing arrives afterwards";
        EXPECT_EQ(Owned("woodenChair"), 1) << why;
        EXPECT_EQ(Records().size(), 0u) << why;
        ExpectIdle(why);
    }
}

// A record whose item the catalog lacks, or whose template makes no piece,
// is skipped with a warning and kept.
TEST_F(InstallMode, ARecordThatCannotBeBuiltIsSkippedAndKept) {
    Record("noSuchFurniture", 27, 6);
    Record("woodenChair", 28, 7);
    Record("tomato", 29, 7);
    engine::GameObject::Destroy(&Area()->GetGameObject());
    Frames(1);
    engine::AssetLoader::Current().InstantiateNow("Teashop/TeashopArea.template");
    ASSERT_TRUE(StepUntil([] { return Area() && Area()->Rebuilt() && Area()->PendingPieces() == 0; }, 2));
    Frames(2);
    EXPECT_EQ(Pieces(Area()).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the catalog has no item \"noSuchFurniture\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"tomato\" has no template"));
    EXPECT_EQ(Records().size(), 3u);
}

}  // namespace
}  // namespace activities_tests
