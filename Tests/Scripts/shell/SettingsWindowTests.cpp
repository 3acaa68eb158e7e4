/*
 * Works the settings window through its controls and through keys, pad and touch, then checks
 * where a choice ends up: in the SavedSettings store, in the live state (mixer, screen settings,
 * Values) and, for the table of settings, in the file after a reload. The fixture empties the
 * store before and after a test, so a test begins from the defaults. ApplyAllSettings is also
 * called with no window open, as at a start of the game, and two small classes repeat that on
 * other platforms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIText.h"
#include "Tests/Scripts/shell/SettingsFixture.h"

namespace {

using engine::Application;
using settings_tests::SettingsFixture;

// Takes the fixture's default platform, the Linux player, so desktop rules hold here.
class SettingsWindowTest : public SettingsFixture {};

// db starts at 999 so that a parameter GetFloat leaves unwritten fails the comparison; a start of
// 0 would pass for full volume.
float MixerDb(const std::shared_ptr<engine::AudioMixer>& mixer, const char* parameter) {
    float db = 999;
    mixer->GetFloat(parameter, db);
    return db;
}

// Each control, worked through its own value event as the template binds it,
// is stored under its key, put into force at once, and read back from the
// settings file after it was written and read again.
TEST_F(SettingsWindowTest, EverySettingIsStoredAppliedAndKeptInTheFile) {
    // The mixer has to exist before a slider moves: Mixer() makes the sound object that hands it
    // to the game.
    auto mixer = Mixer();
    SettingsWindow* window = OpenWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Initialized());
    // A reference to the application's own settings, so the checks see later changes and the
    // assignment further down resets the real values.
    auto& screen = Application::Screen();

    // kept runs twice, after the change and again after the reload, so it asks nothing but the
    // store. applied looks at the live state and runs once, straight after its change.
    struct Case {
        const char* setting;
        std::function<void()> change;
        std::function<void()> applied;
        std::function<bool()> kept;
    };
    // The expected decibels follow 80 * log10(volume): 0.5 gives 80 * -0.301 = -24.08, and 0.3
    // gives 80 * -0.523 = -41.83. Integer settings are read with a fallback of -1, so a missing
    // key cannot pass for a stored 0, as with sync off.
    const std::vector<Case> cases = {
        {"music volume", [&] { window->MusicSlider->SetValue(0.5f); },
         [&] { EXPECT_NEAR(MixerDb(mixer, "MusicVolume"), -24.08f, 0.01f); },
         [] { return SavedSettings::GetFloat("MusicVol1") == 0.5f; }},
        {"effects volume", [&] { window->SfxSlider->SetValue(0.3f); },
         [&] { EXPECT_NEAR(MixerDb(mixer, "SfxVolume"), -41.83f, 0.01f); },
         [] { return SavedSettings::GetFloat("SfxVol1") == 0.3f; }},
        {"language", [&] { window->LanguageDropdown->SetValue(5); },
         [&] {
             EXPECT_EQ(SettingsWindow::Values::CurrentLanguage().NameEnglish, "German");
             EXPECT_EQ(window->TextureDropdown->Options()[1], "Halb") << "the window's own lists follow";
         },
         [] { return SavedSettings::GetString("SetLanguage") == "de"; }},
        {"screen mode: window", [&] { window->ScreenDropdown->SetValue(1); },
         [&] { EXPECT_FALSE(screen.fullScreen); }, [] { return SavedSettings::GetInt("ScreenMode", -1) == 1; }},
        {"texture quality", [&] { window->TextureDropdown->SetValue(2); },
         [&] { EXPECT_EQ(screen.textureMipmapLimit, 2); },
         [] { return SavedSettings::GetInt("TextureQuality", -1) == 2; }},
        {"vertical sync off", [&] { window->VSyncDropdown->SetValue(1); }, [&] { EXPECT_FALSE(screen.vSync); },
         [] { return SavedSettings::GetInt("VSync", -1) == 0; }},
        {"touch joystick", [&] { window->TouchInputJoystick->SetIsOn(true); },
         [] { EXPECT_TRUE(SettingsWindow::Values::TouchInputIsJoystick()); },
         [] { return SavedSettings::GetBool("TouchInputJoystick"); }},
        {"movement zoom off", [&] { window->MovementZoomToggle->SetIsOn(false); },
         [] { EXPECT_EQ(SettingsWindow::Values::MovementZoomFactor(), 0); },
         [] { return SavedSettings::HasKey("MovementZoomFactor") && SavedSettings::GetFloat("MovementZoomFactor", 1) == 0; }},
        {"text animation off", [&] { window->TextAnimationToggle->SetIsOn(false); },
         [] { EXPECT_TRUE(SettingsWindow::Values::TextAnimationDisabled()); },
         [] { return SavedSettings::GetBool("TextAnimationDisabled"); }},
        {"cloud saving off", [&] { window->CloudSaveToggle->SetIsOn(false); },
         [] { EXPECT_TRUE(SettingsWindow::Values::CloudSaveDisabled()); },
         [] { return SavedSettings::GetBool("CloudSaveDisabled"); }},
    };
    // No frame is stepped between a change and its checks, so storing and applying must both
    // happen within the control's value event.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        c.change();
        EXPECT_TRUE(c.kept()) << "stored";
        c.applied();
    }
    testing_support::RunTask(test.engine, SavedSettings::SaveAsync());
    // Changes the language in memory after the save, so the check for "de" passes again if Init
    // really replaces the store with what the file holds.
    SavedSettings::SetString("SetLanguage", "sv");
    testing_support::RunTask(test.engine, SavedSettings::Init());
    for (const Case& c : cases) EXPECT_TRUE(c.kept()) << c.setting << " read back from the file";

    // A later start puts all of it into force before any window opens.
    screen = Application::ScreenSettings{};
    // Without these two resets the values left by the table could pass the checks below by
    // themselves; now the volume has to be worked out again from the stored 0.5.
    mixer->ClearFloat("MusicVolume");
    SettingsWindow::ApplyAllSettings();
    EXPECT_NEAR(MixerDb(mixer, "MusicVolume"), -24.08f, 0.01f);
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_EQ(screen.textureMipmapLimit, 2);
    EXPECT_FALSE(screen.vSync);
    EXPECT_EQ(screen.targetFrameRate, 60);
}

// A fresh install: full volume at 0 dB, exclusive full screen, full-size
// textures, sync on, English, 60 frames a second, no joystick, and the
// movement zoom shown on at the title already (the camera will use it).
TEST_F(SettingsWindowTest, AFreshInstallAppliesTheDefaultsAndStoresNothing) {
    auto mixer = Mixer();
    SettingsWindow::ApplyAllSettings();
    auto& screen = Application::Screen();
    // Full volume is 1, whose logarithm is 0, so the decibels can be compared exactly.
    EXPECT_EQ(MixerDb(mixer, "MusicVolume"), 0);
    EXPECT_EQ(MixerDb(mixer, "SfxVolume"), 0);
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_EQ(screen.textureMipmapLimit, 0);
    EXPECT_TRUE(screen.vSync);
    EXPECT_EQ(screen.targetFrameRate, 60);
    EXPECT_FALSE(screen.neverSleep) << "a desktop sleeps as the system says";
    EXPECT_EQ(SettingsWindow::Values::CurrentLanguage().Code, "en");
    EXPECT_FALSE(SettingsWindow::Values::TouchInputIsJoystick());
    // Asked before the window opens, so it covers ApplyAllSettings alone: falling back to a
    // default must not write that default.
    EXPECT_TRUE(SavedSettings::All().empty()) << "nothing is stored until the player changes something";

    SettingsWindow* window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->MovementZoomToggle->IsOn());
    EXPECT_EQ(window->LanguageDropdown->Value(), 0);
    // Entry 0 means sync on. The list runs opposite to the stored number: choosing entry 1 stores
    // 0.
    EXPECT_EQ(window->VSyncDropdown->Value(), 0);
    EXPECT_EQ(window->MusicSlider->Value(), 1);
    EXPECT_TRUE(window->TextAnimationToggle->IsOn());

    // Turning the zoom back on removes the key, so the platform's factor applies again.
    window->MovementZoomToggle->SetIsOn(false);
    // The toggle starts on, so it is switched off first; that stores a factor of 0 and leaves a
    // key for switching on to remove.
    window->MovementZoomToggle->SetIsOn(true);
    EXPECT_FALSE(SavedSettings::HasKey("MovementZoomFactor"));
    EXPECT_FLOAT_EQ(SettingsWindow::Values::MovementZoomFactor(), 0.9f);
}

class SwitchSettingsTest : public SettingsFixture {
protected:
    // The platform goes in through the constructor because the base fixture sets up its world and
    // loads the settings before this body runs.
    SwitchSettingsTest() : SettingsFixture(engine::Platform::Switch) {}
};

// The same call on an empty store leaves the joystick off on the desktop, so the difference comes
// from the platform.
TEST_F(SwitchSettingsTest, TheSwitchStoresTheJoystickOnAtStart) {
    SettingsWindow::ApplyAllSettings();
    EXPECT_TRUE(SettingsWindow::Values::TouchInputIsJoystick());
}

class PhoneSettingsTest : public SettingsFixture {
protected:
    PhoneSettingsTest() : SettingsFixture(engine::Platform::Android) {}
};

// Also the reverse of the desktop, where neverSleep stays false.
TEST_F(PhoneSettingsTest, APhoneNeverSleepsDuringPlay) {
    SettingsWindow::ApplyAllSettings();
    EXPECT_TRUE(Application::Screen().neverSleep);
    EXPECT_FALSE(Application::Screen().runInBackground);
}

// Keys, the pad and touch all work the window: the language list opens and
// a first Escape only collapses it; a second closes the window, and the
// settings file is written about half a second later.
TEST_F(SettingsWindowTest, KeysPadAndTouchWorkTheWindowAndEscapeClosesAnOpenListFirst) {
    auto closes = std::make_shared<int>(0);
    SettingsWindow* window = OpenWindow(closes);
    ASSERT_TRUE(window);
    // The raw pointer dangles once the window is destroyed. The Ref turns false instead, so after
    // the second Escape alive is tested and window is left alone.
    engine::Ref<SettingsWindow> alive(window);
    auto* events = engine::EventSystem::Current();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &window->LanguageDropdown->GetGameObject());

    Tap("<Keyboard>/downArrow");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &window->MusicSlider->GetGameObject());
    // One press moves a slider by a tenth, from the default 1 to 0.9.
    Tap("<Keyboard>/leftArrow");
    EXPECT_NEAR(SavedSettings::GetFloat("MusicVol1", 1), 0.9f, 1e-5);
    // The pad joins halfway and gets a frame to be noticed. Selection carries over from the
    // keyboard, so down leads from the music slider to the effects slider.
    script.Device(engine::InputDeviceKind::Gamepad);
    Frames(1);
    Tap("<Gamepad>/dpad/down");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &window->SfxSlider->GetGameObject());
    Tap("<Gamepad>/dpad/left");
    EXPECT_NEAR(SavedSettings::GetFloat("SfxVol1", 1), 0.9f, 1e-5);

    TouchAt(ScreenCentre(*window->LanguageDropdown));
    EXPECT_TRUE(window->LanguageDropdown->IsExpanded()) << "a touch opens the list";
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(window->LanguageDropdown->IsExpanded());
    EXPECT_TRUE(alive) << "the first Escape only closed the list";
    EXPECT_EQ(*closes, 0);

    Tap("<Keyboard>/escape");
    EXPECT_FALSE(alive);
    EXPECT_EQ(*closes, 1);
    // The flag is read on both sides of the wait, so a write at the moment of closing would fail
    // here.
    EXPECT_TRUE(SavedSettings::SaveRequired());
    Seconds(0.6);
    EXPECT_FALSE(SavedSettings::SaveRequired()) << "written half a second after closing";
}

// At the title there is no player: the cloud row is hidden; in the game it
// shows, and the joystick row only while touch steers.
TEST_F(SettingsWindowTest, RowsShowWhatThePlatformAndThePlaceAllow) {
    SettingsWindow* window = OpenWindow();
    ASSERT_TRUE(window);
    // A control's parent is its row. ActiveSelf reads the row's own switch, whatever the objects
    // above it do.
    auto rowShown = [](engine::Component* control) {
        return control->GetTransform().Parent()->GetGameObject().ActiveSelf();
    };
    // Hidden rows keep working controls: the table test sets these same two dropdowns through
    // SetValue.
    EXPECT_FALSE(rowShown(window->VSyncDropdown.Get()));
    EXPECT_FALSE(rowShown(window->ScreenDropdown.Get()));
    EXPECT_TRUE(rowShown(window->CloudSaveToggle.Get()));
    EXPECT_FALSE(rowShown(window->TouchInputJoystick.Get())) << "the keyboard steers";
    window->OnEscape();
    Frames(1);

    // Removing the player stands for the title screen. The rows are then read from a newly opened
    // window.
    engine::GameObject::Destroy(playerObject);
    Frames(1);
    window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(rowShown(window->CloudSaveToggle.Get()));
    EXPECT_TRUE(rowShown(window->TouchInputJoystick.Get()));
}

}  // namespace
