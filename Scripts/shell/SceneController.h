#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"
#include "Scripts/shell/SceneNames.h"

namespace engine {
class Scene;
class TypeBuilder;
enum class LoadSceneMode;
}  // namespace engine

// The base scene's start-up: on its first frame it brings the saved game back,
// opens the start-up gate that other components wait for, and loads the saved
// content scene on top of the base. Leaving the base scene closes the gate and
// tears down the facilities that hold the game state.
class SceneController : public engine::Component {
public:
    static constexpr const char* OpeningScene = SceneNames::Opening;
    static constexpr const char* BaseScene = SceneNames::Base;
    static constexpr const char* TitleScene = SceneNames::Title;
    static constexpr const char* TitleMusicTag = "NoDestroyMusic";
    static constexpr float FadeSeconds = 1.0f;
    // The popup of a failed start-up; its action returns to the title.
    static constexpr const char* StartUpFailedNotice = "popup_startup_failed";

    static void Reflect(engine::TypeBuilder& type);

    // The start-up gate: true once the saved game is applied, false again once
    // the base scene is left.
    static inline bool SaveDataInitialized = false;
    // A content scene to start in instead of the saved one, once (the
    // command line's --scene); empty for the saved scene.
    static inline std::string StartScene;

    // By scene name alone (SceneNames): answers from the scenes loaded now.
    static bool IsSceneLoaded(const std::string& scenePath) { return SceneNames::IsLoaded(scenePath); }
    // The content scene a saved name leads to: the opening for a new game
    // and for a name that is not a content scene of the scene list.
    static std::string SceneToLoad(const std::string& savedScene);

    void Start() override;
    void OnDestroy() override;

protected:
    // The first step, apart so that the failure of a load can be tried out.
    virtual engine::Task<> LoadSaveData();

private:
    engine::Task<> StartUp();
    engine::Task<> RunStartUp();
    void LoadSavedScene();
    void OnStartUpFailed(const std::string& error);
    void OnSceneLoaded(engine::Scene& scene);
    void OnSceneUnloaded(engine::Scene& scene);

    engine::Subscription _sceneLoaded;
    engine::Subscription _sceneUnloaded;
};
