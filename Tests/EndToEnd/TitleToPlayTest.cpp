/*
 * Runs the way from the title screen into play three times in one engine: once as a new game, then
 * twice as a continued one. The first pass has to leave an auto-save behind, because the later
 * passes expect the "Continue" label and the village as the scene to return to. Helpers step the
 * engine until a condition holds or a time limit runs out, so a stalled load shows up as a failed
 * check and not as a hang.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/MenuScreen.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SceneNames.h"
#include "Tests/Support/TestEngine.h"

namespace {

// The game as a player starts it: the title, a new game by keyboard, the
// opening into the village, which saves; back at the title the first button
// reads "Continue", and a touch on the button and the gamepad continue into
// the saved scene. Pictures go to $TEATIME_SCREENSHOT_DIR when it is set.
class TitleToPlay : public testing::Test {
protected:
    // The menu, the save system and the start-up flag keep static state that would carry over from
    // an earlier test in the same process, so it is reset before the first scene loads. The engine
    // member is already built when this body runs, so the renderer can be used here.
    TitleToPlay() {
        engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
        MenuScreen::ResetForTests();
        SaveLoadSystem::ResetPlatformSaveLoad();
        SceneController::SaveDataInitialized = false;
        EXPECT_TRUE(engine::Renderer::Current().CreateOffscreen(1280, 720));
        for (auto kind : {engine::InputDeviceKind::Keyboard, engine::InputDeviceKind::Mouse,
                          engine::InputDeviceKind::Gamepad, engine::InputDeviceKind::Touchscreen}) {
            script.Device(kind);
        }
    }

    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more at the end to count the last step.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.Step();
        return done();
    }
    static MenuScreen* Menu() {
        engine::GameObject* object = engine::GameObject::Find("Menu");
        return object ? object->GetComponent<MenuScreen>() : nullptr;
    }
    // Serves first and later starts alike: when no language choice turns up within half a second,
    // it goes straight on to the menu. The comma expression in the return spends the extra 1.2
    // seconds only once the buttons are shown, and then yields true.
    bool OpenTitle() {
        engine::SceneManager::Current().LoadSceneAsync(SceneNames::Title);
        test.engine.StepFrames(2);
        // A first start asks for the language: the first row (English) is selected, Interact takes it.
        if (StepUntil([] { return engine::GameObject::Find("LangSelectionUI") != nullptr; }, 0.5)) {
            test.engine.StepSeconds(0.2);
            Tap("<Keyboard>/e");
        }
        // The first button is selected a second after the menu comes up.
        return StepUntil([] { return Menu() && Menu()->ButtonsShown(); }, 3) && (test.engine.StepSeconds(1.2), true);
    }
    void Tap(const char* key) {
        script.Hold(key, 1);
        test.engine.StepFrames(3);
    }
    // A failed assertion leaves only this helper; the test itself goes on and fails at its next
    // check.
    void Touch(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        ASSERT_NE(object, nullptr);
        engine::UiRect rect = engine::RectTransformUtility::ScreenRect(*object->GetComponent<engine::RectTransform>());
        script.BeginTouch(rect.Center());
        test.engine.StepFrames(2);
        script.EndTouch();
        test.engine.StepFrames(2);
    }
    void Picture(const std::string& name) {
        const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(std::string(dir) + "/" + name));
    }
    bool Playing(const char* scene) {
        return StepUntil([scene] { return SceneNames::IsLoaded(scene) && PlayerController::Instance(); }, 5);
    }

    // Must stay above the scripted input, whose initializer takes the input system from this
    // engine.
    testing_support::TestEngine test;
    engine::ScriptedInput script{test.engine.GetSystem<engine::InputSystem>()};
};

TEST_F(TitleToPlay, NewGameByKeyboardThenContinueByTouchAndByGamepad) {
    ASSERT_TRUE(OpenTitle());
    EXPECT_EQ(Menu()->ContinueLabel(), "New Game");
    Picture("title-0-new.png");
    Tap("<Keyboard>/e");
    ASSERT_TRUE(Playing("Scenes/Opening")) << "a new game starts with the opening";
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("PressAnyText") != nullptr; }, 15));
    script.Hold("<Keyboard>/space", 1);
    ASSERT_TRUE(Playing("Scenes/World"));
    // The passes below continue from this save, so the test waits for the file itself.
    ASSERT_TRUE(StepUntil([&] { return engine::FileSystem::Exists(test.data.File("AutoSave_0.dat")); }, 6))
        << "waking in the village saves";

    // The second pass also shows that a continued game can be left for the title and continued
    // again.
    for (const char* how : {"touch", "gamepad"}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(OpenTitle());
        EXPECT_FALSE(SceneController::SaveDataInitialized) << "leaving the base closed the gate";
        EXPECT_EQ(Menu()->ContinueLabel(), "Continue");
        Picture(std::string("title-1-continue-") + how + ".png");
        EXPECT_EQ(engine::GameObject::Find("LoadingScreen"), nullptr) << "nothing covers the menu";
        if (std::string(how) == "gamepad") {
            Tap("<Gamepad>/buttonSouth");
        } else {
            Touch("Continue");
        }
        ASSERT_TRUE(Playing("Scenes/World")) << "continued in the saved scene";
        EXPECT_EQ(PlayerController::Instance()->State(), "Walking");
    }
}

}  // namespace
