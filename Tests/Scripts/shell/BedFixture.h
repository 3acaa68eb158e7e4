#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Renderer.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/shell/VirsBedItem.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

namespace shell_tests {

// The real game continued in the player's house (or any content scene),
// drawn off-screen at 640 × 360 with a scripted keyboard and mouse, the day
// clock held so that the story's time stays where a test puts it. Each
// Restart gives a fresh engine with a fresh data folder. Pictures go to
// $TEATIME_SCREENSHOT_DIR when it is set.
class InTheHouse : public testing::Test {
protected:
    InTheHouse() { Restart(); }
    ~InTheHouse() override {
        PauseMenuUI::Close();
        TimeController::SetRunning(true);
        engine::FileSystem::SetInterruptBeforeRename(false);
    }

    void Restart(engine::Platform platform = engine::Platform::LinuxPlayer) {
        script.reset();
        game.reset();
        PauseMenuUI::Close();
        SavedSettings::DeleteAll();
        game.emplace(platform);
        engine::Application::SetPlatform(platform);
        SceneController::SaveDataInitialized = false;
        script = std::make_unique<engine::ScriptedInput>(game->engine.GetSystem<engine::InputSystem>());
        script->Device(engine::InputDeviceKind::Keyboard);
        script->Device(engine::InputDeviceKind::Mouse);
        if (platform == engine::Platform::Android) script->Device(engine::InputDeviceKind::Touchscreen);
    }

    // Loads the base scene with a game saved in `scene` at that time of day,
    // day and player state; false unless the scene is up and the start-up done.
    bool ContinueInTheHouse(double timeOfDay, std::int64_t day, const std::string& state,
                            bool controlsAlertShown = true, const std::string& scene = "Scenes/VirsHouse") {
        // The game's conversation manager with its drawn panels, made before
        // the base scene so that the story can be set up first.
        auto made = engine::AssetLoader::Current().InstantiateAsync("Tests/Templates/GameDialogueManager.template");
        if (!StepUntil([&] { return made.IsCompleted(); }, 1) || !made.Result()) return false;
        GameObject::DontDestroyOnLoad(made.Result().Get());
        if (!engine::DialogueManager::Instance() || !engine::DialogueManager::Instance()->IsInitialized()) return false;
        if (!engine::Renderer::Current().CreateOffscreen(640, 360)) return false;
        StoryVariables story;
        story.SetLastSavedScene(scene);
        story.Set("TimeOfDay", engine::DialogueValue::Float(timeOfDay));
        story.SetDayNumber(day);
        story.SetPlayerState(state);
        story.SetControlsAlertShown(controlsAlertShown);
        TimeController::SetRunning(false);
        engine::SceneManager::Current().LoadSceneAsync(SceneController::BaseScene);
        if (!StepUntil([&] { return SceneController::IsSceneLoaded(scene) && SceneController::SaveDataInitialized; },
                       4)) {
            return false;
        }
        // The clock of the new scene would start again; the story's time stays put.
        TimeController::SetRunning(false);
        if (state != "Sleeping") player()->Teleport({98.5f, 0, 2.6f});
        return StepUntil([] { return !Open("LoadingScreen"); }, 4);
    }

    using GameObject = engine::GameObject;
    engine::Engine& Eng() { return game->engine; }
    PlayerController* player() { return PlayerController::Instance(); }
    static VirsBedItem* Bed() {
        GameObject* bed = GameObject::Find("Bed");
        return bed ? bed->GetComponent<VirsBedItem>() : nullptr;
    }
    static std::string Alert() {
        engine::DialogueManager* dialogue = engine::DialogueManager::Instance();
        if (!dialogue || !dialogue->System().Alerts().IsShowing()) return {};
        return dialogue->System().Alerts().CurrentText();
    }
    std::string DataFile(const std::string& name) { return game->data.File(name); }
    bool Saved(const std::string& name) { return engine::FileSystem::Exists(DataFile(name)); }
    std::string Bytes(const std::string& name) {
        std::string bytes, error;
        engine::FileSystem::ReadAll(DataFile(name), bytes, error);
        return bytes;
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) Eng().Step();
        return done();
    }
    void Tap(const char* key) {
        script->Hold(key, 1);
        Eng().StepFrames(3);
    }
    static bool Open(const char* name) { return GameObject::Find(name) != nullptr; }
    // `settle` frames first, so that what was just opened has faded in.
    void Picture(const std::string& name, int settle) {
        const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        Eng().StepFrames(settle);
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(std::string(dir) + "/" + name));
    }

    std::optional<testing_support::TestEngine> game;
    std::unique_ptr<engine::ScriptedInput> script;
};

}  // namespace shell_tests
