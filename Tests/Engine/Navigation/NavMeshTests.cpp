/*
 * Checks NavMesh alone first (building, nearest point, paths), then NavigationWorld, which moves
 * agents over such a mesh. The world tests start from a flat floor centred on the origin, and time
 * passes for an agent when the test calls Update, so a walk is a loop of short updates until the
 * path is gone. LogCapture swaps the shared log handler while it lives, which lets a test see that
 * a refused call also left a warning. Positions are compared with tolerances because the mesh
 * surface may lie slightly off the source ground.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace engine {
namespace {

// Collects warnings so a test can tell that a refusal was logged.
class LogCapture {
public:
    // The handler captures this, so the object has to stay where it was built until its destructor
    // puts the previous handler back. Nested captures must end in reverse order, as scopes do.
    LogCapture() {
        _previous = Log::SetHandler([this](const LogEntry& entry) {
            if (entry.level != LogLevel::Log) {
                lines.push_back(entry.message);
            }
        });
    }
    ~LogCapture() { Log::SetHandler(_previous); }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    Log::Handler _previous;
};

// The quad is centred, so Floor(20, 20) reaches from -10 to 10 on both axes.
NavMeshSource Floor(float sizeX, float sizeZ) {
    NavMeshSource source;
    source.AddQuad({0, 0, 0}, sizeX, sizeZ);
    return source;
}

// Leaves height out, since an agent stands on the voxelised surface rather than exactly at y = 0.
float Across(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Steps until the agent stops having a path, or the time runs out.
float WalkUntilArrived(NavigationWorld& world, NavAgentId agent, float limit,
                       std::vector<glm::vec3>* trail = nullptr) {
    // A result below the limit means the path ended in time. With no path at the start the result
    // is 0, which looks like an instant arrival, so callers first assert that the destination was
    // accepted or the path exists.
    float t = 0;
    for (; t < limit && world.HasPath(agent); t += 0.02f) {
        world.Update(0.02f);
        if (trail) {
            trail->push_back(world.Position(agent));
        }
    }
    return t;
}

TEST(NavMesh, PathCornersFollowTheGroundAndStopAtItsEdge) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(20, 20), {}));
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(mesh.FindPath({-8, 0, -8}, {8, 0, 8}, corners));
    EXPECT_EQ(corners.size(), 2u) << "open ground is one straight leg";
    EXPECT_NEAR(NavMesh::Length(corners), glm::length(glm::vec2(16, 16)), 0.3f);

    glm::vec3 onMesh;
    EXPECT_TRUE(mesh.FindNearest({0, 0.5f, 0}, 1, onMesh));
    EXPECT_NEAR(onMesh.y, 0, 0.25f);
    // The floor ends at x = 10, 30 m short of this point, and the search reaches only 1 m.
    EXPECT_FALSE(mesh.FindNearest({40, 0, 0}, 1, onMesh));
    EXPECT_FALSE(mesh.FindPath({0, 0, 0}, {40, 0, 0}, corners));
}

TEST(NavMesh, BuildRefusesGeometryNoAgentCanUse) {
    LogCapture log;
    NavMesh mesh;
    EXPECT_FALSE(mesh.Build(NavMeshSource{}, {}));
    EXPECT_FALSE(mesh.Build(Floor(0.5f, 0.5f), {})) << "narrower than the agent";
    NavMeshSource wall;
    // All three corners have x = 0, so the triangle stands upright and offers no walkable slope.
    wall.AddTriangles({{0, 0, 0}, {0, 5, 0}, {0, 5, 5}}, {0, 1, 2});
    EXPECT_FALSE(mesh.Build(wall, {}));
    EXPECT_FALSE(mesh.Ready());
    // One line for each refused build: empty, too narrow, too steep. It is counted before the next
    // build so that nothing logged there can blur it.
    EXPECT_EQ(log.lines.size(), 3u);

    NavMeshBuildSettings silly;
    silly.cellSize = -1;
    silly.tileSize = 100000;
    EXPECT_TRUE(mesh.Build(Floor(10, 10), silly)) << "bad settings fall back to the defaults";
    EXPECT_FLOAT_EQ(mesh.Settings().cellSize, NavMeshBuildSettings{}.cellSize);
}

TEST(NavigationWorld, AgentWalksAroundAnObstacleAndArrives) {
    NavigationWorld world;
    ASSERT_TRUE(world.Build(Floor(24, 12), {}));
    NavObstacleDesc wall;
    wall.center = {0, 1, -1};
    // Centred at z = -1, the block covers z from -6 to 4 on a floor ending at 6, so the gap is 2 m
    // wide.
    wall.size = {1, 2, 10};  // leaves a gap only on the +z side
    NavObstacleId obstacle = world.AddObstacle(wall);
    NavAgentId agent = world.AddAgent({-9, 0, 0});
    // An update of zero length lets the world take in the obstacle before a path is asked for,
    // without moving the agent.
    world.Update(0);

    ASSERT_TRUE(world.SetDestination(agent, {9, 0, 0}));
    world.Update(0.02f);
    EXPECT_TRUE(world.HasPath(agent));
    // Touching the block's bare corners at z = 4 would take about 9.39 + 1 + 9.39 = 19.8 m, so
    // more than 20 also shows that the path keeps its distance from them.
    EXPECT_GT(world.RemainingDistance(agent), 20.0f) << "the way round is longer than the 18 m straight line";

    std::vector<glm::vec3> trail;
    float took = WalkUntilArrived(world, agent, 30, &trail);
    EXPECT_LT(took, 30) << "never arrived";
    EXPECT_FALSE(world.HasPath(agent));
    EXPECT_FLOAT_EQ(world.RemainingDistance(agent), 0);
    EXPECT_LT(Across(world.Position(agent), {9, 0, 0}), 0.15f);
    EXPECT_NEAR(world.Position(agent).y, 0, 0.25f) << "within a voxel of the ground";
    EXPECT_EQ(world.Velocity(agent), glm::vec3(0.0f));
    bool wentRound = false;
    for (auto p : trail) {
        EXPECT_FALSE(std::abs(p.x) < 0.5f && p.z < 4.0f) << "walked through the obstacle at " << p.x << ", " << p.z;
        // The footprint check alone would miss an agent that jumped over the 1 m thick block
        // between two samples; having been beyond z = 4 rules that out.
        wentRound = wentRound || p.z > 4.0f;
    }
    EXPECT_TRUE(wentRound);

    // Switched off, the obstacle no longer bends the way back.
    world.SetObstacleEnabled(obstacle, false);
    world.Update(0);
    ASSERT_TRUE(world.SetDestination(agent, {-9, 0, 0}));
    world.Update(0.02f);
    EXPECT_NEAR(world.RemainingDistance(agent), 18.0f, 0.5f);
}

TEST(NavigationWorld, ObstacleDroppedOnAPathMakesTheAgentReplan) {
    NavigationWorld world;
    ASSERT_TRUE(world.Build(Floor(24, 12), {}));
    NavAgentId agent = world.AddAgent({-9, 0, 0});
    ASSERT_TRUE(world.SetDestination(agent, {9, 0, 0}));
    // Puts the agent on its way before the block appears. The destination is not set again, so the
    // way round must come from the world's own replanning.
    world.Update(0.5f);
    NavObstacleDesc wall;
    wall.center = {0, 1, -1};
    wall.size = {1, 2, 10};
    world.AddObstacle(wall);
    std::vector<glm::vec3> trail;
    EXPECT_LT(WalkUntilArrived(world, agent, 30, &trail), 30);
    for (auto p : trail) {
        ASSERT_FALSE(std::abs(p.x) < 0.5f && p.z < 4.0f) << "walked through the obstacle at " << p.x << ", " << p.z;
    }
}

TEST(NavigationWorld, RefusedDestinationsAreLoggedAndHarmless) {
    struct Case {
        const char* name;
        bool withMesh;
        glm::vec3 target;
        const char* logged;
    };
    const Case cases[] = {
        {"no mesh", false, {1, 0, 1}, "no navigation mesh"},
        {"off the mesh", true, {60, 0, 0}, "off the navigation mesh"},
        {"far below the mesh", true, {0, -30, 0}, "off the navigation mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps one case's warning from satisfying the next.
        LogCapture log;
        NavigationWorld world;
        if (c.withMesh) {
            ASSERT_TRUE(world.Build(Floor(10, 10), {}));
        }
        NavAgentId agent = world.AddAgent({0, 0, 0});
        EXPECT_FALSE(world.SetDestination(agent, c.target));
        EXPECT_FALSE(world.HasPath(agent));
        EXPECT_TRUE(log.Contains(c.logged));
        world.Update(0.1f);
        EXPECT_NEAR(glm::length(world.Position(agent)), 0, 0.3f);
        EXPECT_FLOAT_EQ(world.RemainingDistance(agent), 0);
    }
}

TEST(NavigationWorld, VelocityMoveAndWarpStayOnTheSurface) {
    NavigationWorld world;
    ASSERT_TRUE(world.Build(Floor(10, 10), {}));
    NavAgentId agent = world.AddAgent({0, 0, 0});

    world.SetVelocity(agent, {2, 0, 0});
    EXPECT_EQ(world.Velocity(agent), glm::vec3(2, 0, 0));
    // 50 steps of 0.02 s make 1 s, which at 2 m/s ends at x = 2.
    for (int i = 0; i < 50; ++i) {
        world.Update(0.02f);
    }
    EXPECT_NEAR(world.Position(agent).x, 2.0f, 0.1f);
    EXPECT_FALSE(world.HasPath(agent));
    // Another 4 s would carry the agent to x = 10, twice as far as the floor's edge at 5.
    for (int i = 0; i < 200; ++i) {
        world.Update(0.02f);
    }
    EXPECT_LT(world.Position(agent).x, 5.0f - 0.4f) << "steering stops at the mesh's edge";
    // Steering lasts until it is replaced, so it is zeroed here; otherwise later updates would
    // push the agent on.
    world.SetVelocity(agent, {0, 0, 0});
    world.Update(0.02f);

    ASSERT_TRUE(world.Warp(agent, {-2, 0.5f, 1}));
    EXPECT_LT(Across(world.Position(agent), {-2, 0, 1}), 0.05f);
    world.Move(agent, {1, 0, 0});
    EXPECT_NEAR(world.Position(agent).x, -1, 0.05f);
    world.Move(agent, {0, 0, 20});
    EXPECT_LT(world.Position(agent).z, 5.0f) << "moving stops at the mesh's edge";

    LogCapture log;
    glm::vec3 before = world.Position(agent);
    EXPECT_FALSE(world.Warp(agent, {50, 0, 50}));
    EXPECT_EQ(world.Position(agent), before);
    EXPECT_FALSE(log.lines.empty());
}

TEST(NavigationWorld, AgentsSurviveDisableAndRebuild) {
    NavigationWorld world;
    ASSERT_TRUE(world.Build(Floor(10, 10), {}));
    NavAgentId agent = world.AddAgent({1, 0, 1});
    world.SetSpeed(agent, 5);
    EXPECT_FLOAT_EQ(world.Speed(agent), 5);

    world.SetAgentEnabled(agent, false);
    {
        // The inner scope restores the log handler straight after the refused call.
        LogCapture log;
        EXPECT_FALSE(world.SetDestination(agent, {3, 0, 3}));
    }
    world.SetAgentEnabled(agent, true);
    ASSERT_TRUE(world.SetDestination(agent, {4, 0, 4}));

    // A new mesh (another scene loaded) keeps the agent and its errand.
    NavMeshSource bigger = Floor(10, 10);
    // This quad meets the first at x = 5, so the ground under the agent and its target is still
    // there after the rebuild.
    bigger.AddQuad({10, 0, 0}, 10, 10);
    ASSERT_TRUE(world.Build(bigger, {}));
    EXPECT_TRUE(world.HasPath(agent));
    EXPECT_LT(WalkUntilArrived(world, agent, 10), 10);
    EXPECT_LT(Across(world.Position(agent), {4, 0, 4}), 0.15f);
    EXPECT_FLOAT_EQ(world.Speed(agent), 5);

    world.ClearMesh();
    EXPECT_FALSE(world.HasMesh());
    LogCapture log;
    EXPECT_FALSE(world.SetDestination(agent, {1, 0, 1}));
}

}  // namespace
}  // namespace engine
