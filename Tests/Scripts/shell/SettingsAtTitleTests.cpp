/*
 * Plays a first start at the title from the language picker to closing the settings, with scripted
 * key presses and stepped engine time. The menu and the settings window are looked up by name on
 * every call, so a null result stands for a window that is closed or not open yet. Waits are
 * bounded, so a screen that never appears fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/MenuScreen.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Tests/Support/TestEngine.h"

namespace {

// The title scene of a fresh install, as the game starts it.
class SettingsAtTitle : public testing::Test {
protected:
    // These settings live outside the fixture, so they are put into a known state before the test
    // loads the title scene.
    SettingsAtTitle() {
        engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
        MenuScreen::ResetForTests();
        SaveLoadSystem::ResetPlatformSaveLoad();
        script.Device(engine::InputDeviceKind::Keyboard);
    }
    // The test stores a language; deleting it keeps later tests from inheriting the choice.
    ~SettingsAtTitle() override { SavedSettings::DeleteAll(); }

    // The condition is tested before each step, so one that already holds costs no frame. A limit
    // of 3 seconds allows about 180 steps.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.Step();
        return done();
    }
    static MenuScreen* Menu() {
        engine::GameObject* object = engine::GameObject::Find("Menu");
        return object ? object->GetComponent<MenuScreen>() : nullptr;
    }
    static SettingsWindow* Window() {
        engine::GameObject* object = engine::GameObject::Find("SettingsWindow");
        return object ? object->GetComponent<SettingsWindow>() : nullptr;
    }
    // The frames stepped here let the press take effect before the caller checks, and keep two
    // taps of one key apart.
    void Tap(const char* key) {
        script.Hold(key, 1);
        test.engine.StepFrames(3);
    }

    testing_support::TestEngine test;
    // Built from the engine's input system, so it must stay declared after the engine.
    engine::ScriptedInput script{test.engine.GetSystem<engine::InputSystem>()};
};

// A first start picks the language in the picker, then the settings open from
// the menu with the movement zoom shown on (the game will use it), and Escape
// closes them without also asking to quit.
TEST_F(SettingsAtTitle, TheFirstStartPicksALanguageAndTheSettingsOpenAndCloseOverTheMenu) {
    engine::SceneManager::Current().LoadSceneAsync(SceneNames::Title);
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("LangSelectionUI") != nullptr; }, 3))
        << "a first start asks for the language";
    test.engine.StepSeconds(0.2);
    Tap("<Keyboard>/downArrow");
    Tap("<Keyboard>/e");
    EXPECT_EQ(SavedSettings::GetString("SetLanguage"), "hi");
    ASSERT_TRUE(StepUntil([] { return Menu() && Menu()->ButtonsShown(); }, 3));

    Menu()->ButtonClick(engine::GameObject::Find("Settings"));
    ASSERT_TRUE(StepUntil([] { return Window() != nullptr; }, 1));
    test.engine.StepFrames(2);
    EXPECT_TRUE(Window()->MovementZoomToggle->IsOn());
    // The toggle's parent is checked because the whole row must be hidden, not just the toggle in
    // it.
    EXPECT_FALSE(Window()->CloudSaveToggle->GetTransform().Parent()->GetGameObject().ActiveSelf())
        << "no cloud row at the title";

    // With the list open over the window, Escape has two things it could close, and one press may
    // close only the upper one.
    Window()->LanguageDropdown->Show();
    test.engine.StepFrames(1);
    Tap("<Keyboard>/escape");
    ASSERT_NE(Window(), nullptr) << "the first Escape only closed the list";
    EXPECT_FALSE(Menu()->ConfirmationOpen());
    Tap("<Keyboard>/escape");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(Menu()->ConfirmationOpen()) << "the press that closed the settings is not the menu's";
    EXPECT_TRUE(Menu()->ButtonsShown());
}

}  // namespace
