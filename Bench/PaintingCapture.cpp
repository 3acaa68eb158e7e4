/*
 * Times two parts of the painting feature: capturing a painting as PNG from an off-screen frame,
 * and rebuilding a wall of hung paintings from inventory records and stored pictures. The capture
 * benchmark assembles a masked painting from sprites, renders it once and then repeats the capture
 * alone. The wall benchmark writes its pictures to a temporary folder, points the save system at
 * it, and steps the engine until the pictures appear. It puts the save system back and deletes the
 * folder at the end.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/PngCodec.h"
#include "Scripts/Painting/FramedPainting.h"
#include "Scripts/Painting/PaintingCapture.h"
#include "Scripts/Painting/PaintingWall.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace engine;

std::string ContentRoot() {
    const char* root = std::getenv("TEATIME_CONTENT");
    return root && *root ? root : "Content";
}

// The reveal's capture frame: the painting's framed square (most of the
// screen's height) read back and encoded as PNG, against a 16.7 ms frame.
void BM_CaptureFrame(benchmark::State& state) {
    // The two numbers come from the Args pairs at the registration, width first, so each pair runs
    // as a benchmark of its own.
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    EngineOptions options;
    options.contentRoot = ContentRoot();
    Engine engine(options);
    if (!Renderer::Current().CreateOffscreen(width, height)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    GameObject* frame = GameObject::Create("Mask");
    frame->GetTransform().SetLocalScale({10, 10, 1});
    auto* mask = frame->AddComponent<SpriteMask>();
    mask->SetSprite(LoadSpriteByAddress("Sprites/Paintings/Parts.png[mask]"));
    const char* parts[] = {"background", "red", "green", "blue", "yellow", "purple"};
    for (int i = 0; i < 6; ++i) {
        GameObject* part = GameObject::Create(parts[i]);
        // The background sits at the origin, and the five parts spread over it: red at (-2.4, 1),
        // green at (-0.8, 2), blue at (0.8, 0), yellow at (2.4, 1) and purple at (4, 2).
        part->GetTransform().SetPosition({i == 0 ? 0.0f : -4.0f + 1.6f * i, i == 0 ? 0.0f : 1.0f * (i % 3), 0});
        part->GetTransform().SetLocalScale(glm::vec3(i == 0 ? 10.0f : 2.0f));
        auto* sprite = part->AddComponent<SpriteRenderer>();
        sprite->SetSprite(LoadSpriteByAddress(std::string("Sprites/Paintings/Parts.png[") + parts[i] + "]"));
        // Orders follow the array, so the background has the lowest and every colour its own.
        sprite->SetSortingOrder(i);
    }
    // One frame is drawn before the loop. The loop never steps the engine, so the scene stays the
    // same and only the capture is timed.
    engine.Step();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string png = PaintingCapture::CapturePng(*mask, *camera);
        bytes = png.size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CaptureFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// A hall's wall rebuilding ten hung paintings from their records: the
// frames made, each 400 x 400 picture read from the store and decoded.
void BM_WallRebuildTen(benchmark::State& state) {
    EngineOptions options;
    options.contentRoot = ContentRoot();
    Engine engine(options);
    // The process id in the name keeps two runs at the same time out of each other's folder.
    std::string folder = std::filesystem::temp_directory_path() / ("teatime-bench-wall-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder + "/SavedPaintings");
    // Replaces the save store for the whole process, and must happen before the walls below read
    // their pictures.
    SaveLoadSystem::SetPlatformSaveLoad(std::make_unique<SaveLoadFileSystem>(folder));
    InventorySystem::Instance().InitializeEmpty(GameCatalog::Load());
    std::vector<std::uint8_t> png = PngCodec::Encode(Image(400, 400, Pixel{200, 120, 40, 255}));
    for (int i = 0; i < 10; ++i) {
        std::string key = "bench" + std::to_string(i);
        // The stream is a temporary, closed at the end of the statement, so the file is fully
        // written before anything reads it. Its name repeats the key stored in the record, such as
        // bench0, which ties picture and item together.
        std::ofstream(folder + "/SavedPaintings/" + key + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        InventorySystem::Instance().CreateItem("framedPainting", PropertyMap{{"PaintingKey", key},
                                                                             {"LocationX", 2.0 * i}, {"LocationZ", 1.0}});
    }
    for (auto _ : state) {
        GameObject* hall = GameObject::Create("Hall");
        GameObject* wallObject = GameObject::Create("PaintingWall");
        wallObject->GetTransform().SetParent(&hall->GetTransform(), false);
        wallObject->AddComponent<PaintingWall>();
        std::vector<FramedPainting*> frames;
        // The pictures may need several frames to come in, so the children are gathered anew after
        // each step. The wait ends once ten frames hold a picture, or after 20 steps.
        for (int frame = 0; frame < 20; ++frame) {
            engine.Step();
            frames.clear();
            hall->GetComponentsInChildren<FramedPainting>(frames);
            int shown = 0;
            for (FramedPainting* framed : frames) shown += framed->Picture() ? 1 : 0;
            if (shown == 10) break;
        }
        // The wall hangs under the hall and goes with it. The step afterwards lets the removal
        // take effect before the next pass makes a new hall, and both are part of the timing.
        GameObject::Destroy(hall);
        engine.Step();
    }
    // The store is reset first, so the save system no longer uses the folder when it is deleted.
    SaveLoadSystem::ResetPlatformSaveLoad();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WallRebuildTen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
