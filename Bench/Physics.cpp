/*
 * Times PhysicsWorld queries and trigger steps against randomly scattered colliders. Each
 * benchmark builds a world, fills it through Populate with the count given to Arg, and only then
 * enters the timed loop, so building the scene is not measured. The random generators have fixed
 * seeds, and query positions are drawn inside the loop, so that small cost is part of the result.
 * The two probe benchmarks share one body and differ only in the grid's cell size.
 */
#include <benchmark/benchmark.h>

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Physics/PhysicsWorld.h"

namespace {

using namespace engine;

// A thousand pickables, patches and props scattered over 200 m by 200 m, on
// four layers, the way a loaded village and farm look to the queries.
void Populate(PhysicsWorld& world, int count) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> across(-100, 100), size(0.3f, 3), turn(0, 6.28f);
    for (int i = 0; i < count; ++i) {
        ColliderDesc desc;
        desc.pose.position = {across(random), 0, across(random)};
        desc.pose.rotation = glm::angleAxis(turn(random), glm::vec3(0, 1, 0));
        // Layers cycle through 8 to 11 and shapes through three kinds, so i = 5 gives a capsule on
        // layer 9. As 3 and 4 share no factor, twelve colliders in a row cover every pairing of
        // shape and layer.
        desc.layer = 8 + i % 4;
        desc.isTrigger = i % 7 == 0;
        switch (i % 3) {
            case 0: desc.shape = ColliderShape::Sphere({}, size(random)); break;
            case 1: desc.shape = ColliderShape::Box({}, {size(random), size(random), size(random)}); break;
            default: desc.shape = ColliderShape::Capsule({}, size(random) * 0.4f, size(random) * 2); break;
        }
        world.Add(desc);
    }
}

void SphereCast(benchmark::State& state, float cellSize) {
    PhysicsWorld world(cellSize);
    Populate(world, static_cast<int>(state.range(0)));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-100, 100);
    RaycastHit hits[3];
    // Two of the four layers that Populate hands out, so the mask leaves about half the colliders
    // as candidates.
    const std::uint32_t mask = (1u << 8) | (1u << 9);
    long found = 0;
    for (auto _ : state) {
        glm::vec3 origin{across(random), 1, across(random)};
        found += world.SphereCastNonAlloc(origin, 3, {0, -1, 0}, hits, 3, 3, mask);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}

void BM_ProbeSphereCast(benchmark::State& state) { SphereCast(state, 8.0f); }
// The same scene with the grid reduced to one cell: every query tests every collider.
void BM_ProbeSphereCastNoGrid(benchmark::State& state) { SphereCast(state, 1e6f); }

void BM_LongSphereCast(benchmark::State& state) {
    PhysicsWorld world;
    Populate(world, static_cast<int>(state.range(0)));
    std::mt19937 random(9);
    std::uniform_real_distribution<float> across(-100, 100), turn(0, 6.28f);
    RaycastHit hits[8];
    for (auto _ : state) {
        float a = turn(random);
        glm::vec3 origin{across(random), 0.5f, across(random)};
        benchmark::DoNotOptimize(
            world.SphereCastNonAlloc(origin, 0.5f, {std::cos(a), 0, std::sin(a)}, hits, 8, 30, kAllLayers));
    }
}

void BM_PlacementRays(benchmark::State& state) {
    PhysicsWorld world;
    Populate(world, static_cast<int>(state.range(0)));
    ColliderDesc floor;
    floor.shape = ColliderShape::Box({}, {200, 0.2f, 200});
    // Populate stops at layer 11, so the 1u << 12 mask below lets the rays see this floor and none
    // of the scattered colliders.
    floor.layer = 12;
    world.Add(floor);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-90, 90);
    RaycastHit hits[3];
    const glm::vec3 offsets[] = {{0, 0, 1.5f}, {0, 0, -1.5f}, {-1.5f, 0, 0}, {1.5f, 0, 0}};
    for (auto _ : state) {
        glm::vec3 cursor{across(random), 0, across(random)};
        // How many of the four points around the cursor have floor beneath them, from 0 to 4: each
        // comparison adds one at most, however many hits the ray returns.
        int valid = 0;
        for (auto d : offsets) {
            valid += world.RaycastNonAlloc({cursor.x + d.x, 5, cursor.z + d.z}, {0, -1, 0}, hits, 3, 10, 1u << 12) > 0;
        }
        benchmark::DoNotOptimize(valid);
    }
}

void BM_TriggerStep(benchmark::State& state) {
    PhysicsWorld world;
    Populate(world, static_cast<int>(state.range(0)));
    // Nothing is moved between steps, so this is the cost of a scene at rest.
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.StepTriggers().size());
    }
}

BENCHMARK(BM_ProbeSphereCast)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ProbeSphereCastNoGrid)->Arg(1000);
BENCHMARK(BM_LongSphereCast)->Arg(1000);
BENCHMARK(BM_PlacementRays)->Arg(1000);
BENCHMARK(BM_TriggerStep)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
