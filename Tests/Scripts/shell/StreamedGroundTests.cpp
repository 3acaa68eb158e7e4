/*
 * Plays the game from the village with the real streamed ground and watches the terrain loader,
 * the navigation mesh and the player's position together. A walk east and a pause check that
 * chunks come and go without holding him up or moving him; a second test checks the HUD's scale.
 * Both begin with ContinueInTheVillage, and the walk waits for chunks and navigation tiles to
 * settle before it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiSystem.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/TerrainLoader.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace shell_tests {
namespace {

class StreamedGround : public InTheGame {
protected:
    // Gives null when the ground object or its loader is absent, so callers check before use.
    TerrainLoader* Loader() {
        engine::GameObject* object = engine::GameObject::Find("StreamedGround");
        return object ? object->GetComponent<TerrainLoader>() : nullptr;
    }
};

// Walking east out of the village along the road: the chunks ahead come and
// the ones behind go while the player keeps his pace (no frame stands
// still); a lost focus drops the ground and builds it again, and a player
// standing there stays put and walks on at once.
TEST_F(StreamedGround, WalkingOutOfTheVillageAndThroughAPause) {
    ASSERT_TRUE(ContinueInTheVillage());
    TerrainLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    engine::Transform& body = PlayerController::Instance()->GetTransform();
    engine::NavigationSystem& navigation = engine::NavigationSystem::Current();
    // A baseline, since loading the village may have built the whole mesh already; the walk must
    // add nothing to it.
    const int wholeBuilds = navigation.WholeBuilds();
    // A loaded chunk can be walked on once its navigation tiles are built, so both conditions are
    // awaited.
    ASSERT_TRUE(StepUntil([&] { return loader->LoadedCount() > 0 && navigation.PendingTiles() == 0; }, 2));
    EXPECT_TRUE(loader->IsLoaded("Terrain/Chunk_20_-20.template")) << "the chunk east of the village";
    EXPECT_FALSE(loader->IsLoaded("Terrain/Chunk_60_-20.template")) << "beyond the player's rectangle";
    Picture("StreamedGround-village.png", 1);

    body.SetPosition({12, 0, 0});
    test.engine.StepFrames(2);
    script.Press("<Keyboard>/d");
    // Holds the smallest eastward step of a frame. The first eleven frames are left out while he
    // gets going. The loop ends at x = 75 or after 2400 frames, 40 seconds, which asks for about
    // 1.6 units a second over the 63 units from x = 12.
    float slowest = 1e9f;
    for (int frame = 0; frame < 60 * 40 && body.Position().x < 75; ++frame) {
        const float before = body.Position().x;
        test.engine.Step(1.0 / 60);
        if (frame > 10) slowest = std::min(slowest, body.Position().x - before);
    }
    script.Release("<Keyboard>/d");
    EXPECT_GE(body.Position().x, 75) << "walked out across the streamed ground";
    EXPECT_GT(slowest, 0.02f) << "no frame stood still while chunks joined";
    EXPECT_TRUE(loader->IsLoaded("Terrain/Chunk_60_-20.template")) << "the chunk ahead came";
    EXPECT_FALSE(loader->IsLoaded("Terrain/Chunk_-60_-20.template")) << "the chunk behind went";
    EXPECT_EQ(navigation.WholeBuilds(), wholeBuilds) << "chunks join tile by tile";
    Picture("StreamedGround-east.png", 10);

    test.engine.StepFrames(10);
    // Taken ten frames after the key is released, so he has come to rest and later drift is not
    // leftover walking.
    const glm::vec3 standing = body.Position();
    test.engine.SetApplicationPaused(true);
    test.engine.Step(0.001);
    EXPECT_EQ(loader->LoadedCount(), 0u) << "the pause dropped the ground";
    test.engine.SetApplicationPaused(false);
    ASSERT_TRUE(StepUntil([&] { return loader->LoadedCount() > 0 && navigation.PendingTiles() == 0; }, 2));
    EXPECT_LT(glm::distance(body.Position(), standing), 0.05f) << "the standing player stays put";
    // The lost focus opened the pause menu; the player closes it.
    PauseMenuUI::Close();
    test.engine.StepFrames(30);
    // Measured again with the menu closed, when the game runs on and an unsupported player could
    // move.
    EXPECT_LT(glm::distance(body.Position(), standing), 0.05f);
    auto* agent = PlayerController::Instance()->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsOnNavMesh());
    script.Press("<Keyboard>/d");
    test.engine.StepFrames(10);
    script.Release("<Keyboard>/d");
    // 0.3 units in ten frames is 0.03 a frame, above the least pace asked of the walk.
    EXPECT_GT(body.Position().x, standing.x + 0.3f) << "and walks on at once";
}

// A narrow window shrinks the HUD, a dense screen enlarges it.
TEST_F(StreamedGround, TheHudFollowsTheScreen) {
    ASSERT_TRUE(ContinueInTheVillage());
    engine::GameObject* hud = engine::GameObject::FindWithTag("UI/HUD");
    ASSERT_NE(hud, nullptr);
    auto* canvas = hud->GetComponent<engine::Canvas>();
    engine::UiSystem& ui = engine::UiSystem::Current();
    ui.SetScreenDpi(96);
    test.engine.Step();
    EXPECT_LT(canvas->ScaleFactor(), 1) << "640 pixels wide is narrower than the least width";
    Picture("StreamedGround-narrow.png", 1);
    // The width stays as it was, so the rise from below 1 to above 1.2 comes from the density
    // alone. A step after each change lets the canvas work out its scale again.
    ui.SetScreenDpi(400);
    test.engine.Step();
    EXPECT_GT(canvas->ScaleFactor(), 1.2f);
    Picture("StreamedGround-dense.png", 1);
}

}  // namespace
}  // namespace shell_tests
