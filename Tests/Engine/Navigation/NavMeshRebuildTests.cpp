#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Navigation/NavMesh.h"

namespace engine {
namespace {

// Rolling ground around the origin, with a block standing on it that paths
// must go around.
NavMeshSource Village(glm::vec3 block) {
    HeightFieldData field;
    field.columns = 61;
    field.rows = 41;
    for (int z = 0; z < field.rows; ++z) {
        for (int x = 0; x < field.columns; ++x) field.heights.push_back(0.4f * std::sin(x * 0.2f) * std::cos(z * 0.15f));
    }
    Pose pose;
    pose.position = {-30, 0, -20};
    NavMeshSource source;
    source.AddHeightField(field, pose);
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back(block + glm::vec3(i & 1 ? 3 : -3, i & 2 ? 1.8f : -1, i & 4 ? 8 : -8));
    source.AddTriangles(corners, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6,
                                  0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    return source;
}

// A raised floor joining the village's east edge by a ramp.
void AddHouse(NavMeshSource& source) {
    source.AddTriangles({{29, 0, -3}, {36, 1.2f, -3}, {36, 1.2f, 3}, {29, 0, 3}}, {0, 3, 2, 0, 2, 1});
    source.AddQuad({42, 1.2f, 0}, 12, 10);
}

struct Leg {
    glm::vec3 from, to;
};
const Leg legs[] = {
    {{-25, 0, 0}, {25, 0, 0}},      // around the block
    {{-25, 0, -15}, {20, 0, 15}},   // corner to corner
    {{0, 0, 15}, {46, 1.2f, 2}},    // into the house, where there is one
    {{-10, 0, -18}, {-9, 0, -17}},  // a step
};

std::vector<std::vector<glm::vec3>> Paths(const NavMesh& mesh) {
    std::vector<std::vector<glm::vec3>> paths;
    for (const Leg& leg : legs) {
        paths.emplace_back();
        mesh.FindPath(leg.from, leg.to, paths.back());
    }
    return paths;
}

std::vector<std::vector<glm::vec3>> FullRebuild(const NavMeshSource& source) {
    NavMesh fresh;
    EXPECT_TRUE(fresh.Build(source, {}));
    EXPECT_EQ(fresh.LastBuild().reused, 0);
    return Paths(fresh);
}

// One mesh goes through a scene joining, leaving and a block moving; after
// each rebuild its paths are those of a mesh built from nothing, and only
// the tiles whose ground changed were built again.
TEST(NavMeshRebuild, TilesTakenBackGiveTheFullRebuildsPaths) {
    NavMeshSource village = Village({0, 0, 0});
    NavMeshSource withHouse = village;
    AddHouse(withHouse);
    NavMeshSource moved = Village({6, 0, 4});

    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(village, {}));
    const int villageTiles = mesh.LastBuild().built;
    EXPECT_EQ(mesh.LastBuild().reused, 0);
    EXPECT_GT(villageTiles, 4);
    std::vector<std::vector<glm::vec3>> villagePaths = Paths(mesh);
    EXPECT_EQ(villagePaths, FullRebuild(village));
    EXPECT_GT(NavMesh::Length(villagePaths[0]), 50.5f) << "the block stands in the way";

    struct Step {
        const char* what;
        const NavMeshSource* source;
        int atMostBuilt;
    };
    const Step steps[] = {
        {"the house joins", &withHouse, villageTiles / 2},
        {"the house leaves", &village, 0},
        {"the block moves", &moved, villageTiles / 2},
        {"the block moves back", &village, 0},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(mesh.Build(*step.source, {})) << step.what;
        EXPECT_GT(mesh.LastBuild().built + mesh.LastBuild().reused, 0) << step.what;
        EXPECT_LE(mesh.LastBuild().built, step.atMostBuilt) << step.what;
        EXPECT_GT(mesh.LastBuild().reused, 0) << step.what;
        EXPECT_EQ(Paths(mesh), FullRebuild(*step.source)) << step.what;
    }
    ASSERT_TRUE(mesh.Build(withHouse, {}));
    EXPECT_EQ(mesh.LastBuild().built, 0) << "the house's tiles are still known";
    std::vector<glm::vec3> intoHouse;
    ASSERT_TRUE(mesh.FindPath(legs[2].from, legs[2].to, intoHouse));
    EXPECT_NEAR(intoHouse.back().x, 46, 0.3f) << "the path reaches the house floor";

    NavMeshBuildSettings wider;
    wider.agentRadius = 1.0f;
    ASSERT_TRUE(mesh.Build(village, wider));
    EXPECT_EQ(mesh.LastBuild().reused, 0) << "other settings make other tiles";
}

// A long game passes through many places: tiles no recent build used are
// let go, so the store does not grow with every scene ever seen.
TEST(NavMeshRebuild, TilesUnusedForAWhileAreForgotten) {
    auto floorAt = [](float x) {
        NavMeshSource source;
        source.AddQuad({x, 0, 0}, 10, 10);
        return source;
    };
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(floorAt(0), {}));
    const size_t firstCount = mesh.Store().Count();
    for (unsigned i = 1; i < NavTileStore::KeepBuilds; ++i) ASSERT_TRUE(mesh.Build(floorAt(100.0f * i), {}));
    ASSERT_TRUE(mesh.Build(floorAt(0), {}));
    EXPECT_EQ(mesh.LastBuild().built, 0) << "used within the last builds: still known";
    for (unsigned i = 1; i <= NavTileStore::KeepBuilds; ++i) ASSERT_TRUE(mesh.Build(floorAt(100.0f * i), {}));
    EXPECT_LE(mesh.Store().Count(), NavTileStore::KeepBuilds * firstCount);
    ASSERT_TRUE(mesh.Build(floorAt(0), {}));
    EXPECT_EQ(mesh.LastBuild().reused, 0) << "unused for as many builds as are kept: forgotten";
}

}  // namespace
}  // namespace engine
