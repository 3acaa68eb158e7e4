/*
 * Plays the bed through in a running game and checks what it leaves in the story variables, on
 * screen and in the data folder. The first test calls the static time rules alone. The fixture
 * tests continue a saved game in the house, then press the bed or let a sleeping player wake, and
 * step frames until the expected state appears. The queue test drives the save queue with a runner
 * of its own. Story time moves only when the bed moves it, since the fixture holds the day clock,
 * so exact times can be compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/saving/SaveQueue.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/shell/VirsBedItem.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/shell/BedFixture.h"

namespace {

using engine::GameObject;
using shell_tests::InTheHouse;

// A night also allows sleep: 0.9001 passes both rules. From 0.1 up to and including 0.2 none of
// the three holds, which is the stretch where the bed refuses.
TEST(BedRules, ThresholdsAreStrictAndBackupsCarryTheShownDay) {
    struct Case {
        double t;
        bool night, maySleep, morning;
    };
    // Limits are tried on the value and just beside it: 0.1 is no longer morning while 0.0999 is,
    // 0.2 is still too early while 0.2001 is not, and 0.9 is not yet night.
    for (const Case& c : std::vector<Case>{{0.0999, false, false, true},
                                           {0.1, false, false, false},
                                           {0.2, false, false, false},
                                           {0.2001, false, true, false},
                                           {0.9, false, true, false},
                                           {0.9001, true, true, false}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(VirsBedItem::IsNight(c.t), c.night);
        EXPECT_EQ(VirsBedItem::MaySleep(c.t), c.maySleep);
        EXPECT_EQ(VirsBedItem::IsMorning(c.t), c.morning);
    }
    // The number is padded to two digits but not cut to them, so 104 keeps all three. The name
    // uses the number as given; the step from a stored DayNumber of 4 to Day-05 is made before
    // this call.
    EXPECT_EQ(VirsBedItem::BackupName(3), "Day-03");
    EXPECT_EQ(VirsBedItem::BackupName(12), "Day-12");
    EXPECT_EQ(VirsBedItem::BackupName(104), "Day-104");
}

// A night at the bed: two quick presses sleep once, the player lies down and
// the slot is saved, the house reloads onto itself as the next day, and the
// player wakes with the controls alert and the day's backup beside the save.
TEST_F(InTheHouse, ANightAtTheBedEndsInTheNextMorningWithItsDatedBackup) {
    ASSERT_TRUE(ContinueInTheHouse(0.95, 3, "Walking", false));
    VirsBedItem* bed = Bed();
    ASSERT_NE(bed, nullptr);
    // The reload destroys this bed and makes another of the same name. The reference turns false
    // when its object goes, which a raw pointer could not show, so `bed` must not be used after
    // the reload.
    engine::Ref<GameObject> firstBed(&bed->GetGameObject());
    Picture("bed-0-evening.png", 1);

    bed->OnPlayerInteract();
    // The player lies down somewhere between 0.05 s and 0.15 s after the first press. The second
    // press has to fall inside that delay to show that a pending sleep refuses another.
    Eng().StepSeconds(0.05);
    bed->OnPlayerInteract();  // before the player lies down: refused
    Eng().StepSeconds(0.1);
    EXPECT_EQ(player()->State(), "Sleeping");
    EXPECT_FALSE(player()->HandleInputActive());
    EXPECT_EQ(bed->GetComponent<engine::SpriteRenderer>()->GetSprite(), bed->BedUnmade);
    ASSERT_TRUE(StepUntil([&] { return Saved("AutoSave_0.dat"); }, 1)) << "saved on lying down";
    Picture("bed-1-asleep.png", 30);

    ASSERT_TRUE(StepUntil([] { return Open("LoadingScreen"); }, 5));
    Eng().StepSeconds(0.2);
    Picture("bed-2-fade.png", 0);
    StoryVariables story;
    ASSERT_TRUE(StepUntil([&] { return story.DayNumber() == 4; }, 3)) << "the next day begins while black";
    EXPECT_EQ(story.Get("TimeOfDay"), engine::DialogueValue::Integer(0));
    EXPECT_EQ(story.Get("TimeOfNight"), engine::DialogueValue::Integer(0));
    // Both halves are needed: Bed() alone could still find the old bed, and a dead reference alone
    // would not show that the new house is up.
    ASSERT_TRUE(StepUntil([&] { return !firstBed && Bed(); }, 5)) << "the house reloads onto itself";
    EXPECT_EQ(player()->State(), "Sleeping") << "the player comes back asleep where it lay";

    ASSERT_TRUE(StepUntil([&] { return player()->State() == "Walking"; }, 8));
    Eng().StepSeconds(0.15);  // the teleport lands a tenth of a second later
    EXPECT_TRUE(player()->HandleInputActive());
    EXPECT_NEAR(player()->GetGameObject().GetTransform().Position().x, Bed()->BedsidePosition.x, 0.01);
    EXPECT_EQ(Alert(), "Walk with the arrow keys or WASD; press E to use things.");
    EXPECT_TRUE(story.ControlsAlertShown());
    // AutoSave_0.dat has existed since the player lay down, so its presence says nothing about the
    // waking save. Waiting for the backup and an idle queue makes sure both files are finished
    // before their bytes are compared.
    ASSERT_TRUE(StepUntil([&] { return Saved("Day-05_0.dat") && !SaveQueue::Busy(); }, 2));
    EXPECT_EQ(Bytes("Day-05_0.dat"), Bytes("AutoSave_0.dat")) << "the backup is the save written with it";
    // The story began on day 3, so a second accepted press would have shown here as day 5.
    EXPECT_EQ(story.DayNumber(), 4) << "the second press passed no second day";
    Picture("bed-3-awake.png", 30);
}

// By day the bed asks; each answer does what it says, and too early it refuses.
TEST_F(InTheHouse, DaytimeChoicesNapSleepOrNothingAndTooEarlyIsRefused) {
    struct Case {
        double t;
        const char* choice;  // null: no conversation
    };
    // 0.15 lies between morning and the sleep limit of 0.2, so no conversation opens. 0.5 is late
    // enough to sleep but not night, so the bed asks.
    for (const Case& c : std::vector<Case>{{0.15, nullptr}, {0.5, "Not yet"}, {0.5, "Nap till Teatime"},
                                           {0.5, "Sleep through the night"}}) {
        SCOPED_TRACE(c.choice ? c.choice : "too early");
        // A fresh data folder for each case keeps a slot saved by one choice from upsetting the
        // checks that nothing was saved. It also ends the old engine, so the bed and dialogue
        // pointers are fetched again below.
        Restart();
        ASSERT_TRUE(ContinueInTheHouse(c.t, 6, "Walking"));
        VirsBedItem* bed = Bed();
        ASSERT_NE(bed, nullptr);
        engine::DialogueManager* dialogue = engine::DialogueManager::Instance();
        bed->OnPlayerInteract();
        Eng().StepFrames(3);
        if (!c.choice) {
            EXPECT_FALSE(dialogue->IsConversationActive());
            EXPECT_EQ(Alert(), "It's too early to sleep.");
            // Ten times the 0.15 s in which an accepted press puts the player to bed, so a late
            // reaction would be seen.
            Eng().StepSeconds(1.5);
            EXPECT_EQ(player()->State(), "Walking");
            EXPECT_FALSE(Saved("AutoSave_0.dat"));
            continue;
        }
        ASSERT_TRUE(dialogue->IsConversationActive());
        Eng().StepFrames(2);
        // The conversation opens on a line of its own; continuing past it brings up the response
        // menu.
        dialogue->ContinueConversation();
        Eng().StepFrames(2);
        auto& runner = dialogue->System().Conversations();
        ASSERT_TRUE(runner.IsResponseMenuOpen());
        if (std::string(c.choice) == "Not yet") Picture("bed-choices.png", 2);
        // The answer is found by its text, so the order of the menu does not matter. A missing
        // answer leaves the index empty and stops the test before anything is selected.
        std::optional<size_t> index;
        for (size_t i = 0; i < runner.CurrentResponses().size(); ++i) {
            if (runner.CurrentResponses()[i].Entry->Fields.Text("Menu Text") == c.choice) index = i;
        }
        ASSERT_TRUE(index);
        ASSERT_TRUE(dialogue->SelectResponse(*index));
        Eng().StepFrames(2);
        EXPECT_FALSE(dialogue->IsConversationActive());
        const std::string choice = c.choice;
        if (choice == "Not yet") {
            Eng().StepSeconds(5);
            EXPECT_EQ(player()->State(), "Walking");
            EXPECT_TRUE(player()->HandleInputActive());
            EXPECT_DOUBLE_EQ(StoryVariables().TimeOfDay(), 0.5);
            EXPECT_FALSE(Saved("AutoSave_0.dat"));
            EXPECT_FALSE(LoadingScreen::ChangeUnderWay());
            continue;
        }
        Eng().StepSeconds(0.15);
        EXPECT_EQ(player()->State(), "Sleeping");
        ASSERT_TRUE(StepUntil([&] { return Saved("AutoSave_0.dat"); }, 0.5)) << "saved on lying down";
        if (choice == "Nap till Teatime") {
            // StepUntil checks before it steps, so a slot already saved adds no frames, and 0.15 +
            // 0.85 gives the 1.0 s.
            Eng().StepSeconds(0.85);  // 1.0 s after the choice
            EXPECT_DOUBLE_EQ(StoryVariables().TimeOfDay(), 0.5);
            EXPECT_FALSE(LoadingScreen::ChangeUnderWay());
            Eng().StepSeconds(0.15);  // 1.15 s
            EXPECT_NEAR(StoryVariables().TimeOfDay(), 0.71, 1e-6);
            EXPECT_TRUE(LoadingScreen::ChangeUnderWay()) << "the teashop trigger fired";
            EXPECT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/World"); }, 4));
            EXPECT_TRUE(player()->PlayerCam()->IsCameraAttached()) << "the camera follows the player there";
        } else {
            // Sleeping through goes by way of the loading screen to the next day, from 6 to 7,
            // where the nap only moves the time within the day.
            EXPECT_TRUE(StepUntil([] { return LoadingScreen::ChangeUnderWay(); }, 4.5));
            EXPECT_TRUE(StepUntil([] { return StoryVariables().DayNumber() == 7; }, 3));
        }
    }
}

// The controls alert comes once per game; the phones' joystick hint once per
// device, after it; on a desktop the second waking says nothing.
TEST_F(InTheHouse, WakingAlertsComeOnce) {
    struct Case {
        engine::Platform platform;
        bool controlsShown, joystickShown;
        const char* alert;  // null: none
    };
    // The controls alert takes precedence and is tied to the saved story; the hint depends on the
    // platform and on a device setting. So the third case, with the controls already shown, gets
    // the hint.
    for (const Case& c : std::vector<Case>{
             {engine::Platform::LinuxPlayer, false, false, "Walk with the arrow keys or WASD; press E to use things."},
             {engine::Platform::LinuxPlayer, true, false, nullptr},
             {engine::Platform::Android, true, false, "Touch and drag anywhere to walk; tap things to use them."},
             {engine::Platform::Android, true, true, nullptr}}) {
        SCOPED_TRACE(std::string(engine::Application::PlatformName(c.platform)) + (c.controlsShown ? " shown" : ""));
        Restart(c.platform);
        ASSERT_TRUE(ContinueInTheHouse(0, 1, "Sleeping", c.controlsShown));
        // Restart deletes all saved settings, so this has to come after it, and before the player
        // wakes, when the setting is read.
        SavedSettings::SetBool(VirsBedItem::JoystickControlsShownSetting, c.joystickShown);
        ASSERT_TRUE(StepUntil([&] { return player()->State() == "Walking"; }, 7)) << "a morning in bed wakes";
        Eng().StepFrames(2);
        // Alert() gives an empty string when nothing is showing, which is what a null alert stands
        // for here.
        EXPECT_EQ(Alert(), c.alert ? c.alert : "");
        EXPECT_TRUE(StoryVariables().ControlsAlertShown());
        if (c.platform == engine::Platform::Android) {
            EXPECT_TRUE(SavedSettings::GetBool(VirsBedItem::JoystickControlsShownSetting));
        }
    }
}

// A backup asked for while another save is under way is written under its
// name by the save that serves it.
TEST(BedBackup, AWakingBackupQueuedBehindASaveInFlightKeepsItsName) {
    testing_support::TestEngine test;
    std::vector<std::string> written;
    bool release = false;
    // Takes the place of the real save: it hangs until `release` is set, then records the backup
    // name it was given, or "AutoSave" for none. It captures locals by reference, so they must
    // outlive the frames stepped below.
    auto runner = [&](std::optional<std::string> backup) -> engine::Task<SaveResult> {
        co_await engine::WaitUntil{[&] { return release; }};
        written.push_back(backup.value_or("AutoSave"));
        co_return SaveResult::Saved;
    };
    std::vector<SaveResult> results;
    SaveQueue::Request(runner, [&](SaveResult r) { results.push_back(r); }, std::nullopt);
    // These frames bring the first save to its wait, so that the next two requests find it in
    // flight.
    test.engine.StepFrames(2);
    SaveQueue::Request(runner, [&](SaveResult r) { results.push_back(r); }, VirsBedItem::BackupName(5));
    // This request has no name and no callback. It shares the second run, must not wipe the name
    // Day-05 waiting there, and adds nothing to `results`: three requests, two runs, two results.
    SaveQueue::Request(runner, {}, std::nullopt);
    release = true;
    test.engine.StepFrames(5);
    EXPECT_EQ(written, (std::vector<std::string>{"AutoSave", "Day-05"}));
    EXPECT_EQ(results, (std::vector<SaveResult>{SaveResult::Saved, SaveResult::Saved}));
}

// The backup write fails at waking: the save failure popup shows and the
// backups of earlier days are left as they were.
TEST_F(InTheHouse, AFailedWriteAtWakingShowsThePopupAndKeepsEarlierBackups) {
    std::string error;
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(DataFile("Day-02_0.dat"), "{\"earlier\":true}", error));
    ASSERT_TRUE(ContinueInTheHouse(0, 2, "Sleeping"));
    // The save made while asleep has to finish first, or the interruption below would hit it
    // instead of the waking save.
    ASSERT_TRUE(StepUntil([&] { return Saved("AutoSave_0.dat") && !SaveQueue::Busy(); }, 1));
    engine::FileSystem::SetInterruptBeforeRename(true);
    ASSERT_TRUE(StepUntil([&] { return player()->State() == "Walking"; }, 7));
    // The outcome is kept and asserted only after the interruption is switched off again.
    const bool popup = StepUntil([] { return Open("PopupNotify"); }, 1);
    engine::FileSystem::SetInterruptBeforeRename(false);
    ASSERT_TRUE(popup);
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(GameObject::Find("PopupNotify")->GetComponent<PopupNotify>()->NoticeId().rfind("Could not save game to", 0),
              0u);
    EXPECT_EQ(Bytes("Day-02_0.dat"), "{\"earlier\":true}");
    // Day 2 would be backed up as Day-03; a write stopped before its rename leaves no file under
    // the final name.
    EXPECT_FALSE(Saved("Day-03_0.dat"));
}

}  // namespace
