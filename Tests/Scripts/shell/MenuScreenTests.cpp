/*
 * Starts the title scene on a chosen platform, with or without a save on disk, and checks what the
 * menu shows and where its buttons lead. Start sets the platform and clears state kept between
 * starts before it loads the scene; WaitForMenu then steps the engine until the buttons are up,
 * answering the first-start language question on the way. Clicks go to the menu by object name,
 * and links end in a list instead of a browser. The last test sets up its own start, with a
 * failing saved-games service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SaveLoadForAndroid.h"
#include "Scripts/saving/SaveSlotUI.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Engine/Online/LocalSavedGamesService.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/MenuScreen.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/LangSelectionUI.h"
#include "Scripts/shell/DemoEndingUI.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/EventSystem.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Platform;

// The title scene as the game starts it, on a chosen platform, with a chosen
// slot on disk.
class Title : public testing::Test {
protected:
    // Can be called several times in one test, since it resets the menu and the platform's saving
    // each time. The save file is not removed here: a test that starts again without one must
    // delete it. It returns void because the ASSERT macros require that.
    void Start(Platform platform = Platform::LinuxPlayer, bool saved = false) {
        engine::Application::SetPlatform(platform);
        MenuScreen::ResetForTests();
        SaveLoadSystem::ResetPlatformSaveLoad();
        if (saved) {
            std::string error;
            // A minimal save in slot 0, with null for its inventory and dialogue, is all the menu
            // needs to offer "Continue".
            ASSERT_TRUE(engine::FileSystem::WriteAtomic(test.data.File(SaveFileNames::CurrentSave(0)),
                                                        R"({"Name":"AutoSave_0.dat","InventoryJson":null,"DialogueJson":null})",
                                                        error));
        }
        engine::Application::SetUrlOpener([this](const std::string& url) {
            // Reports success without opening anything, so the tests can count what would have
            // been opened.
            opened.push_back(url);
            return true;
        });
        engine::SceneManager::Current().LoadSceneAsync(SceneNames::Title);
        WaitForMenu();
    }
    void WaitForMenu() {
        // The load is asynchronous, so a few frames pass before the first look; otherwise the menu
        // of an earlier start could be taken for the new one.
        test.engine.StepFrames(2);
        // Gives up after 120 frames so that a menu that never shows fails the test instead of
        // hanging it. Just the menu's existence is asserted here; whether the buttons are up is
        // left to the caller.
        for (int i = 0; i < 120 && !(Menu() && Menu()->ButtonsShown()); ++i) {
            ChooseFirstLanguage();
            test.engine.Step();
        }
        ASSERT_NE(Menu(), nullptr);
    }

    // A first start asks for the language before the menu shows.
    void ChooseFirstLanguage() {
        GameObject* object = GameObject::Find("LangSelectionUI");
        auto* picker = object ? object->GetComponent<LangSelectionUI>() : nullptr;
        // Called on each waiting frame, so it returns quietly while there is no picker or its rows
        // are not built yet.
        if (!picker || !picker->optionsContainer || picker->optionsContainer->GetTransform().ChildCount() == 0) return;
        picker->ButtonClick(&picker->optionsContainer->GetTransform().GetChild(0)->GetGameObject());
    }
    MenuScreen* Menu() {
        GameObject* object = GameObject::Find("Menu");
        return object ? object->GetComponent<MenuScreen>() : nullptr;
    }
    // Inactive counts as not shown, and so does an object that cannot be found.
    bool Shown(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object && object->ActiveInHierarchy();
    }
    void Click(const char* name) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        // Handed straight to the menu, without the pointer or the event system; one frame follows
        // for the click to take effect.
        Menu()->ButtonClick(button);
        test.engine.Step();
    }

    testing_support::TestEngine test;
    std::vector<std::string> opened;
};

// The first button follows the slot; quitting, the quit question and the
// social buttons follow the platform; a platform without a store still
// shows the menu.
TEST_F(Title, TheButtonsFollowTheSlotAndThePlatform) {
    struct Case {
        Platform platform;
        bool saved;
        const char* first;
        bool loadGame, quit, social, asksToQuit;
    };
    // A save on disk is not enough everywhere: the same file gives "Continue" on Windows and
    // Android but "New Game" on the iPhone. The two consoles have neither quit nor social buttons,
    // and escape asks nothing there.
    for (Case c : {Case{Platform::LinuxPlayer, false, "New Game", false, true, true, true},
                   Case{Platform::WindowsPlayer, true, "Continue", true, true, true, true},
                   Case{Platform::Android, true, "Continue", true, false, true, true},
                   Case{Platform::IPhonePlayer, true, "New Game", false, false, true, true},
                   Case{Platform::Switch, false, "New Game", false, false, false, false},
                   Case{Platform::XboxSeries, false, "New Game", false, false, false, false}}) {
        SCOPED_TRACE(engine::Application::PlatformName(c.platform));
        Start(c.platform, c.saved);
        EXPECT_TRUE(Menu()->ButtonsShown()) << "the menu always comes up";
        EXPECT_EQ(Menu()->ContinueLabel(), c.first);
        EXPECT_EQ(Shown("Load Game"), c.loadGame);
        EXPECT_EQ(Shown("Quit"), c.quit);
        EXPECT_EQ(Shown("SocialButtons"), c.social);
        Menu()->OnEscape();
        EXPECT_EQ(Menu()->ConfirmationOpen(), c.asksToQuit);
        // The second escape closes the question where the first opened it, and where none was
        // asked it must not open one.
        Menu()->OnEscape();
        EXPECT_FALSE(Menu()->ConfirmationOpen());
        std::string error;
        // The cases share one data folder, so the save has to go or the Switch case would start
        // with it. The result is ignored, as some cases wrote no file.
        engine::FileSystem::Remove(test.data.File(SaveFileNames::CurrentSave(0)), error);
    }
}

// Starting goes once, through the loading screen, into the base scene; a
// second press changes nothing. Coming back to the title does not read the
// settings again.
TEST_F(Title, ContinueStartsTheGameOnceAndTheStartUpRunsOncePerProcess) {
    Start(Platform::LinuxPlayer, true);
    EXPECT_TRUE(MenuScreen::Initialized());
    Click("Continue");
    // Pressed again while the start is under way; the scene count below would show a second load.
    Click("Continue");
    EXPECT_TRUE(Menu()->StartingGame());
    test.engine.StepSeconds(1.5);
    EXPECT_TRUE(SceneNames::IsLoaded(SceneNames::Base));
    EXPECT_FALSE(SceneNames::IsLoaded(SceneNames::Title));
    EXPECT_EQ(engine::SceneManager::Current().SceneCount(), 2) << "the base and the saved scene, loaded once";

    // Capturing starts after the first start-up, so a message about the settings file can come
    // only from the return to the title.
    testing_support::LogCapture log;
    SavedSettings::SetInt("ActiveSlot", 0);
    engine::SceneManager::Current().LoadSceneAsync(SceneNames::Title);
    WaitForMenu();
    ASSERT_TRUE(Menu()->ButtonsShown());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "settings file")) << "the settings are not read again";
    // The fallback is 9, so a value that was lost cannot pass for the stored 0.
    EXPECT_EQ(SavedSettings::GetInt("ActiveSlot", 9), 0) << "values set since stay";
}

// Links from content open only on the web and by mail, and never through a shell.
TEST_F(Title, OnlyWebAndMailLinksOpen) {
    Start();
    struct Case {
        const char* link;
        bool opens;
    };
    for (Case c : {Case{"https://teatime.example/community", true}, Case{"mailto:tea@teatime.example", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.link);
        opened.clear();
        // Replaces the button's link, so each address goes through the same click a player would
        // make.
        Menu()->DiscordLink = c.link;
        Click("Discord");
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
}

// The credits come over the title with the close button alone (there is no
// player), and the close button ends them: the title comes back.
TEST_F(Title, TheCreditsShowTheCloseButtonWhichEndsThem) {
    Start();
    Click("Credits");
    // The credits take some frames to appear, so the test waits for them, up to 120 frames.
    for (int i = 0; i < 120 && !GameObject::Find("Ending"); ++i) test.engine.Step();
    GameObject* ending = GameObject::Find("Ending");
    ASSERT_NE(ending, nullptr);
    test.engine.StepFrames(2);
    DemoEndingUI* screen = ending->GetComponent<DemoEndingUI>();
    EXPECT_FALSE(screen->EndingButtons->ActiveInHierarchy());
    ASSERT_TRUE(screen->CloseButton->ActiveInHierarchy());
    engine::PointerEventData click(engine::EventSystem::Current());
    // Calls the button's own click handler with a made-up pointer event, so no screen position has
    // to be hit.
    screen->CloseButton->GetComponent<SelectableButton>()->OnPointerClick(click);
    for (int i = 0; i < 120 && GameObject::Find("Ending"); ++i) test.engine.Step();
    EXPECT_EQ(GameObject::Find("Ending"), nullptr);
    WaitForMenu();
    EXPECT_TRUE(Menu()->ButtonsShown());
}

}  // namespace

// "Load Game" opens the slot window on the active slot; escape brings the
// menu back, and choosing the current save starts the game in that slot.
TEST_F(Title, LoadGameOpensTheSlotWindow) {
    Start(Platform::Android, true);
    Click("Load Game");
    test.engine.StepFrames(4);
    GameObject* object = GameObject::Find("SaveSlotUI");
    ASSERT_NE(object, nullptr);
    SaveSlotUI* window = object->GetComponent<SaveSlotUI>();
    // The menu's buttons are hidden while the slot window is open and come back when it closes.
    EXPECT_FALSE(Menu()->ButtonsShown());
    EXPECT_EQ(window->RowNames(), (std::vector<std::string>{"New_0", "AutoSave"}));
    window->OnEscape();
    test.engine.StepFrames(2);
    EXPECT_TRUE(Menu()->ButtonsShown());

    // Slot 2 is made active though the save lies in slot 0, to show that the window opens on the
    // active slot and not on the first or the filled one.
    SavedSettings::SetInt("ActiveSlot", 2);
    Click("Load Game");
    test.engine.StepFrames(4);
    window = GameObject::Find("SaveSlotUI")->GetComponent<SaveSlotUI>();
    EXPECT_EQ(window->SelectedSlot(), 2);
    // Moves the window to slot 0, where the save is; the click on its row then makes that slot
    // active and starts the game.
    window->ButtonSelected(&window->Slots[0]->GetGameObject());
    test.engine.StepFrames(2);
    window->ButtonClick(window->Row("AutoSave"));
    test.engine.StepFrames(2);
    EXPECT_EQ(SavedSettings::GetInt("ActiveSlot", 9), 0);
    EXPECT_TRUE(Menu()->StartingGame());
}

// Signed in, with every call to the platform's saved games failing, the
// title still comes up, and the phone's cached save offers "Continue".
TEST_F(Title, TheTitleOpensWithTheSavedGamesServiceDown) {
    // Start is not used here, because it resets the platform's saving, which this test replaces.
    // The same steps are done by hand, with the service put in place before the title loads.
    OnlinePlayer::PlayAsForTests(false, "p1");
    engine::Application::SetPlatform(Platform::Android);
    MenuScreen::ResetForTests();
    testing_support::TempFolder root;
    auto service = std::make_shared<engine::LocalSavedGamesService>(root.Path(), "player", "phone-a");
    // All five calls are made to fail, so nothing the menu shows can have come from the service.
    for (auto call : {engine::SavedGameCall::List, engine::SavedGameCall::Open, engine::SavedGameCall::Read,
                      engine::SavedGameCall::Commit, engine::SavedGameCall::Delete}) {
        service->SetFault(call, {engine::SavedGameStatus::InternalError});
    }
    SaveLoadSystem::SetPlatformSaveLoad(
        std::make_unique<SaveLoadForAndroid>(test.data.Path(), SaveLoadFileSystem::GameAccess::Facade(), service));
    std::string error;
    // The cached file carries the signed-in player's id, "p1", in front of the usual slot name.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(test.data.File("p1_AutoSave_0.dat"),
                                                R"({"Name":"AutoSave_0.dat","InventoryJson":null,"DialogueJson":null})",
                                                error));
    engine::SceneManager::Current().LoadSceneAsync(SceneNames::Title);
    WaitForMenu();
    EXPECT_TRUE(Menu()->ButtonsShown());
    EXPECT_EQ(Menu()->ContinueLabel(), "Continue");
    // The signed-in player is shared state outside the fixture, so it is reset for the tests that
    // follow.
    OnlinePlayer::ResetForTests();
}
