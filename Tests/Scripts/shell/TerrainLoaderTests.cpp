#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Scripts/shell/TerrainLoader.h"
#include "Tests/Support/TestEngine.h"

namespace {

TEST(TerrainLoaderOverlap, StrictOnBothAxes) {
    // The player's rectangle is 10 x 10 around (0, 0): from -5 to 5 on each axis.
    struct Case {
        const char* what;
        glm::vec2 start, size;
        bool visible;
    } cases[] = {
        {"inside", {-2, -2}, {4, 4}, true},
        {"around it", {-50, -50}, {100, 100}, true},
        {"across the west side", {-8, -1}, {4, 2}, true},
        {"across the east side", {4, -1}, {4, 2}, true},
        {"across the south side", {-1, -8}, {2, 4}, true},
        {"across the north side", {-1, 4}, {2, 4}, true},
        {"touching the west edge", {-9, -1}, {4, 2}, false},
        {"touching the east edge", {5, -1}, {4, 2}, false},
        {"touching the south edge", {-1, -9}, {2, 4}, false},
        {"touching the north edge", {-1, 5}, {2, 4}, false},
        {"across x, beyond z", {-8, 6}, {20, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerrainLoader::Overlaps(c.start, c.size, {0, 0}, {10, 10}), c.visible) << c.what;
    }
}

class TerrainLoaderStreaming : public testing::Test {
protected:
    testing_support::TestEngine test;
    engine::GameObject* player = nullptr;
    TerrainLoader* loader = nullptr;

    // Three 10 m chunks in a row east of the origin; the player's 10 m square
    // around (1, 0) overlaps the first two.
    void SetUp() override {
        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->GetTransform().SetPosition({1, 0, 0});
        nlohmann::json node = {
            {"name", "Terrain"},
            {"components",
             {{{"type", "TerrainLoader"},
               {"fields",
                {{"TerrainAssets",
                  {"Tests/Templates/ChunkA.template", "Tests/Templates/ChunkB.template",
                   "Tests/Templates/ChunkC.template"}},
                 {"VisibleRectAroundPlayer", {0, 0, 10, 10}},
                 {"_terrainPositions", {{-5, 0, -5}, {5, 0, -5}, {15, 0, -5}}},
                 {"_terrainDimensions", {{10, 10}, {10, 10}, {10, 10}}}}}}}}};
        engine::ObjectBuilder builder(test.engine.Assets(), "Tests/Terrain.template");
        engine::GameObject* root = builder.BuildTree(node, nullptr, test.engine.Scenes().ActiveScene());
        ASSERT_TRUE(builder.Finish()) << builder.FirstError();
        loader = root->GetComponent<TerrainLoader>();
        ASSERT_NE(loader, nullptr);
    }
    // A frame too short for a physics step: loads land, nothing is decided.
    void Land() { test.engine.Step(0.001); }
    void PhysicsStep() { test.engine.Step(1.0 / 30); }
    size_t Children() const { return loader->GetTransform().Children().size(); }
};

// Walking east loads the chunk ahead and releases the one behind; a chunk
// left behind while its load runs is released at the first step after it
// lands, and nothing is held once it has gone.
TEST_F(TerrainLoaderStreaming, ChunksFollowThePlayerAndALeftLoadGoesOnceLanded) {
    PhysicsStep();
    EXPECT_EQ(loader->LoadingCount(), 2u) << "A and B overlap the player's square";
    Land();
    EXPECT_TRUE(loader->IsLoaded("Tests/Templates/ChunkA.template"));
    EXPECT_TRUE(loader->IsLoaded("Tests/Templates/ChunkB.template"));
    EXPECT_EQ(Children(), 2u);

    player->GetTransform().SetPosition({16, 0, 0});
    PhysicsStep();  // A goes, C starts loading
    EXPECT_FALSE(loader->IsLoaded("Tests/Templates/ChunkA.template"));
    EXPECT_EQ(loader->LoadingCount(), 1u);
    player->GetTransform().SetPosition({1, 0, 0});
    PhysicsStep();  // C is out of range again but still loading: kept; A loads again
    Land();
    EXPECT_TRUE(loader->IsLoaded("Tests/Templates/ChunkC.template")) << "landed out of range, kept until a step";
    EXPECT_EQ(Children(), 3u);
    PhysicsStep();
    EXPECT_FALSE(loader->IsLoaded("Tests/Templates/ChunkC.template"));
    EXPECT_EQ(loader->LoadedCount(), 2u);
    EXPECT_EQ(Children(), 2u);
    EXPECT_EQ(test.engine.Assets().HeldInstances(), 2u) << "C's hold on its template went with it";
}

// A pause while chunks load drops them; loads asked for before the pause
// that land after it are released at once, so each chunk stands once even
// when the next step asked again before they landed.
TEST_F(TerrainLoaderStreaming, APauseDuringALoadLeavesNoDuplicate) {
    PhysicsStep();
    ASSERT_EQ(loader->LoadingCount(), 2u);
    test.engine.SetApplicationPaused(true);
    EXPECT_EQ(loader->LoadingCount() + loader->LoadedCount(), 0u);
    test.engine.SetApplicationPaused(false);
    // A second physics step in the same frame asks again before the old loads land.
    loader->FixedUpdate();
    EXPECT_EQ(loader->LoadingCount(), 2u);
    Land();  // old and new land together; the old go at once
    for (int i = 0; i < 3; ++i) PhysicsStep();
    EXPECT_EQ(loader->LoadedCount(), 2u);
    EXPECT_EQ(Children(), 2u) << "each chunk once";
    EXPECT_EQ(test.engine.Assets().HeldInstances(), 2u);

    test.engine.SetApplicationPaused(true);
    test.engine.Step(0.001);
    EXPECT_EQ(Children(), 0u) << "a pause drops the loaded chunks too";
    EXPECT_EQ(test.engine.Assets().HeldInstances(), 0u);
    test.engine.SetApplicationPaused(false);
    PhysicsStep();
    Land();
    EXPECT_EQ(loader->LoadedCount(), 2u) << "rebuilt around the player from nothing";
}

TEST(AssetInstances, ReleasedThroughTheirReferenceOnly) {
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    engine::AssetLoader& assets = test.engine.Assets();
    engine::GameObject* a = assets.InstantiateNow("Tests/Templates/ChunkA.template");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(assets.HeldInstances(), 1u);
    EXPECT_FALSE(assets.ReleaseInstance({"Tests/Templates/ChunkB.template"}, a)) << "another template's reference";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no instance of"));
    EXPECT_TRUE(assets.ReleaseInstance({"Tests/Templates/ChunkA.template"}, a));
    EXPECT_EQ(assets.HeldInstances(), 0u);
    test.engine.Step(0.001);
    EXPECT_EQ(engine::GameObject::Find("ChunkA"), nullptr) << "destroyed";
}

}  // namespace
