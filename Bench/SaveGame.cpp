/*
 * Times saving and loading the demo world through SaveLoadSystem, and a bare write of the same
 * bytes for comparison. Each benchmark first builds a DemoWorld, which prepares dialogue,
 * inventory and scene and installs a file store over a temporary folder. The load and plain-write
 * benchmarks save slot 0 once before their loops, since one needs a save to read and the other
 * takes its bytes from that file. The benchmarks share the folder and the static save system, so
 * each DemoWorld installs its own store anew.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/StoryVariables.h"

// The game's own save of the demo world: the conversation state of the real
// database and an inventory of every stackable item of the catalog, gathered
// and written through the facade and the file store, then read back and
// applied; next to a plain write, flush and rename of the same bytes.
namespace {

std::string Folder() {
    auto folder = std::filesystem::temp_directory_path() / "teatime-bench-savegame";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Members are initialised in order before the constructor body runs, so the engine is already
// there when objects are created and the folder is ready when the store is given it. The engine is
// also destroyed last.
struct DemoWorld {
    engine::Engine engine;
    std::string folder = Folder();

    DemoWorld() {
        engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Error);
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        auto* manager = managerObject->AddComponent<engine::DialogueManager>();
        manager->LoadDatabase("Dialogue/Database.json");
        auto catalog = GameCatalog::Load();
        // The inventory must be set up with the catalog before the loop below adds items to it.
        engine::InventorySystem::Instance().InitializeEmpty(catalog);
        for (const auto& definition : catalog->Definitions()) {
            if (definition->IsStackable()) PlayerController::AddToInventory(definition->Key(), 7);
        }
        engine::InventorySystem::Instance().SetBalance(1234);
        StoryVariables().SetDayNumber(12);
        engine.Settings().AddScene("Scenes/Demo");
        engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo", engine::LoadSceneMode::Additive);
        // Steps two frames after asking for the scene, so that loading can move on before the
        // first save is taken.
        engine.StepFrames(2);
        SaveLoadSystem::SetPlatformSaveLoad(std::make_unique<SaveLoadFileSystem>(folder));
    }

    // Starts the task without stepping any frames. Callers use the saved file or the load result
    // straight afterwards, so a task given to this must finish within Start.
    void Run(engine::Task<> task) { engine.Tasks().Start(std::move(task)); }
};

void BM_GatherAndWriteDemoSave(benchmark::State& state) {
    DemoWorld world;
    for (auto _ : state) world.Run(SaveLoadSystem::PlatformSaveLoad()->SaveToSlot(0, std::nullopt));
    std::string bytes;
    std::string error;
    // Read back after timing, only to report the size of the save.
    engine::FileSystem::ReadAll(world.folder + "/" + SaveFileNames::CurrentSave(0), bytes, error);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_GatherAndWriteDemoSave)->Unit(benchmark::kMicrosecond);

void BM_ReadAndApplyDemoSave(benchmark::State& state) {
    DemoWorld world;
    world.Run(SaveLoadSystem::PlatformSaveLoad()->SaveToSlot(0, std::nullopt));
    for (auto _ : state) world.Run(SaveLoadSystem::LoadAndApplyActiveSaveData());
    // Checked once after the loop, so the check adds nothing to the measured time.
    if (SaveLoadSystem::LoadFailed()) state.SkipWithError("the demo save did not load");
}
BENCHMARK(BM_ReadAndApplyDemoSave)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written, flushed and renamed by hand.
void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
    DemoWorld world;
    world.Run(SaveLoadSystem::PlatformSaveLoad()->SaveToSlot(0, std::nullopt));
    std::string bytes;
    std::string error;
    engine::FileSystem::ReadAll(world.folder + "/" + SaveFileNames::CurrentSave(0), bytes, error);
    std::string path = world.folder + "/plain.dat";
    // The temporary file sits in the same folder as its target, which keeps the rename within one
    // file system.
    std::string temporary = path + ".tmp";
    for (auto _ : state) {
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write counts as a failure too, not only a return of -1.
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
        // Comes after the flush, so the final name is given only to bytes already handed to the
        // disk. It replaces the file left by the previous iteration.
        std::rename(temporary.c_str(), path.c_str());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
