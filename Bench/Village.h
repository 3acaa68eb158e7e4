#pragma once

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Rendering/SpriteRenderer.h"

// The game as a player sees it after the opening: the base scene with the
// village on top, settled (loading screen gone, the player standing).
namespace bench {

inline engine::EngineOptions VillageOptions() {
    engine::EngineOptions options;
    const char* content = std::getenv("TEATIME_CONTENT");
    options.contentRoot = content && *content ? content : "Content";
    // A fresh data folder each time: a save left by an earlier run would
    // continue in the village instead of starting with the opening.
    auto data = std::filesystem::temp_directory_path() / "teatime-bench-data";
    std::filesystem::remove_all(data);
    options.dataPath = data.string();
    return options;
}

inline bool Loaded(const char* name) {
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (loaded == name) return true;
    }
    return false;
}

inline bool StepUntil(engine::Engine& engine, const char* scene, bool loaded) {
    for (int frame = 0; frame < 600; ++frame) {
        if (Loaded(scene) == loaded) return true;
        engine.Step();
    }
    return false;
}

// Loads the village; false when the content is not found.
inline bool OpenVillage(engine::Engine& engine) {
    engine::Log::SetDefaultMinimumLevel(engine::LogLevel::Warning);
    auto& scenes = engine::SceneManager::Current();
    scenes.LoadSceneAsync("Scenes/WorldBase");
    if (!StepUntil(engine, "Scenes/Opening", true)) return false;
    scenes.UnloadSceneAsync("Scenes/Opening");
    scenes.LoadSceneAsync("Scenes/World", engine::LoadSceneMode::Additive);
    if (!StepUntil(engine, "Scenes/World", true) || !StepUntil(engine, "Scenes/Opening", false)) return false;
    engine.StepSeconds(4);
    return true;
}

// Nine more copies of the village's scenery (the objects that are nothing
// but a sprite) beside it, and nine more of the HUD.
inline void TenfoldScenery() {
    engine::Scene* world = engine::SceneManager::Current().GetSceneByName("Scenes/World");
    engine::Scene* base = engine::SceneManager::Current().GetSceneByName("Scenes/WorldBase");
    std::vector<engine::GameObject*> scenery;
    for (engine::GameObject* object : world->RootObjects()) {
        if (object->Components().size() == 1 && object->GetComponent<engine::SpriteRenderer>()) {
            scenery.push_back(object);
        }
    }
    for (engine::GameObject* object : base->RootObjects()) {
        if (object->Name() == "HUD") scenery.push_back(object);
    }
    for (int copy = 1; copy < 10; ++copy) {
        for (engine::GameObject* object : scenery) {
            engine::GameObject* clone = engine::GameObject::Instantiate(*object);
            clone->GetTransform().Translate({0, 0, 40.0f * copy});
        }
    }
}

}  // namespace bench
