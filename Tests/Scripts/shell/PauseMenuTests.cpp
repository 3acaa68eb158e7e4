/*
 * Drives the pause menu inside the running game and checks what it does to sound, input, saving
 * and the loaded scenes. A test calls Start, which restarts the engine and continues a game in the
 * house, then OpenMenu or an Escape press; after that it runs entries by key or through
 * EntryAction and steps time until the effect shows. The menu, its buttons and the popup are
 * looked up anew by tag or name, since they come and go while frames run. The template address,
 * the link opener, the quit request and the platform are static state, so whatever a test changes
 * there has to be put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Engine/UI/UIText.h"
#include "Tests/Scripts/shell/BedFixture.h"

namespace {

using engine::GameObject;
using engine::Platform;

// Without a mixer this returns 1000, far from any level the tests expect, so the comparison fails
// instead of passing by chance.
float MixerDb(const char* parameter) {
    float value = 1000;
    if (auto mixer = AudioPlay::Mixer()) mixer->GetFloat(parameter, value);
    return value;
}

// The pause menu in the running game, continued in the house.
class PauseMenu : public shell_tests::InTheHouse {
protected:
    // These three settings are static and outlive the fixture. The link opener also captures this,
    // so it must be gone before the object is.
    ~PauseMenu() override {
        PauseMenuUI::Template = PauseMenuUI::TemplateAddress;
        engine::Application::SetUrlOpener({});
        engine::Application::ClearQuit();
    }
    // Returns false when the game could not be continued, so callers wrap it in ASSERT_TRUE. The
    // volumes saved here, 0.5 for music and 0.8 for effects, are the ones later expected back in
    // the mixer.
    bool Start(Platform platform = Platform::LinuxPlayer) {
        Restart(platform);
        if (!ContinueInTheHouse(0.5, 2, "Walking")) return false;
        SavedSettings::SetFloat("MusicVol1", 0.5f);
        SavedSettings::SetFloat("SfxVol1", 0.8f);
        Eng().StepSeconds(0.5);
        // Collects the links in the opened list, so a test can count them and no mail program or
        // browser is started.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        return true;
    }
    static GameObject* Menu() { return GameObject::FindWithTag(PauseMenuUI::Tag); }
    // Null while no menu exists, which is how OpenMenu notices that the menu has arrived.
    static PauseMenuUI* MenuUI() { return Menu() ? Menu()->GetComponent<PauseMenuUI>() : nullptr; }
    // Open() only begins the making of the menu, so this waits up to a second for it and then
    // steps two more frames. On a timeout the && skips those frames and the result is false.
    bool OpenMenu() {
        PauseMenuUI::Open();
        return StepUntil([] { return MenuUI() != nullptr; }, 1) && (Eng().StepFrames(2), true);
    }
    // Finds hidden buttons as well, because the second argument includes inactive children. The
    // checks that an entry is hidden depend on this: without it the result would be null and the
    // call on it would crash.
    static GameObject* Entry(const std::string& name) {
        GameObject* menu = Menu();
        if (!menu) return nullptr;
        std::vector<SelectableButton*> buttons;
        menu->GetComponentsInChildren(buttons, true);
        for (SelectableButton* button : buttons) {
            if (button->GetGameObject().Name() == name) return &button->GetGameObject();
        }
        return nullptr;
    }
    // An empty string means that no popup is open, so tests wait for one, or for its closing, by
    // testing for empty.
    static std::string Popup() {
        GameObject* popup = GameObject::Find("PopupNotify");
        return popup ? popup->GetComponent<PopupNotify>()->NoticeId() : std::string();
    }
    std::vector<std::string> opened;
};

// Escape twice quickly opens one menu, silent and blocking; Escape again
// closes it and the sound and the world come back.
TEST_F(PauseMenu, TwoEscapesOpenOneMenuWhichSilencesAndClosingGivesAllBack) {
    ASSERT_TRUE(Start());
    Tap("<Keyboard>/escape");
    // Asks for the menu again straight after the key press, when the first one may still be in the
    // making. The count by tag further down shows that only one came of it.
    PauseMenuUI::Open();
    ASSERT_TRUE(StepUntil([] { return Menu() != nullptr; }, 1));
    // Gives the sound time to reach -80 dB before the levels are read.
    Eng().StepSeconds(1.1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(PauseMenuUI::Tag).size(), 1u);
    EXPECT_EQ(Menu()->GetTransform().Parent(), &GameObject::FindWithTag("UI/HUD")->GetTransform());
    EXPECT_TRUE(PauseMenuUI::Opened());
    EXPECT_EQ(player()->BlockingUiOpenedCount(), 1);
    EXPECT_NEAR(MixerDb(AudioPlay::MixerMusic), -80, 0.01);
    EXPECT_NEAR(MixerDb(AudioPlay::MixerSfx), -80, 0.01);
    EXPECT_FALSE(engine::Application::Screen().neverSleep) << "an idle paused device may sleep";
    EXPECT_EQ(MenuUI()->SelectedButton(), Entry("Resume"));
    Picture("pause-menu.png", 2);

    Tap("<Keyboard>/escape");
    EXPECT_FALSE(Menu());
    EXPECT_FALSE(PauseMenuUI::Opened());
    EXPECT_EQ(player()->BlockingUiOpenedCount(), 0);
    EXPECT_TRUE(engine::Application::Screen().neverSleep);
    Eng().StepSeconds(1.1);
    // -24.08 is 80 * log10(0.5), written as a number so that the music level is checked without
    // the help of VolumeToDecibels, which the next check uses.
    EXPECT_NEAR(MixerDb(AudioPlay::MixerMusic), -24.08, 0.01) << "the saved music volume 0.5";
    EXPECT_NEAR(MixerDb(AudioPlay::MixerSfx), AudioPlay::VolumeToDecibels(0.8f), 0.01);
    EXPECT_TRUE(player()->HandleInputActive());
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(StepUntil([] { return Menu() != nullptr; }, 1)) << "the world's Escape opens it again";
}

// Makes the menu straight from its template, without a running game, once per platform. Desktops
// show the links, "Quit Game" and "Save"; phones show none of the three; consoles show only
// "Save". The five entries in the last check must be there on all of them.
TEST_F(PauseMenu, EntriesFollowThePlatform) {
    struct Case {
        Platform platform;
        bool desktopLinks, quitGame, save;
    };
    for (const Case& c : std::vector<Case>{{Platform::LinuxPlayer, true, true, true},
                                           {Platform::WindowsPlayer, true, true, true},
                                           {Platform::OSXPlayer, true, true, true},
                                           {Platform::Android, false, false, false},
                                           {Platform::IPhonePlayer, false, false, false},
                                           {Platform::Switch, false, false, true},
                                           {Platform::XboxOne, false, false, true},
                                           {Platform::XboxSeries, false, false, true}}) {
        SCOPED_TRACE(engine::Application::PlatformName(c.platform));
        // Each row gets an engine of its own, so no object made for one platform is found under
        // the next.
        testing_support::TestEngine test(c.platform);
        engine::Application::SetPlatform(c.platform);
        auto made = engine::AssetLoader::Current().InstantiateAsync(PauseMenuUI::TemplateAddress);
        test.engine.StepFrames(2);
        ASSERT_TRUE(made.IsCompleted() && made.Result());
        GameObject* menu = made.Result().Get();
        // Walks the whole tree from the menu's root, hidden objects included. The list grows
        // during the walk, so it is read by index; push_back could invalidate an iterator. A name
        // that is not found counts as a failure, otherwise a missing entry would pass for a hidden
        // one.
        auto shown = [&](const char* name) {
            std::vector<engine::Transform*> all{&menu->GetTransform()};
            for (size_t i = 0; i < all.size(); ++i) {
                if (all[i]->GetGameObject().Name() == name) return all[i]->GetGameObject().ActiveInHierarchy();
                for (engine::Transform* child : all[i]->Children()) all.push_back(child);
            }
            ADD_FAILURE() << "no entry " << name;
            return false;
        };
        EXPECT_EQ(shown("SteamButtons"), c.desktopLinks);
        EXPECT_EQ(shown("Quit Game"), c.quitGame);
        EXPECT_EQ(shown("Save"), c.save);
        EXPECT_TRUE(shown("Resume") && shown("Settings") && shown("Controls") && shown("Report") && shown("Quit"));
        GameObject::Destroy(menu);
        test.engine.StepFrames(1);
    }
    // The platform is static and would otherwise stay at the last row's XboxSeries for whatever
    // runs next.
    engine::Application::SetPlatform(Platform::LinuxPlayer);
}

// Each way out with each save result: a written save, one the gate skips
// (no content scene), one that fails.
TEST_F(PauseMenu, EachWayOutWithASavedSkippedAndFailedSave) {
    enum class Result { Saved, Skipped, Failed };
    struct Case {
        const char* entry;
        Result result;
    };
    // Three entries times three results make nine runs. Each begins with its own Start, since a
    // run may have left the house, asked to quit or written a save.
    for (const char* entry : {"Save", "Quit", "Quit Game"}) {
        for (Result result : {Result::Saved, Result::Skipped, Result::Failed}) {
            SCOPED_TRACE(std::string(entry) + " " + std::to_string(static_cast<int>(result)));
            ASSERT_TRUE(Start());
            // With the house unloaded no content scene is left, and that is the condition under
            // which the save is skipped.
            if (result == Result::Skipped) {
                engine::SceneManager::Current().UnloadSceneAsync("Scenes/VirsHouse");
                ASSERT_TRUE(StepUntil([] { return !SceneController::IsSceneLoaded("Scenes/VirsHouse"); }, 1));
            }
            ASSERT_TRUE(OpenMenu());
            // Armed only once the menu is open and cleared 0.3 s after the entry runs, so it is
            // the entry's own save that fails and not one made by the start-up or by the next run.
            if (result == Result::Failed) engine::FileSystem::SetInterruptBeforeRename(true);
            MenuUI()->EntryAction(Entry(entry));
            Eng().StepSeconds(0.3);
            engine::FileSystem::SetInterruptBeforeRename(false);
            const std::string name = entry;
            // A failed save must not cost the player the game: for all three entries the menu
            // returns, nothing quits and the title scene is not loaded.
            if (result == Result::Failed) {
                EXPECT_EQ(Popup().rfind("Could not save game to", 0), 0u) << "the save's own popup";
                ASSERT_TRUE(Menu()) << "a failed save leaves nothing";
                EXPECT_TRUE(Entry("Resume")->ActiveInHierarchy()) << "the menu comes back";
                EXPECT_TRUE(PauseMenuUI::Opened());
                EXPECT_FALSE(engine::Application::QuitRequested());
                EXPECT_FALSE(SceneController::IsSceneLoaded("Scenes/Init"));
                if (name != "Save") {
                    // Still usable: Resume closes it.
                    MenuUI()->EntryAction(Entry("Resume"));
                    EXPECT_FALSE(Menu());
                }
                continue;
            }
            if (name == "Save") {
                EXPECT_EQ(Popup(), result == Result::Saved ? "Saved Successfully" : "Saving is not possible here");
                EXPECT_FALSE(Entry("Resume")->ActiveInHierarchy()) << "hidden under the popup";
                // The file may exist only after a written save. The skipped run follows one that
                // wrote it, so this also relies on Start beginning without an old autosave.
                EXPECT_EQ(Saved("AutoSave_0.dat"), result == Result::Saved);
                Tap("<Keyboard>/escape");  // closes the popup
                ASSERT_TRUE(StepUntil([] { return Popup().empty(); }, 1));
                EXPECT_TRUE(Entry("Resume")->ActiveInHierarchy());
                EXPECT_TRUE(player()->HandleInputActive());
                EXPECT_TRUE(Menu()) << "the popup's Escape is not the menu's";
            } else if (name == "Quit Game") {
                EXPECT_TRUE(engine::Application::QuitRequested());
                EXPECT_EQ(Saved("AutoSave_0.dat"), result == Result::Saved);
            } else {
                ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/Init"); }, 3));
                EXPECT_EQ(engine::DialogueManager::Instance(), nullptr);
                EXPECT_EQ(Saved("AutoSave_0.dat"), result == Result::Saved);
                // Waits for the sound to come back up before the levels are compared with the
                // saved volumes.
                Eng().StepSeconds(1.5);
                EXPECT_NEAR(MixerDb(AudioPlay::MixerMusic), -24.08, 0.01) << "sound at the title";
                EXPECT_NEAR(MixerDb(AudioPlay::MixerSfx), AudioPlay::VolumeToDecibels(0.8f), 0.01);
            }
        }
    }
}

// Leaving begins once: a second press of "Quit" saves and leaves nothing more.
TEST_F(PauseMenu, APressWhileLeavingIsIgnored) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenMenu());
    // The pointer is kept so that the later presses reach the very menu that is already leaving.
    PauseMenuUI* menu = MenuUI();
    menu->EntryAction(Entry("Quit Game"));
    Eng().StepFrames(3);
    // Wipes the first request, so that a request seen at the end could only come from the second
    // press.
    engine::Application::ClearQuit();
    menu->EntryAction(Entry("Quit Game"));
    menu->EntryAction(Entry("Quit"));
    Eng().StepSeconds(0.5);
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_FALSE(SceneController::IsSceneLoaded("Scenes/Init"));
}

// One key is both the UI's submit and "Interact": the entry runs once. The
// report offers the mail link, which opens only when chosen.
TEST_F(PauseMenu, OneKeyRunsAnEntryOnceAndTheReportOffersTheMail) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenMenu());
    // Enter acts on the selected entry, so the selection is made first and given a frame to take
    // effect.
    engine::EventSystem::Current()->SetSelectedGameObject(Entry("Wishlist"));
    Eng().StepFrames(1);
    Tap("<Keyboard>/enter");
    Eng().StepFrames(3);
    // Compares the whole list: had the key run the entry twice, the link would be in it twice.
    EXPECT_EQ(opened, (std::vector<std::string>{PauseMenuUI::StorePageLink()}));

    engine::EventSystem::Current()->SetSelectedGameObject(Entry("Report"));
    Eng().StepFrames(1);
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(StepUntil([] { return !Popup().empty(); }, 1));
    EXPECT_EQ(Popup(), "Do you want to send an email to " + PauseMenuUI::SupportMailAddress() + "?");
    EXPECT_EQ(opened.size(), 1u) << "the mail opens only when chosen";
    Picture("pause-report.png", 2);
    // Accepts the popup's offer, and only now may the second link appear.
    GameObject::Find("PopupNotify")->GetComponent<PopupNotify>()->OnInteract();
    Eng().StepFrames(2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], PauseMenuUI::MailLink(PauseMenuUI::SupportMailAddress(), OnlinePlayer::GetPlayerId(), OnlinePlayer::PlayFabId()));
    EXPECT_TRUE(Menu()) << "the menu stays open under the popup";
}

// The settings opened from the menu hide it and freeze its input; closing
// them brings it back, in the language chosen meanwhile, still open.
TEST_F(PauseMenu, SettingsFromTheMenuComeBackToItInTheNewLanguage) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenMenu());
    MenuUI()->EntryAction(Entry("Settings"));
    ASSERT_TRUE(StepUntil([] { return Open("SettingsWindow"); }, 1));
    EXPECT_FALSE(Entry("Resume")->ActiveInHierarchy());
    EXPECT_FALSE(player()->HandleInputActive());
    // Changed while the menu is hidden behind the settings, so its entries must show the new
    // language when they return.
    SettingsWindow::SetLanguage("de");
    Eng().StepFrames(2);
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(StepUntil([] { return !Open("SettingsWindow"); }, 1));
    Eng().StepFrames(3);
    ASSERT_TRUE(Menu()) << "the press that closed the settings did not close the menu";
    EXPECT_TRUE(Entry("Resume")->ActiveInHierarchy());
    EXPECT_TRUE(player()->HandleInputActive());
    EXPECT_EQ(MenuUI()->SelectedButton(), Entry("Resume"));
    EXPECT_EQ(Entry("Resume")->GetComponentInChildren<engine::UIText>()->Text(), "Weiter");
    // Put back because other tests compare English texts.
    SettingsWindow::SetLanguage("en");
}

// The Switch and Xbox have no mail to open: the report asks the player to write.
TEST_F(PauseMenu, OnConsolesTheReportAsksForAMailWithoutALink) {
    ASSERT_TRUE(Start(Platform::Switch));
    // The Switch keeps no saves: the start-up's load failure is dismissed first.
    ASSERT_TRUE(StepUntil([] { return !Popup().empty(); }, 1));
    GameObject::Find("PopupNotify")->GetComponent<PopupNotify>()->OnEscape();
    ASSERT_TRUE(StepUntil([] { return Popup().empty(); }, 1));
    ASSERT_TRUE(OpenMenu());
    MenuUI()->EntryAction(Entry("Report"));
    ASSERT_TRUE(StepUntil([] { return !Popup().empty(); }, 1));
    EXPECT_EQ(Popup(), "Please send an email to " + PauseMenuUI::SupportMailAddress());
    // With no link to offer, the popup must not show its action button either.
    EXPECT_FALSE(GameObject::Find("PopupNotify")->GetComponent<PopupNotify>()->ActionButton->ActiveInHierarchy());
    EXPECT_TRUE(opened.empty());
}

// MailLink only builds a string, so no engine is needed. The name holds the characters that have a
// meaning of their own in a link: a bare & would start a new field and a bare # would cut the link
// off, so they become %26 and %23, and the percent sign itself becomes %25.
TEST(PauseMenuMail, TheSubjectAndBodyAreEncodedWhateverTheNames) {
    EXPECT_EQ(PauseMenuUI::MailLink("help@tea.example", "Rez & Co? #1 100%", "A B"),
              "mailto:help@tea.example?subject=An%20issue%20with%20user%20Rez%20%26%20Co%3F%20%231%20100%25%28A%20B%29"
              "&body=Please%20describe%20the%20problem%20here.");
}

// A menu whose template cannot be made leaves the game able to open it again.
TEST_F(PauseMenu, AMenuThatCannotBeMadeIsNotLeftOpen) {
    ASSERT_TRUE(Start());
    testing_support::LogCapture log;
    PauseMenuUI::Template = "UI/NoSuchMenu.template";
    PauseMenuUI::Open();
    // The menu counts as opened from the call on, before its template is loaded. The failure,
    // which shows within three frames, must take that back, or a later Open() would find a menu
    // that is not there.
    EXPECT_TRUE(PauseMenuUI::Opened());
    Eng().StepFrames(3);
    EXPECT_FALSE(PauseMenuUI::Opened());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The pause menu could not be shown"));
    PauseMenuUI::Template = PauseMenuUI::TemplateAddress;
    EXPECT_TRUE(OpenMenu());
}

}  // namespace
