#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Bench/Village.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonAsset.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/TerrainCollider.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TerrainLoader.h"

// The village's streamed surroundings, headless (game work only, no pixels):
// the player walking 190 m east across the 200 m of chunks, the ground built
// again after an app pause, and one chunk joining split into its parts
// beside a whole rebuild of the navigation mesh.

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Frames {
    std::vector<double> ms;
    double Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double Mean() const {
        double total = 0;
        for (double m : ms) total += m;
        return ms.empty() ? 0 : total / static_cast<double>(ms.size());
    }
    void Step(engine::Engine& engine) {
        Clock::time_point start = Clock::now();
        engine.Step(1.0 / 60);
        ms.push_back(Milliseconds(Clock::now() - start));
    }
};

TerrainLoader* Loader() {
    engine::GameObject* object = engine::GameObject::Find("StreamedGround");
    return object ? object->GetComponent<TerrainLoader>() : nullptr;
}

bool Settled(engine::Engine& engine, TerrainLoader& loader) {
    auto& navigation = engine::NavigationSystem::Current();
    for (int i = 0; i < 600; ++i) {
        if (loader.LoadingCount() == 0 && loader.LoadedCount() > 0 && navigation.PendingTiles() == 0) return true;
        engine.Step(1.0 / 60);
    }
    return false;
}

// Stands the player at `at` once the ground there is in: the agent steps
// aside meanwhile, as it would carry the player back to the mesh it is on.
bool PlaceAt(engine::Engine& engine, TerrainLoader& loader, glm::vec3 at) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return false;
    auto* agent = player->GetComponent<engine::NavMeshAgent>();
    if (agent) agent->SetEnabled(false);
    player->GetTransform().SetPosition(at);
    engine.StepFrames(3, 1.0 / 60);
    const bool settled = Settled(engine, loader);
    if (agent) agent->SetEnabled(true);
    engine.StepFrames(3, 1.0 / 60);
    return settled && (!agent || agent->IsOnNavMesh());
}

void Report(benchmark::State& state, const Frames& frames) {
    state.counters["worst_ms"] = frames.Worst();
    state.counters["mean_ms"] = frames.Mean();
    state.counters["frames"] = static_cast<double>(frames.ms.size());
    state.counters["over_16ms"] =
        static_cast<double>(std::count_if(frames.ms.begin(), frames.ms.end(), [](double m) { return m > 16; }));
}

void BM_WalkAcrossStreamedGround(benchmark::State& state) {
    engine::Engine engine(bench::VillageOptions());
    if (!bench::OpenVillage(engine) || !Loader()) {
        state.SkipWithError("the village did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    TerrainLoader& loader = *Loader();
    for (auto _ : state) {
        if (!PlaceAt(engine, loader, {-95, 0, 0})) {
            state.SkipWithError("the player could not be placed on the streamed ground");
            return;
        }
        engine::Transform& body = PlayerController::Instance()->GetTransform();
        auto* agent = PlayerController::Instance()->GetComponent<engine::NavMeshAgent>();
        const int before = engine::NavigationSystem::Current().WholeBuilds();
        Frames frames;
        // Led along the road in legs that end on ground already in.
        while (body.Position().x < 95 && frames.ms.size() < 60 * 90) {
            if (!agent->HasPath() || agent->RemainingDistance() < 10) {
                agent->SetDestination({std::min(body.Position().x + 25, 97.0f), 0, 0});
            }
            frames.Step(engine);
        }
        Report(state, frames);
        state.counters["walked_m"] = body.Position().x + 95;
        state.counters["whole_builds"] = engine::NavigationSystem::Current().WholeBuilds() - before;
    }
}

void BM_ReloadAfterAppPause(benchmark::State& state) {
    engine::Engine engine(bench::VillageOptions());
    if (!bench::OpenVillage(engine) || !Loader()) {
        state.SkipWithError("the village did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    TerrainLoader& loader = *Loader();
    if (!PlaceAt(engine, loader, {40, 0, 0})) {
        state.SkipWithError("the player could not be placed on the streamed ground");
        return;
    }
    for (auto _ : state) {
        Frames frames;
        engine.SetApplicationPaused(true);
        frames.Step(engine);
        engine.SetApplicationPaused(false);
        PauseMenuUI::Close();
        auto& navigation = engine::NavigationSystem::Current();
        do {
            frames.Step(engine);
        } while ((loader.LoadingCount() > 0 || loader.LoadedCount() == 0 || navigation.PendingTiles() > 0) &&
                 frames.ms.size() < 600);
        Report(state, frames);
        state.counters["chunks"] = static_cast<double>(loader.LoadedCount());
    }
}

// One chunk beyond those loaded, its parts timed apart: reading the
// template, building its objects (inactive), waking them (colliders join the
// physics world and queue their tiles), and building the queued tiles;
// beside the whole mesh built again as every change did before.
void BM_ChunkJoinSplit(benchmark::State& state) {
    engine::Engine engine(bench::VillageOptions());
    if (!bench::OpenVillage(engine) || !Loader()) {
        state.SkipWithError("the village did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    Loader()->SetEnabled(false);
    engine.StepFrames(3);
    const char* address = "Terrain/Chunk_60_-20.template";  // beyond the loaded ring
    const char* otherAddress = "Terrain/Chunk_-100_-20.template";
    auto& assets = engine.Assets();
    auto& navigation = engine::NavigationSystem::Current();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    double load = 0, instantiate = 0, wake = 0, tiles = 0, whole = 0, fromNothing = 0, worstTile = 0;
    int tileCount = 0, runs = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        std::string error;
        auto asset = assets.Load<engine::TemplateAsset>(address, error);
        Clock::time_point t1 = Clock::now();
        engine::GameObject* chunk = assets.InstantiateNow(address, &holder->GetTransform());
        Clock::time_point t2 = Clock::now();
        holder->SetActive(true);
        Clock::time_point t3 = Clock::now();
        const size_t queued = navigation.PendingTiles();
        while (navigation.PendingTiles() > 0) {
            Clock::time_point a = Clock::now();
            navigation.RebuildQueuedTiles(0);
            worstTile = std::max(worstTile, Milliseconds(Clock::now() - a));
        }
        Clock::time_point t4 = Clock::now();
        // Another chunk new to the mesh, built in as every change was before:
        // the whole mesh at once, in one frame.
        engine::GameObject* other = assets.InstantiateNow(otherAddress, &holder->GetTransform());
        Clock::time_point t5a = Clock::now();
        navigation.Rebuild();
        Clock::time_point t5 = Clock::now();
        load += Milliseconds(t1 - t0);
        instantiate += Milliseconds(t2 - t1);
        wake += Milliseconds(t3 - t2);
        tiles += Milliseconds(t4 - t3);
        whole += Milliseconds(t5 - t5a);
        tileCount += static_cast<int>(queued);

        // The whole mesh from nothing, as before tiles were kept.
        engine::NavMeshSource source;
        for (engine::Collider* collider : engine::PhysicsSystem::Current().Colliders()) {
            auto* terrain = dynamic_cast<engine::TerrainCollider*>(collider);
            if (!terrain || !terrain->Walkable() || !terrain->Data()) continue;
            engine::Pose pose = terrain->CurrentPose();
            pose.position += pose.scale * terrain->Center();
            source.AddHeightField(*terrain->Data(), pose);
        }
        engine::NavMesh fresh;
        Clock::time_point f0 = Clock::now();
        fresh.Build(source, navigation.World().Mesh().Settings(), navigation.CoveredGround());
        fromNothing += Milliseconds(Clock::now() - f0);

        assets.ReleaseInstance({address}, chunk);
        assets.ReleaseInstance({otherAddress}, other);
        holder->SetActive(false);
        engine.StepFrames(2);
        while (navigation.PendingTiles() > 0) navigation.RebuildQueuedTiles(1);
        ++runs;
    }
    state.counters["load_ms"] = load / runs;
    state.counters["instantiate_ms"] = instantiate / runs;
    state.counters["colliders_ms"] = wake / runs;
    state.counters["tiles_ms"] = tiles / runs;
    state.counters["tiles"] = static_cast<double>(tileCount) / runs;
    state.counters["worst_tile_ms"] = worstTile;
    state.counters["whole_rebuild_ms"] = whole / runs;
    state.counters["from_nothing_ms"] = fromNothing / runs;
}

BENCHMARK(BM_WalkAcrossStreamedGround)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReloadAfterAppPause)->Unit(benchmark::kMillisecond)->Iterations(3);
// Once: later joins of the same chunks would find their tiles known.
BENCHMARK(BM_ChunkJoinSplit)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
