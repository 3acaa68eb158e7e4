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
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(SceneController);

void SceneController::Reflect(engine::TypeBuilder&) {}

// The saved name comes from a save file: it must name a content scene of the
// scene list. The base and the title are loaded alone, never on top.
// Saves name the content scene without its folder ("VirsHouse"), except the
// village ("Scenes/World"); a bare name is the listed scene of that name.
std::string SceneController::SceneToLoad(const std::string& savedScene) {
    if (savedScene.empty()) return OpeningScene;
    std::string scene = savedScene;
    if (scene.find('/') == std::string::npos) {
        for (const std::string& listed : engine::ProjectSettings::Current().Scenes()) {
            if (SceneNames::Name(listed) == scene) scene = listed;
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
    SettingsWindow::ApplyLanguage();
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
    LoadSavedScene();
}

// The start-up's scene load is a scene change like any other, so a trigger
// fired meanwhile is refused rather than loading a second scene. A saved
// scene that is listed but does not load falls back to the opening.
void SceneController::LoadSavedScene() {
    std::string saved = StoryVariables().LastSavedScene();
    if (!StartScene.empty()) {
        // A start straight into a scene plays as a continued game there.
        saved = StartScene;
        StartScene.clear();
    }
    std::string scene = SceneToLoad(saved);
    if (saved.empty()) {
        if (PlayerController* player = PlayerController::Instance()) {
            player->SwitchToState(Constants::PlayerStates::Sleeping);
        }
    } else if (engine::GameObject* music = engine::GameObject::FindWithTag(TitleMusicTag)) {
        if (auto* audio = music->GetComponent<AudioPlay>()) audio->FadeToVolume(0);
    }
    SceneChangeRequest request;
    request.loadScene = scene;
    request.fadeDuration = FadeSeconds;
    request.fallbackScene = OpeningScene;
    if (!LoadingScreen::RequestChange(std::move(request))) {
        engine::Log::Error("Start-up could not load " + scene + ": another scene change is under way");
    }
}

// Nothing of the start-up may leave the player in front of a black screen:
// the way back is the title; without one, the screen at least clears.
void SceneController::OnStartUpFailed(const std::string& error) {
    engine::Log::Error("Start-up failed: " + error);
    if (engine::ProjectSettings::Current().IsSceneListed(TitleScene)) {
        PopupNotify::OpenForAction(StartUpFailedNotice, [] {
            engine::Log::Info(std::string("Returning to the title: ") + TitleScene);
            engine::SceneManager::Current().LoadSceneAsync(TitleScene, engine::LoadSceneMode::Single);
        });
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
