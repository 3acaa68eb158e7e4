#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/TriggerSceneLoader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* Village = "Scenes/World";
constexpr const char* House = "Scenes/VirsHouse";
constexpr const char* Field = "Scenes/Field200";

// The game's content with one more scene: 200 m by 200 m of rolling walkable
// ground and a door to the house, in a folder of its own so the real content
// stays as it is.
std::string ContentWithField() {
    fs::path content = fs::absolute(std::getenv("TEATIME_CONTENT") ? std::getenv("TEATIME_CONTENT") : "Content");
    fs::path root = fs::temp_directory_path() / "teatime-bench-scenechange";
    fs::remove_all(root);
    fs::create_directories(root / "Scenes");
    for (const auto& entry : fs::directory_iterator(content)) {
        std::string name = entry.path().filename().string();
        if (name != "Scenes" && name != "ProjectSettings.json") fs::create_directory_symlink(entry.path(), root / name);
    }
    for (const auto& entry : fs::directory_iterator(content / "Scenes")) {
        fs::create_symlink(entry.path(), root / "Scenes" / entry.path().filename());
    }
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(content / "ProjectSettings.json"));
    settings["scenes"].push_back(Field);
    std::ofstream(root / "ProjectSettings.json") << settings.dump();

    nlohmann::json heights = nlohmann::json::array();
    for (int z = 0; z <= 200; ++z) {
        for (int x = 0; x <= 200; ++x) heights.push_back(std::round(60 * std::sin(x * 0.11) * std::cos(z * 0.07)) / 100);
    }
    nlohmann::json ground = {{"type", "TerrainCollider"},
                             {"fields", {{"columns", 201}, {"rows", 201}, {"cellSize", {1, 1}}, {"heights", heights}, {"walkable", true}}}};
    nlohmann::json door = {{"type", "TriggerSceneLoader"},
                           {"fields",
                            {{"ScenePath", House},
                             {"UnloadScenePath", Field},
                             {"PlayerPosition", {103.5, 0, 3.2}},
                             {"PlayerState", "Wave"},
                             {"Id", "VirsHouse"}}}};
    nlohmann::json scene = {
        {"objects",
         {{{"id", "field"}, {"name", "Terrain"}, {"layer", 12}, {"position", {-100, 0, -100}}, {"components", {ground}}},
          {{"id", "door"}, {"name", "FieldToVirsHouse"}, {"position", {0, 1, 0}}, {"components", {door}}}}}};
    std::ofstream(root / "Scenes" / "Field200.scene") << scene.dump();
    return root.string();
}

// The game from its base scene, headless, standing in the village.
class Game {
public:
    Game() {
        engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
        fs::path data = fs::temp_directory_path() / "teatime-bench-scenechange-data";
        fs::remove_all(data);
        fs::create_directories(data);
        engine::EngineOptions options;
        options.contentRoot = ContentWithField();
        options.dataPath = data.string();
        engine = std::make_unique<engine::Engine>(options);
        engine::Log::SetHandler([](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) engine::Log::DefaultHandler(entry);
        });
        engine->Scenes().LoadSceneAsync("Scenes/WorldBase");
        StepUntil([] { return SceneController::IsSceneLoaded("Scenes/Opening") && !LoadingScreen::Instance(); });
        engine->Scenes().UnloadSceneAsync("Scenes/Opening");
        engine->Scenes().LoadSceneAsync(Village, engine::LoadSceneMode::Additive);
        StepUntil([] { return SceneController::IsSceneLoaded(Village); });
        engine->StepFrames(10);
        idleFrame = StepTimed(120).total / 120;
    }

    struct Timing {
        double total = 0;    // seconds of all frames
        double longest = 0;  // seconds of the longest frame
        int frames = 0;
        int tilesBuilt = 0;  // navigation tiles the change built, and took back from before
        int tilesReused = 0;
    };

    Timing StepTimed(int frames) {
        Timing timing;
        for (int i = 0; i < frames; ++i) Time(timing);
        return timing;
    }

    // Walks through the door object `door` (its trigger, as the player's
    // collider fires it) and steps until `scene` is in and the screen is clear.
    Timing Through(const char* door, const char* scene, const std::function<void(TriggerSceneLoader&)>& setUp = {}) {
        engine::GameObject* object = engine::GameObject::Find(door);
        if (!object) throw std::runtime_error(std::string("no door ") + door);
        auto* loader = object->GetComponent<TriggerSceneLoader>();
        if (setUp) setUp(*loader);
        loader->Trigger();
        Timing timing;
        while (!(SceneController::IsSceneLoaded(scene) && !LoadingScreen::Instance())) {
            Time(timing);
            if (timing.frames > 60 * 20) throw std::runtime_error(std::string("no change to ") + scene);
        }
        const auto& built = engine::NavigationSystem::Current().World().Mesh().LastBuild();
        timing.tilesBuilt = built.built;
        timing.tilesReused = built.reused;
        return timing;
    }

    std::unique_ptr<engine::Engine> engine;
    double idleFrame = 0;

private:
    void Time(Timing& timing) {
        auto start = Clock::now();
        engine->Step();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        timing.total += seconds;
        timing.longest = std::max(timing.longest, seconds);
        ++timing.frames;
    }
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 60 * 30 && !done(); ++i) engine->Step();
        if (!done()) throw std::runtime_error("the game did not get going");
    }
};

// A change's own work: its frames less what as many frames cost with
// nothing changing (the fades and the clearing delay are such frames).
double Work(const Game& game, const Game::Timing& timing) { return timing.total - timing.frames * game.idleFrame; }

// `first` is the first change into the scene, `into` the last: what it
// built and took back, and how long its work took.
void Report(benchmark::State& state, const Game& game, const Game::Timing& first, const Game::Timing& into,
            double longest) {
    state.counters["first_ms"] = Work(game, first) * 1e3;
    state.counters["first_tiles_built"] = first.tilesBuilt;
    state.counters["into_ms"] = Work(game, into) * 1e3;
    state.counters["into_tiles_built"] = into.tilesBuilt;
    state.counters["into_tiles_reused"] = into.tilesReused;
    state.counters["longest_frame_ms"] = longest * 1e3;
    state.counters["idle_frame_us"] = game.idleFrame * 1e6;
    state.counters["stored_tiles_MB"] = engine::NavigationSystem::Current().World().Mesh().Store().Size() / 1e6;
}

// Village to house and back through the two real doors; the time is one
// change's work, averaged over both directions.
void BM_VillageHouseChange(benchmark::State& state) {
    Game game;
    Game::Timing first = game.Through("ToVirsHouse", House);
    game.Through("ToWorld", Village);
    double longest = 0;
    Game::Timing into;
    for (auto _ : state) {
        into = game.Through("ToVirsHouse", House);
        Game::Timing out = game.Through("ToWorld", Village);
        longest = std::max({longest, into.longest, out.longest});
        state.SetIterationTime((Work(game, into) + Work(game, out)) / 2);
    }
    Report(state, game, first, into, longest);
}
BENCHMARK(BM_VillageHouseChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// House to the 200 m field and back: the field's door and the house's back
// door, turned towards the field.
void BM_Field200Change(benchmark::State& state) {
    Game game;
    game.Through("ToVirsHouse", House);
    auto towardsField = [](TriggerSceneLoader& door) {
        door.ScenePath = Field;
        door.PlayerPosition = {0, 0, 0};
    };
    Game::Timing first = game.Through("ToWorld", Field, towardsField);
    game.Through("FieldToVirsHouse", House);
    double longest = 0;
    Game::Timing into;
    for (auto _ : state) {
        into = game.Through("ToWorld", Field, towardsField);
        Game::Timing out = game.Through("FieldToVirsHouse", House);
        longest = std::max({longest, into.longest, out.longest});
        state.SetIterationTime((Work(game, into) + Work(game, out)) / 2);
    }
    Report(state, game, first, into, longest);
    // The navigation's share of coming into the field: its rebuild alone.
    game.Through("ToWorld", Field, towardsField);
    auto start = Clock::now();
    for (int i = 0; i < 100; ++i) engine::NavigationSystem::Current().Rebuild();
    state.counters["navigation_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 100;
}
BENCHMARK(BM_Field200Change)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
