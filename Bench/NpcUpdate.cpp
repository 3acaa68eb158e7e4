// The villagers' re-pick: UpdateNpcs over 30 villagers of 8 states each,
// against evaluating the same conditions alone (the Lua work it cannot avoid).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Bench/Village.h"
#include "Engine/Core/Scene.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Rendering/Camera.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/QuestTracker.h"

namespace {

constexpr int Villagers = 30;
constexpr int States = 8;

// Thirty villagers on one template, each with eight states whose conditions
// ask for the day: on day 3 the pick walks five conditions from the end.
struct Village {
    // Declared first, so the engine exists before the constructor's body creates objects in it and
    // is destroyed after the other members.
    engine::Engine engine{bench::VillageOptions()};
    NpcManager* manager = nullptr;
    std::vector<std::shared_ptr<CharacterStatesObject>> assets;

    Village() {
        engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Warning);
        engine::GameObject* dialogue = engine::GameObject::Create("DialogueManager");
        dialogue->AddComponent<engine::DialogueManager>()->LoadDatabase("Dialogue/Database.json");
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<QuestTracker>();
        hud->AddComponent<InventoryNotificationUI>();
        for (int v = 0; v < Villagers; ++v) {
            auto asset = std::make_shared<CharacterStatesObject>();
            asset->Name = "Villager" + std::to_string(v);
            asset->TemplateAddress = "Villagers/Baldev.template";
            for (int s = 0; s < States; ++s) {
                CharacterStatesObject::State state;
                state.Name = "State" + std::to_string(s);
                state.Scene = "World";
                // Every state has its own spot: villager 2 in state 3 stands at x 6, z 43.
                state.WorldPosition = {v * 3.0f, 0, 40.0f + s};
                // State s holds from day s on. On day 3 states 0 to 3 are true and 4 to 7 false,
                // so a search from the end fails on 7, 6, 5 and 4 and stops at 3.
                state.Conditions = "Variable[\"DayNumber\"] >= " + std::to_string(s);
                asset->States.push_back(state);
            }
            assets.push_back(asset);
        }
        engine::GameObject* object = engine::GameObject::Create("NpcManager");
        manager = object->AddComponent<NpcManager>();
        manager->Npcs = assets;
        SceneController::SaveDataInitialized = true;
        // Set before the scene event and the frames below, so the conditions already see day 3 at
        // the first pick.
        engine::DialogueManager::Instance()->System().Lua().SetVariableInt("DayNumber", 3);
        engine::Scene world("Scenes/World", 1);
        // The event is raised by hand with a scene object made here; being a local of the
        // constructor, it stays alive through the frames that follow.
        engine::SceneManager::Current().SceneLoaded.Raise(world, engine::LoadSceneMode::Additive);
        // Steps until the manager reports its update after the load, for at most 600 frames. The
        // constructor ends either way, so the benchmark asks again before it measures.
        for (int frame = 0; frame < 600 && !manager->NpcsUpdatedAfterLoad(); ++frame) engine.Step();
    }
};

Village& TheVillage() {
    static Village village;
    return village;
}

void BM_UpdateNpcs30x8(benchmark::State& state) {
    Village& village = TheVillage();
    if (!village.manager->NpcsUpdatedAfterLoad()) {
        state.SkipWithError("the villagers did not come up");
        return;
    }
    // Keeps messages below error level out of the timed calls.
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Error);
    // The day does not change between calls, so each one evaluates the same conditions again.
    for (auto _ : state) village.manager->UpdateNpcs();
}
BENCHMARK(BM_UpdateNpcs30x8);

void BM_SameConditionsAlone30x8(benchmark::State& state) {
    // Must come before the next line: the first call builds the village, which creates the
    // dialogue manager that Instance() returns.
    Village& village = TheVillage();
    engine::LuaEnvironment& lua = engine::DialogueManager::Instance()->System().Lua();
    for (auto _ : state) {
        for (const auto& asset : village.assets) {
            // Goes backwards and stops at the first true condition, so the last matching state
            // wins. That is five evaluations per villager, 150 per iteration.
            for (auto s = asset->States.rbegin(); s != asset->States.rend(); ++s) {
                if (lua.IsTrue(s->Conditions)) break;
            }
        }
    }
}
BENCHMARK(BM_SameConditionsAlone30x8);

}  // namespace

BENCHMARK_MAIN();
