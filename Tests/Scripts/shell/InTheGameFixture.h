#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Renderer.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

namespace shell_tests {

// The real game continued in the village, drawn off-screen at 640 × 360, with
// a scripted keyboard and mouse. Pictures go to $TEATIME_SCREENSHOT_DIR when
// it is set.
class InTheGame : public testing::Test {
protected:
    InTheGame() {
        engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
        SceneController::SaveDataInitialized = false;
        script.Device(engine::InputDeviceKind::Keyboard);
        script.Device(engine::InputDeviceKind::Mouse);
    }

    // Loads the base scene with a saved game in the village; false unless the
    // village is up and the player's input is live.
    bool ContinueInTheVillage() {
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        engine::GameObject::DontDestroyOnLoad(managerObject);
        if (!managerObject->AddComponent<engine::DialogueManager>()->LoadDatabase("Dialogue/Database.json")) return false;
        if (!engine::Renderer::Current().CreateOffscreen(640, 360)) return false;
        StoryVariables().SetLastSavedScene("Scenes/World");
        engine::SceneManager::Current().LoadSceneAsync(SceneController::BaseScene);
        if (!StepUntil([] { return SceneController::IsSceneLoaded("Scenes/World"); }, 4)) return false;
        PlayerController* player = PlayerController::Instance();
        return player && StepUntil([&] { return player->HandleInputActive() && !Open("LoadingScreen"); }, 4);
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.Step();
        return done();
    }
    void Tap(const char* key) {
        script.Hold(key, 1);
        test.engine.StepFrames(3);
    }
    static bool Open(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // `settle` frames first, so that what was just opened has faded in.
    void Picture(const std::string& name, int settle) {
        const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        test.engine.StepFrames(settle);
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(std::string(dir) + "/" + name));
    }

    testing_support::TestEngine test;
    engine::ScriptedInput script{test.engine.GetSystem<engine::InputSystem>()};
};

}  // namespace shell_tests
