/*
 * Checks the ending screen in its two roles: the end of the story, with a player present, and the
 * credits opened from the title without one. Show restarts the engine on a chosen platform,
 * catches opened addresses in a list and brings the scene up. The tests then look at buttons and
 * selection, step through the credits' roll, or press a way out and watch for a quit or a scene
 * change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/shell/DemoEndingUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Tests/Scripts/shell/BedFixture.h"

namespace {

using engine::GameObject;
using engine::Platform;

class Ending : public shell_tests::InTheHouse {
protected:
    // The opener captures this fixture and the quit request outlives the engine, so both are
    // cleared before the next test. This runs ahead of the base destructor, while `opened` still
    // exists.
    ~Ending() override {
        engine::Application::SetUrlOpener({});
        engine::Application::ClearQuit();
    }
    // At the end of the story (with the player) or alone, as the title's credits.
    bool Show(Platform platform, bool withPlayer) {
        Restart(platform);
        // Addresses are recorded in order and reported as opened, so no browser is started.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        if (withPlayer) return ContinueInTheHouse(0.5, 4, "Walking", true, "Scenes/Ending") && Screen();
        engine::SceneManager::Current().LoadSceneAsync("Scenes/Ending");
        // The comma expression steps two more frames once the screen is found and yields true; if
        // the wait fails, && skips them and Show returns false.
        return StepUntil([this] { return Screen() != nullptr; }, 2) && (Eng().StepFrames(2), true);
    }
    // Looked up anew on each call, since a restart or scene change destroys the screen. Null when
    // the scene or its component is not there.
    static DemoEndingUI* Screen() {
        GameObject* root = GameObject::Find("Ending");
        return root ? root->GetComponent<DemoEndingUI>() : nullptr;
    }
    static GameObject* Named(const char* name) { return GameObject::Find(name); }
    std::vector<std::string> opened;
};

TEST_F(Ending, WhatShowsAndWhatIsSelectedByPlaceAndPlatform) {
    struct Case {
        bool withPlayer;
        Platform platform;
        bool endButtons;
    };
    // The end buttons need both a player and one of two platforms, LinuxPlayer or XboxSeries.
    // Without a player even LinuxPlayer gets the close button.
    for (const Case& c : std::vector<Case>{{true, Platform::LinuxPlayer, true},
                                           {true, Platform::XboxSeries, true},
                                           {true, Platform::Android, false},
                                           {true, Platform::IPhonePlayer, false},
                                           {true, Platform::XboxOne, false},
                                           {true, Platform::Switch, false},
                                           {false, Platform::LinuxPlayer, false}}) {
        SCOPED_TRACE(std::string(engine::Application::PlatformName(c.platform)) + (c.withPlayer ? " end" : " title"));
        ASSERT_TRUE(Show(c.platform, c.withPlayer));
        DemoEndingUI* screen = Screen();
        // Exactly one of the two is active, so there is a way out in every case.
        EXPECT_EQ(screen->EndingButtons->ActiveInHierarchy(), c.endButtons);
        EXPECT_EQ(screen->CloseButton->ActiveInHierarchy(), !c.endButtons);
        if (c.withPlayer) {
            // Never a hidden button: "Interact" would press what cannot be seen.
            EXPECT_EQ(screen->SelectedButton(), c.endButtons ? Named("Review") : screen->CloseButton.Get());
            // With a player the screen counts as one blocking UI, opened once.
            EXPECT_EQ(player()->BlockingUiOpenedCount(), 1);
        } else {
            EXPECT_EQ(screen->SelectedButton(), nullptr);
        }
        if (c.platform == Platform::LinuxPlayer && c.withPlayer) Picture("ending-desktop.png", 2);
        if (c.platform == Platform::Android) Picture("ending-phone.png", 2);
    }
}

// The credits hold at the top for two seconds, then roll to the bottom in 30.
TEST_F(Ending, TheCreditsRollFromTwoSecondsToTheBottomAtThirtyTwo) {
    ASSERT_TRUE(Show(Platform::LinuxPlayer, false));
    engine::ScrollRect* credits = Screen()->Credits.Get();
    // The position runs from 1 at the top to 0 at the bottom. 1.9 s is still within the hold; 17 s
    // is 15 s into the roll, so (17 - 2) / 30 = 0.5; 32.1 s is just past the end. The tolerance at
    // the middle covers the frames Show has already stepped.
    Eng().StepSeconds(1.9);
    EXPECT_FLOAT_EQ(credits->VerticalNormalizedPosition(), 1);
    Eng().StepSeconds(15.1);
    EXPECT_NEAR(credits->VerticalNormalizedPosition(), 0.5, 0.02);
    Eng().StepSeconds(15.1);
    EXPECT_FLOAT_EQ(credits->VerticalNormalizedPosition(), 0) << "at the bottom, not a frame short";
}

TEST_F(Ending, ReviewOpensTheStorePageAndQuitsATenthOfASecondLater) {
    ASSERT_TRUE(Show(Platform::LinuxPlayer, true));
    Screen()->ButtonClick(engine::Ref<GameObject>(Named("Review")));
    // The address is recorded during the click itself, before a frame is stepped; only the quit is
    // delayed.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://teatime-game.example/store"}));
    // 0.05 s falls before the tenth of a second and 0.15 s after it, so the quit is pinned between
    // the two.
    Eng().StepSeconds(0.05);
    EXPECT_FALSE(engine::Application::QuitRequested());
    Eng().StepSeconds(0.1);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// On a phone the close button is the way out: "Interact" presses it and the
// title comes; "Escape" does nothing here.
TEST_F(Ending, OnAPhoneTheCloseButtonLeadsToTheTitle) {
    ASSERT_TRUE(Show(Platform::Android, true));
    Tap("<Keyboard>/escape");
    // Half a second gives a delayed close or quit time to show before the screen is checked.
    Eng().StepSeconds(0.5);
    EXPECT_TRUE(Screen());
    EXPECT_FALSE(engine::Application::QuitRequested());
    // The key reaches the close button because it is the selected one on a phone.
    Tap("<Keyboard>/e");
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/Init"); }, 3));
    // The fixture marked the dialogue manager to survive scene loads, so a plain change of scene
    // would leave it; going back to the title has to remove it.
    EXPECT_EQ(engine::DialogueManager::Instance(), nullptr);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

}  // namespace
