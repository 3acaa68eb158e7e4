/*
 * Plays the real game through its villagers' conversations, close-ups, tags, day and night
 * changes, and saving, and checks that whatever a conversation takes hold of is given back. Set-up
 * continues a game in the village and waits until the villager manager has picked the states,
 * because the tests look villagers up by name and expect them in place. Most effects arrive some
 * frames after the request, so the tests poll with StepUntil under a limit or step a fixed number
 * of frames before checking. A conversation runs from the walk through the speech bubble to the
 * dialogue itself, with player input blocked meanwhile.
 */
#include <string>

#include <gtest/gtest.h>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Dialogue/DialogueEntry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Scripts/saving/SaveResult.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/NpcManager.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace story_tests {
namespace {

// The real game continued in the village, with its three villagers.
class VillagersInTheGame : public shell_tests::InTheGame {
protected:
    void SetUp() override {
        // The flag is static, so a test that stopped while the gate was closed would otherwise
        // leave the next one unable to continue a line.
        ClickContinue::InputEnabled = true;
        ASSERT_TRUE(ContinueInTheVillage());
        // The instance is tested first because the manager does not exist until its scene has
        // loaded.
        ASSERT_TRUE(StepUntil([] { return NpcManager::Instance() && NpcManager::Instance()->NpcsUpdatedAfterLoad(); }, 4));
        // Fetched after the load, as the player belongs to the continued game.
        player = PlayerController::Instance();
    }

    static NpcBehaviour* Npc(const std::string& name) { return NpcManager::Instance()->ActiveNpc(name); }
    static engine::DialogueManager& Dialogue() { return *engine::DialogueManager::Instance(); }
    // Reads the mixer's current value, which lags behind a volume change while the music fades.
    // Without a mixer the result is 0.
    static float MusicDecibels() {
        float value = 0;
        if (auto mixer = AudioPlay::Mixer()) mixer->GetFloat(AudioPlay::MixerMusic, value);
        return value;
    }
    // Gives -1 when no entry is current, so a comparison with a real id simply fails while nothing
    // is being said.
    static int EntryId() {
        const engine::DialogueEntry* entry = Dialogue().System().Conversations().CurrentEntry();
        return entry ? entry->Id : -1;
    }
    bool Talking() { return Dialogue().IsConversationActive(); }
    // Looks at direct children only and skips destroyed ones, which may still be listed under the
    // villager.
    static int Children(NpcBehaviour* npc, const std::string& name) {
        int count = 0;
        for (engine::Transform* child : npc->GetGameObject().GetTransform().Children()) {
            count += !child->GetGameObject().IsDestroyed() && child->GetGameObject().Name() == name;
        }
        return count;
    }

    testing_support::LogCapture log;
    PlayerController* player = nullptr;
};

TEST_F(VillagersInTheGame, TalkingToBaldevWalksThereDipsTheMusicAndGivesEverythingBack) {
    NpcBehaviour* baldev = Npc("Baldev");
    ASSERT_NE(baldev, nullptr);
    ASSERT_EQ(*baldev->CurrentState(), "Market");
    Picture("villagers_near.png", 30);

    NpcManager::Instance()->StartConversationWith("Baldev");
    ASSERT_TRUE(StepUntil([&] { return Talking(); }, 8));
    // The talk spot is stored in the villager's space and has to be transformed to the world
    // before it can be compared with the player's position.
    EXPECT_LT(glm::distance(player->GetTransform().Position(),
                            baldev->GetGameObject().GetTransform().TransformPoint(baldev->PlayerPositionLocal)),
              0.6f)
        << "the player walked to the talk spot";
    // One conversation holds exactly one block on the player's input; the count must be back at 0
    // when it ends.
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
    EXPECT_FALSE(baldev->StartingConversation());
    ASSERT_NE(baldev->Bubble(), nullptr);
    ASSERT_NE(baldev->DialoguePanel(), nullptr) << "the bubble is pinned to the dialogue line";
    // Gives the panel time to follow the line before the two are compared.
    test.engine.StepFrames(2);
    auto* spline = baldev->GetGameObject().GetTransform().Find("DialogueLine")->GetGameObject().GetComponent<BezierSpline>();
    // The far end of the curve, projected to the viewport, is where the panel's anchors must sit.
    // Both use fractions of the screen, so they compare directly.
    const glm::vec3 pin = engine::Camera::Main()->WorldToViewportPoint(spline->GetPoint(1));
    EXPECT_NEAR(baldev->DialoguePanel()->AnchorMin().x, pin.x, 1e-4);
    EXPECT_NEAR(baldev->DialoguePanel()->AnchorMax().y, pin.y, 1e-4);
    Picture("villagers_bubble.png", 20);

    // Long enough for the fade to settle; an earlier reading would fall between the old and the
    // new volume.
    test.engine.StepFrames(300);
    EXPECT_NEAR(MusicDecibels(), AudioPlay::VolumeToDecibels(0.3f), 0.5) << "the state's music volume";
    Tap("<Keyboard>/e");
    ASSERT_TRUE(StepUntil([&] { return Dialogue().System().Conversations().IsResponseMenuOpen(); }, 2));
    Picture("villagers_choice.png", 20);
    ASSERT_TRUE(Dialogue().SelectResponse(1));
    // Taps through the remaining lines however many there are, up to four, and stops once the talk
    // is over. The 45 frames let each line come up before the key is pressed.
    for (int tap = 0; tap < 4 && Talking(); ++tap) {
        test.engine.StepFrames(45);
        Tap("<Keyboard>/e");
    }
    ASSERT_FALSE(Talking());

    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    EXPECT_EQ(baldev->Bubble(), nullptr);
    EXPECT_EQ(baldev->DialoguePanel(), nullptr);
    // Polled, because input may come back a little after the block count has dropped to 0.
    EXPECT_TRUE(StepUntil([&] { return player->HandleInputActive(); }, 2));
    test.engine.StepFrames(320);
    // The music returns to the player's own setting, not to a fixed volume.
    EXPECT_NEAR(MusicDecibels(), AudioPlay::VolumeToDecibels(SettingsWindow::Values::MusicVolume()), 0.5);
    EXPECT_TRUE(StoryVariables().Get("Baldev/Met").AsBool());
}

// A title the database lacks, or a bubble gone before the start, is an
// error that gives everything back; the villager can be talked to again.
TEST_F(VillagersInTheGame, AConversationThatCannotStartLeavesNothingHeld) {
    NpcBehaviour* baldev = Npc("Baldev");
    ASSERT_NE(baldev, nullptr);
    // The unknown title is found out only at the start, after the walk and the bubble, so there is
    // something to give back by then.
    baldev->PrepareForConversation("NoSuchTitle");
    // The flag falls on failure as well as on success, which makes it the signal that the attempt
    // is over.
    ASSERT_TRUE(StepUntil([&] { return !baldev->StartingConversation(); }, 8));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Villager Baldev cannot start the conversation \"NoSuchTitle\""));
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    EXPECT_EQ(baldev->Bubble(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return player->HandleInputActive(); }, 2));

    // Escape in the bubble before the conversation starts.
    baldev->OpenSpeechBubble("Baldev", [baldev](const std::string& title) {
        baldev->Bubble()->GetComponentInChildren<ClickContinue>(true)->OnEscape();
        baldev->StartConversationNow(title);
    });
    test.engine.StepFrames(10);
    EXPECT_FALSE(Talking());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its speech bubble is gone"));
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);

    baldev->StartConversation();
    EXPECT_TRUE(StepUntil([&] { return Talking(); }, 8)) << "still talkable";
    // A count of 1 after two failed attempts shows that neither left a block behind; a leaked one
    // would make it 2 or more.
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
}

TEST_F(VillagersInTheGame, AmmusCloseUpFadesInWithBothPortraitsAndEndsBackInTheBubble) {
    NpcBehaviour* ammu = Npc("Ammu");
    ASSERT_NE(ammu, nullptr);
    player->Teleport({11, 0, 1});
    test.engine.StepFrames(60);
    NpcManager::Instance()->StartConversationWith("Ammu");
    // Waits for both portraits and the line together, since they need not arrive in the same
    // frame.
    ASSERT_TRUE(StepUntil([&] { return ammu->InCloseup() && ammu->PlayerCloseup() && EntryId() == 2; }, 8));
    EXPECT_TRUE(ClickContinue::InputEnabled);
    EXPECT_TRUE(Open("CloseupFade"));
    EXPECT_EQ(ammu->DialoguePanel(), nullptr) << "a close-up is not pinned";
    Picture("villagers_closeup.png", 30);
    Dialogue().ContinueConversation();
    ASSERT_TRUE(StepUntil([&] { return Dialogue().System().Conversations().IsResponseMenuOpen(); }, 2));
    Picture("villagers_closeup_choice.png", 10);
    ASSERT_TRUE(Dialogue().SelectResponse(0));
    test.engine.StepFrames(40);
    Dialogue().ContinueConversation();  // past Rez's own line
    // Leaving the close-up and reaching the next line are awaited as one condition, so the checks
    // below see the finished change.
    ASSERT_TRUE(StepUntil([&] { return !ammu->InCloseup() && EntryId() == 6; }, 4));
    EXPECT_EQ(ammu->PlayerCloseup(), nullptr);
    EXPECT_EQ(ammu->DialoguePanel(), nullptr) << "the bubble after a close-up is not pinned again";
    EXPECT_TRUE(StepUntil([&] { return !Open("CloseupFade"); }, 1));
    Picture("villagers_after_closeup.png", 10);
    Dialogue().ContinueConversation();
    ASSERT_TRUE(StepUntil([&] { return !Talking(); }, 2));
    // The first response is the one that stores "help".
    EXPECT_EQ(StoryVariables().Get("Ammu/FarmChoice").AsText(), "help");
}

// A close-up whose bubble cannot be made must not hold the conversation.
TEST_F(VillagersInTheGame, ACloseUpThatFailsToLoadLetsTheConversationGoOn) {
    NpcBehaviour* ammu = Npc("Ammu");
    ASSERT_NE(ammu, nullptr);
    // Points at a template that cannot be loaded. It must be set before the conversation starts,
    // as the close-up is made on the way to entry 2.
    ammu->CloseupSpeechBubble = "Villagers/Deleted.template";
    player->Teleport({11, 0, 1});
    test.engine.StepFrames(60);
    ammu->StartConversation();
    ASSERT_TRUE(StepUntil([&] { return EntryId() == 2; }, 8));
    // If the gate stayed closed after the failed load, the player could not continue past this
    // line.
    EXPECT_TRUE(StepUntil([] { return ClickContinue::InputEnabled; }, 1));
    Dialogue().StopConversation();
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    EXPECT_TRUE(ClickContinue::InputEnabled);
}

TEST_F(VillagersInTheGame, TheNewsTagMarksAnImportantOpeningLineOnce) {
    NpcBehaviour* baldev = Npc("Baldev");
    NpcBehaviour* ammu = Npc("Ammu");
    ASSERT_NE(baldev, nullptr);
    ASSERT_NE(ammu, nullptr);
    // Two requests in a row, with no frame between them, so the second comes before the first
    // one's tag exists.
    baldev->CheckForImportantResponse();
    baldev->CheckForImportantResponse();
    test.engine.StepFrames(5);
    EXPECT_EQ(Children(baldev, "ResponseTag"), 1) << "the line after the empty opening is Important";
    baldev->CheckForImportantResponse();
    test.engine.StepFrames(5);
    EXPECT_EQ(Children(baldev, "ResponseTag"), 1) << "no second tag";
    ammu->CheckForImportantResponse();
    test.engine.StepFrames(5);
    EXPECT_EQ(Children(ammu, "ResponseTag"), 0) << "her opening is an empty line and the next is plain";

    // A request overtaken before its tag arrives leaves no tag.
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(true));
    baldev->CheckForImportantResponse();
    test.engine.StepFrames(2);
    EXPECT_EQ(Children(baldev, "ResponseTag"), 0);
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(false));
    // This request wants a tag and the next one does not. The later answer must win even though
    // the first tag is still on its way.
    baldev->CheckForImportantResponse();
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(true));
    baldev->CheckForImportantResponse();
    test.engine.StepFrames(5);
    EXPECT_EQ(Children(baldev, "ResponseTag"), 0);

    // A nametag that arrives after the player left goes too.
    baldev->OnPlayerEnter();
    baldev->OnPlayerExit();
    test.engine.StepFrames(5);
    EXPECT_EQ(Children(baldev, "Nametag"), 0);
    // Entering twice without leaving must still give a single nametag.
    baldev->OnPlayerEnter();
    baldev->OnPlayerEnter();
    test.engine.StepFrames(5);
    EXPECT_EQ(Children(baldev, "Nametag"), 1);
}

// Walking up the path into the village starts Baldev's greeting once.
TEST_F(VillagersInTheGame, TheVillageEntranceStartsBaldevsGreeting) {
    player->Teleport({0, 0, -3});
    test.engine.StepFrames(30);
    script.Press("<Keyboard>/w");
    // Either state counts, because the walk to the talk spot may already be over when the
    // condition is looked at.
    const bool greeted = StepUntil([&] { return Npc("Baldev")->StartingConversation() || Talking(); }, 3);
    // Released before the assertion, which would leave the test at once on failure with the key
    // still held down.
    script.Release("<Keyboard>/w");
    ASSERT_TRUE(greeted);
    ASSERT_TRUE(StepUntil([&] { return Talking(); }, 8));
    Picture("villagers_greeting.png", 20);
    EXPECT_EQ(EntryId(), 1) << "the welcome";
}

// A conversation asked for while a scene loads waits for the villagers'
// states: it begins 400 ms or more after the load.
TEST_F(VillagersInTheGame, AConversationAskedForDuringALoadWaitsForTheStates) {
    // Negative means not yet seen; the check at the end fails if the load was never heard, instead
    // of measuring from a made-up time.
    double loadedAt = -1;
    auto heard = engine::SceneManager::Current().SceneLoaded.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
        // Other scenes can load during the change, and only the world's load is to be timed.
        if (scene.Name() != "Scenes/World") return;
        loadedAt = engine::Time::TimeSinceStart();
        NpcManager::Instance()->StartConversationWith("Baldev");
    });
    SceneChangeRequest request;
    // Loading and unloading the same scene reloads the world, so the villagers are built anew
    // while the request is waiting.
    request.loadScene = "Scenes/World";
    request.unloadScene = "Scenes/World";
    ASSERT_TRUE(LoadingScreen::RequestChange(request));
    double startedAt = -1;
    ASSERT_TRUE(StepUntil([&] {
        // Notes just the first step at which the villager is starting; later steps must not move
        // the time.
        if (startedAt < 0 && Npc("Baldev")->StartingConversation()) startedAt = engine::Time::TimeSinceStart();
        return startedAt >= 0;
    }, 6));
    ASSERT_GE(loadedAt, 0);
    EXPECT_GE(startedAt - loadedAt, 0.4);
}

// With the content's short day, night keeps only the villager who watches
// the dock at night; the pick after nightfall's reload skips the camera.
TEST_F(VillagersInTheGame, NightHidesBaldevAndAmmuButNotMuthu) {
    player->Teleport({-8, 0, -6});
    test.engine.StepFrames(60);
    // The time has to be set before UpdateNpcs, which picks the states from it.
    StoryVariables().SetTimeOfDay(1.0f);
    NpcManager::Instance()->UpdateNpcs(true);
    test.engine.StepFrames(10);
    // Hidden villagers are switched off but can still be looked up by name, so the lookup is not a
    // sign that one is visible.
    EXPECT_FALSE(Npc("Baldev")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Npc("Ammu")->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Npc("Muthu")->GetGameObject().ActiveSelf());
    EXPECT_EQ(*Npc("Muthu")->CurrentState(), "NightWatch");
    Picture("villagers_night.png", 10);
    Npc("Muthu")->OnPlayerInteract();
    test.engine.StepFrames(30);
    EXPECT_FALSE(Talking()) << "at night Muthu does not talk";
    EXPECT_EQ(Children(Npc("Muthu"), "Nametag"), 1) << "but still shows his name";
}

// Save, quit and continue: every villager comes back in its state, and the
// day it entered that state is kept.
TEST_F(VillagersInTheGame, AContinuedGameBringsEveryVillagerBackInItsState) {
    // The day changes but the states are not picked again yet: Muthu is still at the dock, and
    // Baldev moves only after the reload.
    StoryVariables().SetDayNumber(2);
    test.engine.StepFrames(5);
    ASSERT_EQ(*Npc("Muthu")->CurrentState(), "Dock");
    bool saved = false;
    player->SaveGame([&](SaveResult result) { saved = result == SaveResult::Saved; });
    // Waits for the callback, since leaving the scene earlier could cut the save short.
    ASSERT_TRUE(StepUntil([&] { return saved; }, 3));

    // A detour through another scene tears the village down, so what comes back has to come from
    // the save.
    engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
    test.engine.StepFrames(3);
    engine::SceneManager::Current().LoadSceneAsync(SceneController::BaseScene);
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/World"); }, 4));
    ASSERT_TRUE(StepUntil([] { return NpcManager::Instance() && NpcManager::Instance()->NpcsUpdatedAfterLoad(); }, 4));
    EXPECT_EQ(*Npc("Baldev")->CurrentState(), "Square") << "day 2 moves him to the well";
    EXPECT_EQ(*Npc("Ammu")->CurrentState(), "Farm");
    EXPECT_EQ(*Npc("Muthu")->CurrentState(), "Dock");
    // The day is now 2, so a reload that entered the state afresh would have written 2 here.
    EXPECT_EQ(ActorFields("Muthu").StateDayNumber(), 0) << "entered on day 0 and never left";
    EXPECT_EQ(ActorFields("Ammu").StateDayNumber(), 0);
}

}  // namespace
}  // namespace story_tests
