#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/TerrainCollider.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// Flat walkable ground of `size` metres from `corner`, a sample a metre apart.
GameObject* Ground(const char* name, glm::vec3 corner, int size) {
    GameObject* ground = GameObject::Create(name);
    ground->GetTransform().SetPosition(corner);
    auto field = std::make_shared<HeightFieldData>();
    field->columns = size + 1;
    field->rows = size + 1;
    field->heights.assign(static_cast<size_t>(field->columns) * field->rows, 0.0f);
    ground->AddComponent<TerrainCollider>()->SetHeightField(field);
    return ground;
}

int TilesWorked(const NavMesh& mesh) { return mesh.TilesSinceBuild().built + mesh.TilesSinceBuild().reused; }

class NavTileStreaming : public testing::Test {
protected:
    testing_support::TestEngine test;
    NavigationSystem& navigation = NavigationSystem::Current();

    void SetUp() override {
        // The village, and room for ground streamed in up to 100 m east.
        navigation.CoverGround({{-24, -24}, {100, 24}});
        Ground("Village", {-24, 0, -20}, 48);
        test.engine.Step(1.0 / 30);
        ASSERT_TRUE(navigation.World().HasMesh());
    }
    void StepUntilBuilt() {
        for (int i = 0; i < 100 && navigation.PendingTiles() > 0; ++i) test.engine.Step(1.0 / 30);
        ASSERT_EQ(navigation.PendingTiles(), 0u);
    }
    std::vector<glm::vec3> Path(glm::vec3 from, glm::vec3 to) {
        std::vector<glm::vec3> corners;
        navigation.World().Mesh().FindPath(from, to, corners);
        return corners;
    }
};

// A chunk joining east of the village rebuilds only the tiles its ground
// reaches, a few a frame, and gives the paths of a whole build; a walker
// beside it keeps its place and its way; the chunk leaving takes its ground.
TEST_F(NavTileStreaming, AChunkJoiningRebuildsOnlyItsTilesAndWalkersKeepTheirPlace) {
    GameObject* walker = GameObject::Create("Walker");
    walker->GetTransform().SetPosition({20, 0, 2});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    GameObject* stander = GameObject::Create("Stander");
    stander->GetTransform().SetPosition({22, 0, -3});
    auto* still = stander->AddComponent<NavMeshAgent>();
    test.engine.Step(1.0 / 30);
    ASSERT_TRUE(agent->SetDestination({-20, 0, 2}));
    const glm::vec3 standing = stander->GetTransform().Position();
    const int wholeBuilds = navigation.WholeBuilds();

    navigation.SetTileBudget(0);
    GameObject* chunk = Ground("Chunk", {24, 0, -20}, 40);
    const std::vector<NavMesh::TileCoord> reached = navigation.World().Mesh().TilesTouching({{24, -20}, {64, 20}});
    const size_t queued = navigation.PendingTiles();
    EXPECT_EQ(queued, reached.size());
    test.engine.Step(1.0 / 30);
    EXPECT_EQ(navigation.PendingTiles(), queued - 1) << "a budget of nothing still spends one tile a frame";
    navigation.SetTileBudget(0.004);
    StepUntilBuilt();

    EXPECT_EQ(navigation.WholeBuilds(), wholeBuilds) << "no whole build for a chunk within the covered ground";
    EXPECT_EQ(TilesWorked(navigation.World().Mesh()), static_cast<int>(reached.size()))
        << "only the tiles the chunk reaches were built";
    const std::vector<glm::vec3> across = Path({-20, 0, 0}, {60, 0, 0});
    ASSERT_FALSE(across.empty());
    EXPECT_NEAR(across.back().x, 60, 0.3f) << "a path crosses the chunk to its far side";
    NavMeshSource both;
    for (auto [corner, size] : {std::pair{glm::vec3(-24, 0, -20), 48}, std::pair{glm::vec3(24, 0, -20), 40}}) {
        HeightFieldData field;
        field.columns = field.rows = size + 1;
        field.heights.assign(static_cast<size_t>(field.columns) * field.rows, 0.0f);
        Pose pose;
        pose.position = corner;
        both.AddHeightField(field, pose);
    }
    NavMesh whole;
    ASSERT_TRUE(whole.Build(both, navigation.World().Mesh().Settings(), navigation.CoveredGround()));
    std::vector<glm::vec3> wholePath;
    whole.FindPath({-20, 0, 0}, {60, 0, 0}, wholePath);
    EXPECT_EQ(across, wholePath) << "tile by tile gives the whole build's mesh";

    EXPECT_NEAR(glm::distance(stander->GetTransform().Position(), standing), 0, 0.05f) << "the stander stays put";
    EXPECT_TRUE(still->IsOnNavMesh());
    EXPECT_TRUE(agent->HasPath()) << "the walker goes on";
    for (int i = 0; i < 600 && agent->HasPath(); ++i) test.engine.Step(1.0 / 30);
    EXPECT_NEAR(walker->GetTransform().Position().x, -20, 0.3f);

    GameObject* onChunk = GameObject::Create("OnChunk");
    onChunk->GetTransform().SetPosition({40, 0, 5});
    auto* standing2 = onChunk->AddComponent<NavMeshAgent>();
    test.engine.Step(1.0 / 30);
    ASSERT_TRUE(standing2->IsOnNavMesh());
    const glm::vec3 onChunkAt = onChunk->GetTransform().Position();

    GameObject::Destroy(chunk);
    test.engine.Step(1.0 / 30);
    StepUntilBuilt();
    EXPECT_EQ(navigation.WholeBuilds(), wholeBuilds);
    glm::vec3 onMesh;
    EXPECT_FALSE(navigation.World().Mesh().FindNearest({50, 0, 0}, 2, onMesh)) << "the chunk's ground went with it";
    EXPECT_FALSE(Path({-20, 0, 0}, {0, 0, 0}).empty()) << "the village's did not";

    // The ground coming back under an agent left standing on nothing (as
    // after an app pause) puts it back on the mesh where it stood.
    Ground("Chunk", {24, 0, -20}, 40);
    test.engine.Step(1.0 / 30);
    StepUntilBuilt();
    EXPECT_TRUE(standing2->IsOnNavMesh());
    EXPECT_NEAR(glm::distance(onChunk->GetTransform().Position(), onChunkAt), 0, 0.05f);
}

// Ground beyond the grid the mesh was made for, and a scene load, build whole.
TEST_F(NavTileStreaming, GroundBeyondTheCoveredGridBuildsWhole) {
    const int wholeBuilds = navigation.WholeBuilds();
    Ground("Far", {200, 0, 0}, 20);
    test.engine.Step(1.0 / 30);
    EXPECT_EQ(navigation.WholeBuilds(), wholeBuilds + 1);
    EXPECT_EQ(navigation.PendingTiles(), 0u);
    std::vector<glm::vec3> corners;
    EXPECT_TRUE(navigation.World().Mesh().FindPath({205, 0, 5}, {215, 0, 15}, corners));
}

}  // namespace
}  // namespace engine
