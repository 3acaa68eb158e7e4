/*
 * Times path queries, mesh builds, obstacle changes and agent movement on one synthetic landscape.
 * The mesh build benchmarks make their own meshes from the rolling ground, while the path,
 * obstacle and crowd benchmarks share a single world with walls that is built on first use.
 * Because that world outlives each benchmark, those that add something to it take it out again
 * before they return. Random numbers come from fixed seeds, so walls, agents and goals repeat from
 * run to run.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Engine/Navigation/NavigationWorld.h"

namespace {

using namespace engine;

// 200 m by 200 m of gently rolling ground sampled every metre.
NavMeshSource RollingGround() {
    HeightFieldData field;
    // 201 samples enclose 200 one-metre steps. Heights are pushed row by row with x running
    // fastest, 40,401 in all, and stay within 0.6 of zero.
    field.columns = field.rows = 201;
    for (int z = 0; z < field.rows; ++z) {
        for (int x = 0; x < field.columns; ++x) {
            field.heights.push_back(0.6f * std::sin(x * 0.11f) * std::cos(z * 0.07f));
        }
    }
    Pose pose;
    // Moves the field's corner so that samples 0 to 200 cover -100 to 100 on both axes, centring
    // the ground on the origin.
    pose.position = {-100, 0, -100};
    NavMeshSource source;
    source.AddHeightField(field, pose);
    return source;
}

// The ground with forty walls standing across it, so paths have to wind.
NavigationWorld& Village() {
    static NavigationWorld world;
    static bool built = false;
    if (!built) {
        built = true;
        world.Build(RollingGround(), {});
        std::mt19937 random(3);
        // Wall centres keep 15 m away from the ground's edges, which lie at 100.
        std::uniform_real_distribution<float> across(-85, 85), length(5, 25), turn(0, 3.14f);
        for (int i = 0; i < 40; ++i) {
            NavObstacleDesc wall;
            wall.center = {across(random), 0.5f, across(random)};
            wall.size = {length(random), 3, 1};
            wall.yawRadians = turn(random);
            world.AddObstacle(wall);
        }
        // A zero time step lets the world process the new walls without moving time on, as the
        // obstacle benchmark does after each change.
        world.Update(0);
    }
    return world;
}

void BM_PathAcross200m(benchmark::State& state) {
    const NavMesh& mesh = Village().Mesh();
    std::vector<glm::vec3> corners;
    float length = 0;
    for (auto _ : state) {
        mesh.FindPath({-95, 0, -95}, {95, 0, 95}, corners);
        // Inside the loop, so summing the path's length is timed with the search. The same vector
        // is passed each time, which lets its storage be reused.
        length = NavMesh::Length(corners);
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["corners"] = static_cast<double>(corners.size());
    state.counters["metres"] = length;
}

void BM_RandomPaths(benchmark::State& state) {
    const NavMesh& mesh = Village().Mesh();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-95, 95);
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        mesh.FindPath({across(random), 0, across(random)}, {across(random), 0, across(random)}, corners);
        benchmark::DoNotOptimize(corners.data());
    }
}

void BM_Build200mMesh(benchmark::State& state) {
    NavMeshSource source = RollingGround();
    for (auto _ : state) {
        // A new mesh for every pass, so no tiles of an earlier build are on it to be reused; the
        // rebuild benchmarks below keep theirs.
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(source, {}));
    }
}

// The same ground built again on the same mesh: every tile comes back from
// the first build, as when a scene returns.
void BM_Rebuild200mMeshUnchanged(benchmark::State& state) {
    NavMeshSource source = RollingGround();
    NavMesh mesh;
    mesh.Build(source, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.Build(source, {}));
    }
    state.counters["tiles_reused"] = mesh.LastBuild().reused;
    state.counters["tiles_built"] = mesh.LastBuild().built;
}

// A 12 m house floor joins the ground's edge and leaves again: only the
// tiles it touches are built, the first time.
void BM_Rebuild200mMeshHouseJoinsAndLeaves(benchmark::State& state) {
    NavMeshSource ground = RollingGround();
    // Copied before the floor is added, so both sources contain exactly the same ground.
    NavMeshSource withHouse = ground;
    // Centred at x = 104 and 12 m wide, the floor spans 98 to 110 and overlaps the ground's edge
    // at 100 by 2 m.
    withHouse.AddQuad({104, 0, 0}, 12, 10);
    NavMesh mesh;
    mesh.Build(ground, {});
    int built = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.Build(withHouse, {}));
        // LastBuild tells only of the latest build, so it is read after each of the two. The
        // counter is a total over all iterations, not a mean.
        built += mesh.LastBuild().built;
        benchmark::DoNotOptimize(mesh.Build(ground, {}));
        built += mesh.LastBuild().built;
    }
    state.counters["tiles_built_in_all"] = built;
}

void BM_ToggleObstacle(benchmark::State& state) {
    NavigationWorld& world = Village();
    NavObstacleDesc gate;
    gate.center = {0, 0.5f, 0};
    gate.size = {4, 2, 1};
    NavObstacleId id = world.AddObstacle(gate);
    bool on = true;
    for (auto _ : state) {
        // The first pass switches the gate off, the next on again, so the mean covers both
        // directions. The update belongs to the timing because it follows every switch.
        on = !on;
        world.SetObstacleEnabled(id, on);
        world.Update(0);
    }
    // Removed and updated so that later benchmarks find the shared world without the gate.
    world.RemoveObstacle(id);
    world.Update(0);
}

void BM_CrowdStep(benchmark::State& state) {
    NavigationWorld& world = Village();
    std::mt19937 random(8);
    std::uniform_real_distribution<float> across(-90, 90);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < state.range(0); ++i) {
        agents.push_back(world.AddAgent({across(random), 0, across(random)}));
        // Goals are given once, before timing. The loop only advances time by a sixtieth of a
        // second, so an agent that arrives gets no new goal.
        world.SetDestination(agents.back(), {across(random), 0, across(random)});
    }
    for (auto _ : state) {
        world.Update(1.0f / 60);
    }
    for (auto id : agents) {
        world.RemoveAgent(id);
    }
}

BENCHMARK(BM_PathAcross200m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomPaths)->Unit(benchmark::kMicrosecond);
// A fixed count of three full builds, instead of letting the library choose how many to run.
BENCHMARK(BM_Build200mMesh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Rebuild200mMeshUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild200mMeshHouseJoinsAndLeaves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleObstacle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStep)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
