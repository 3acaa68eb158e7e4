#include "Scripts/shell/SceneController.h"

#include <exception>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(SceneController);

void SceneController::Reflect(engine::TypeBuilder&) {}

std::string SceneController::SceneName(const std::string& scenePath) {
    size_t slash = scenePath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Scenes are asked of the scene manager itself: a list of our own would have
// to follow every load and unload, and once it missed one (the base scene
// left with a content scene on top) it went on naming scenes long gone.
bool SceneController::IsSceneLoaded(const std::string& scenePath) {
    std::string wanted = SceneName(scenePath);
    if (wanted.empty()) return false;
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (SceneName(loaded) == wanted) return true;
    }
    return false;
}

// The saved name comes from a save file: it must name a content scene of the
// scene list. The base and the title are loaded alone, never on top.
// Saves name the content scene without its folder ("VirsHouse"), except the
// village ("Scenes/World"); a bare name is the listed scene of that name.
std::string SceneController::SceneToLoad(const std::string& savedScene) {
    if (savedScene.empty()) return OpeningScene;
    std::string scene = savedScene;
    if (scene.find('/') == std::string::npos) {
        for (const std::string& listed : engine::ProjectSettings::Current().Scenes()) {
            if (SceneName(listed) == scene) scene = listed;
        }
    }
    bool listed = engine::ProjectSettings::Current().IsSceneListed(scene);
    bool contentScene = scene != BaseScene && scene != TitleScene;
    if (listed && contentScene) return scene;
    engine::Log::Warning("The saved scene '" + savedScene + "' is not a content scene of the game; starting in " +
                         OpeningScene);
    return OpeningScene;
}

void SceneController::Start() { StartTask(StartUp()); }

engine::Task<> SceneController::StartUp() {
    std::string error;
    try {
        co_await RunStartUp();
    } catch (const std::exception& exception) {
        error = exception.what();
        if (error.empty()) error = "unknown error";
    } catch (...) {
        error = "unknown error";
    }
    if (!error.empty()) OnStartUpFailed(error);
}

engine::Task<> SceneController::LoadSaveData() { co_await SaveLoadSystem::LoadAndApplyActiveSaveData(); }

engine::Task<> SceneController::RunStartUp() {
    co_await LoadSaveData();
    engine::Log::Info("Save data initialized");
    if (PlayerController* player = PlayerController::Instance()) {
        player->InitState();
        player->ApplyDbMigrations();
    } else {
        engine::Log::Warning("Start-up found no player to restore");
    }
    SaveDataInitialized = true;
    // The settings were read with the save; until a title screen does it, the
    // start-up puts them (the language among them) into force.
    SettingsWindow::ApplyAllSettings();
    // The conversation system has no input handling of its own to switch off:
    // the player's input routing is the only reader of the devices.
    engine::Ref<SceneController> self(this);
    auto& scenes = engine::SceneManager::Current();
    _sceneLoaded = scenes.SceneLoaded.Subscribe([self](engine::Scene& scene, engine::LoadSceneMode) {
        if (self) self->OnSceneLoaded(scene);
    });
    _sceneUnloaded = scenes.SceneUnloaded.Subscribe([self](engine::Scene& scene) {
        if (self) self->OnSceneUnloaded(scene);
    });
    co_await LoadSavedScene();
}

engine::Task<> SceneController::LoadSavedScene() {
    engine::Ref<LoadingScreen> screen = co_await LoadingScreen::OpenAsync();
    if (screen) {
        engine::Promise<void> black;
        screen->Fadeout(FadeSeconds, [black]() mutable { black.TrySetResult(); }, true);
        co_await black;
    }
    std::string saved = StoryVariables().LastSavedScene();
    std::string scene = SceneToLoad(saved);
    if (saved.empty()) {
        if (PlayerController* player = PlayerController::Instance()) {
            player->SwitchToState(Constants::PlayerStates::Sleeping);
        }
    } else if (engine::GameObject* music = engine::GameObject::FindWithTag(TitleMusicTag)) {
        if (auto* audio = music->GetComponent<AudioPlay>()) audio->FadeToVolume(0);
    }
    engine::SceneManager::Current().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
}

// Nothing of the start-up may leave the player in front of a black screen:
// the way back is the title; without one, the screen at least clears.
void SceneController::OnStartUpFailed(const std::string& error) {
    engine::Log::Error("Start-up failed: " + error);
    if (engine::ProjectSettings::Current().IsSceneListed(TitleScene)) {
        engine::Log::Info(std::string("Returning to the title: ") + TitleScene);
        engine::SceneManager::Current().LoadSceneAsync(TitleScene, engine::LoadSceneMode::Single);
        return;
    }
    engine::Log::Error(std::string("No title scene to return to (") + TitleScene + " is not in the scene list)");
    if (LoadingScreen* screen = LoadingScreen::Instance()) screen->FadeIn();
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
}

void SceneController::OnSceneLoaded(engine::Scene& scene) { engine::Log::Info("Scene loaded " + scene.Name()); }

void SceneController::OnSceneUnloaded(engine::Scene& scene) { engine::Log::Info("Scene unloaded " + scene.Name()); }

void SceneController::OnDestroy() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (inventory.IsInitialized()) inventory.Shutdown();
    _sceneLoaded.Reset();
    _sceneUnloaded.Reset();
    SaveDataInitialized = false;
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        engine::GameObject::Destroy(&manager->GetGameObject());
    }
}
