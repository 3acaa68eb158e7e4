/*
 * Drives a DialogueSystem directly, without an engine loop, through the demo conversation and
 * checks what the runner, sequencer, Lua state and headless panels report. The fixture loads the
 * database anew for every test and supplies two recording participants. A test starts a
 * conversation, steps it with Continue and SelectResponse, then compares the recorded messages and
 * calls. Time passes only when a test calls Update. The looping test stands outside the fixture
 * because it parses its own small databases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Dialogue/DialogueSystem.h"
#include "Engine/Dialogue/HeadlessResponseMenuPanel.h"
#include "Engine/Dialogue/HeadlessSpeechBubblePanel.h"
#include "Engine/Dialogue/HeadlessSubtitlePanel.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using dialogue_test::RecordingParticipant;
using engine::DialogueSystem;
using engine::DialogueValue;
using engine::LogLevel;

namespace {

class ConversationTest : public ::testing::Test {
protected:
    // Googletest's ASSERT macros return from the enclosing function and so cannot be used in a
    // constructor. A failed load is therefore recorded as a failure, with the loader's error text,
    // and the test body still runs.
    ConversationTest() {
        std::string error;
        EXPECT_TRUE(system.InitializeFromFile(dialogue_test::DemoDatabasePath(), &error)) << error;
    }
    engine::ConversationRunner& runner() { return system.Conversations(); }

    // Members are built in this order before the constructor body runs, so the capture already
    // exists when the database loads, and it outlives the system on the way down.
    testing_support::LogCapture log;
    DialogueSystem system;
    // The object name and the actor name differ on purpose here: an expected entry such as
    // "OnConversationStart:Player" then shows that the message carries the object name and not
    // "Rez".
    std::shared_ptr<RecordingParticipant> player = std::make_shared<RecordingParticipant>("Player", "Rez");
    // The set lists the methods this participant accepts. Sequence calls outside it make
    // InvokeMethod return false.
    std::shared_ptr<RecordingParticipant> baldev =
        std::make_shared<RecordingParticipant>("Baldev", "Baldev", std::set<std::string>{"ChangePose", "OfferFood"});
};

// Follows the shortest path, greeting, menu, goodbye, end, and checks the side effects at each
// stop.
TEST_F(ConversationTest, RunsThroughAResponseChoiceToTheEnd) {
    ASSERT_TRUE(runner().ConversationExists("Baldev"));
    ASSERT_TRUE(runner().Start("Baldev", player, baldev));
    EXPECT_TRUE(runner().IsActive());
    // Start does not stop at the root: when it returns, entry 1 is already the current line and
    // its sequence has already called ChangePose.
    EXPECT_EQ(runner().CurrentSpeaker(), baldev);
    EXPECT_EQ(runner().Conversant(), baldev);
    EXPECT_EQ(runner().CurrentEntry()->Id, 1);
    EXPECT_EQ(baldev->calls, std::vector<std::string>{"ChangePose(Wave)"});

    runner().Continue();
    ASSERT_TRUE(runner().IsResponseMenuOpen());
    ASSERT_EQ(runner().CurrentResponses().size(), 2u);
    // Opening the menu is enough to mark a response as offered. Entry 3 is the tea question, which
    // is not chosen in this test, so only the menu can have set this.
    EXPECT_EQ(system.Lua().GetSimStatus(1, 3), "WasOffered");

    std::vector<std::string> chosen;
    auto subscription = runner().OnResponseSelected.Subscribe(
        [&](const engine::DialogueResponse& response) { chosen.push_back(response.Text); });
    runner().Continue();  // ignored while the menu waits
    EXPECT_TRUE(runner().IsResponseMenuOpen());
    // The index is zero-based into CurrentResponses, so 1 picks "Goodbye.". The chosen response is
    // then shown as a line of its own, which makes the player the current speaker.
    ASSERT_TRUE(runner().SelectResponse(1));
    EXPECT_EQ(chosen, std::vector<std::string>{"Goodbye."});
    EXPECT_EQ(runner().CurrentSpeaker(), player);

    // Nothing follows the goodbye, so this Continue ends the conversation instead of showing
    // another line.
    runner().Continue();
    EXPECT_FALSE(runner().IsActive());
    EXPECT_TRUE(system.Lua().GetVariableBool("Baldev/Met"));
    // Entry 4 is the goodbye that was shown. Entry 2 was never reached and keeps its initial
    // status.
    EXPECT_EQ(system.Lua().GetSimStatus(1, 4), "WasDisplayed");
    EXPECT_EQ(system.Lua().GetSimStatus(1, 2), "Untouched");
    // Reads the same status through a Lua expression, since conditions in content see it that way
    // and not through GetSimStatus.
    EXPECT_TRUE(system.Lua().IsTrue("Conversation[1].Dialog[4].SimStatus == \"WasDisplayed\""));

    // The part after the colon depends on the payload: the number of responses for a menu, the
    // text for a line, the actor otherwise. Both participants must hear the same messages in the
    // same order.
    std::vector<std::string> expected = {
        "OnConversationStart:Player",
        "OnConversationLine:Hello, stranger! Welcome to the village.",
        "OnConversationResponseMenu:2",
        "OnConversationLine:Goodbye.",
        "OnConversationEnd:Player",
    };
    EXPECT_EQ(player->messages, expected);
    EXPECT_EQ(baldev->messages, expected);
    EXPECT_EQ(system.HeadlessSubtitles().Shown(),
              (std::vector<std::string>{"Hello, stranger! Welcome to the village.", "Goodbye."}));
    EXPECT_EQ(system.HeadlessMenu().Menus(),
              (std::vector<std::vector<std::string>>{{"Can I have some tea?", "Goodbye."}}));
    EXPECT_FALSE(system.HeadlessSubtitles().IsOpen());

    // The variable now takes the other branch.
    ASSERT_TRUE(runner().Start("Baldev", player, baldev));
    EXPECT_EQ(runner().CurrentSubtitle().Text, "Good to see you again, friend.");
}

// The path is greeting, menu, tea question, then entry 5, whose sequence holds the line until the
// game reports back.
TEST_F(ConversationTest, ASequenceWaitsForTheGameBeforeTheLineMovesOn) {
    ASSERT_TRUE(runner().Start("Baldev", player, baldev));
    runner().Continue();
    ASSERT_TRUE(runner().SelectResponse(0));
    runner().Continue();
    ASSERT_EQ(runner().CurrentEntry()->Id, 5);
    EXPECT_EQ(baldev->calls.back(), "OfferFood(tea)");
    // Thirty updates of 1/30 add up to one second. Entry 5 must survive it, which shows that the
    // line is waiting for the message and not for a short timer.
    for (int frame = 0; frame < 30; ++frame) {
        system.Update(1.0f / 30);
    }
    EXPECT_EQ(runner().CurrentEntry()->Id, 5);

    // The awaited message finishes the sequence, and the runner moves to entry 6 without a
    // Continue.
    system.GetSequencer().SendSequencerMessage("InventoryClosed");
    ASSERT_EQ(runner().CurrentEntry()->Id, 6);
    EXPECT_EQ(system.Quests().GetEntryState("cupOfTea", 1), engine::QuestState::Success);
    runner().Continue();
    EXPECT_FALSE(runner().IsActive());
}

// Walks the conversation through the model alone. FollowingState computes what would come next,
// and the checks further down prove that the walk leaves no trace.
TEST_F(ConversationTest, TheModelOfATitleIsComputedWithoutStarting) {
    auto model = system.ModelFor("Baldev", player, baldev);
    ASSERT_TRUE(model.has_value());
    // The opening state stands for the root, which has no text. Its single NPC response is the
    // link that FollowingState turns into entry 1.
    engine::ConversationState opening = model->FirstState();
    EXPECT_TRUE(opening.Line.Text.empty());
    ASSERT_EQ(opening.NpcResponses.size(), 1u);
    engine::ConversationState first = model->FollowingState(opening.NpcResponses.front());
    EXPECT_EQ(first.Line.Entry->Id, 1);
    EXPECT_EQ(first.Line.Speaker, baldev);
    EXPECT_TRUE(first.Line.Entry->Fields.Find("Important")->AsBool());
    ASSERT_EQ(first.PcResponses.size(), 2u);
    engine::ConversationState goodbye = model->FollowingState(first.PcResponses[1]);
    EXPECT_TRUE(goodbye.IsEnd());

    // No messages, method calls, script effects or status changes may result from the walk. Code
    // that merely looks ahead depends on this.
    EXPECT_FALSE(runner().IsActive());
    EXPECT_TRUE(player->messages.empty());
    EXPECT_TRUE(baldev->calls.empty());
    EXPECT_FALSE(system.Lua().GetVariableBool("Baldev/Met"));  // the goodbye script did not run
    EXPECT_EQ(system.Lua().GetSimStatus(1, 1), "Untouched");
    EXPECT_FALSE(system.ModelFor("Nobody").has_value());

    // Responses whose conditions fail are not offered.
    system.Quests().SetQuestState("cupOfTea", engine::QuestState::Success);
    auto later = system.ModelFor("Baldev", player, baldev);
    // With the quest a success the tea response drops out, so the menu shrinks from two to one and
    // "Goodbye." moves from index 1 to index 0.
    auto line = later->FollowingState(later->FirstState().NpcResponses.front());
    ASSERT_EQ(line.PcResponses.size(), 1u);
    EXPECT_EQ(line.PcResponses[0].Text, "Goodbye.");
}

TEST_F(ConversationTest, LinesUseTheCurrentLanguage) {
    // SetLanguage takes a language name as well as a code, and Language reports the code either
    // way.
    system.Localization().SetLanguage("German");
    EXPECT_EQ(system.Localization().Language(), "de");
    ASSERT_TRUE(runner().Start("Baldev", player, baldev));
    EXPECT_EQ(runner().CurrentSubtitle().Text, "Hallo, Fremder! Willkommen im Dorf.");
    runner().Continue();
    EXPECT_EQ(runner().CurrentResponses()[0].Text, "Kann ich etwas Tee haben?");
    // An unknown language is refused and the current one stays in force.
    EXPECT_FALSE(system.Localization().SetLanguage("xx"));
    EXPECT_EQ(system.Localization().Language(), "de");
}

TEST_F(ConversationTest, ActorsUseTheirOwnPanelsUntilTheyGoBackToTheDefault) {
    // The participants hold plain pointers to these two locals and outlive them, so the pointers
    // are cleared and the conversation is stopped before the test returns.
    engine::HeadlessSpeechBubblePanel bubble;
    engine::HeadlessResponseMenuPanel playerMenu;
    baldev->subtitlePanel = &bubble;
    baldev->position = {4.0f, 0.0f, 2.0f};
    player->menuPanel = &playerMenu;
    int opened = 0;
    int lineDrawn = 0;
    auto kept = bubble.OnOpen.Subscribe([&] { ++opened; });
    // Replacing removes listeners subscribed earlier, which is why opened stays 0 and only
    // lineDrawn counts the opening.
    bubble.ReplaceOpenListeners([&] { ++lineDrawn; });

    ASSERT_TRUE(runner().Start("Baldev", player, baldev));
    ASSERT_EQ(bubble.History().size(), 1u);
    // The anchor lies 2.5 above the participant's position: (4, 0, 2) becomes (4, 2.5, 2).
    EXPECT_EQ(bubble.History()[0].Anchor, glm::vec3(4.0f, 2.5f, 2.0f));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(lineDrawn, 1);
    runner().Continue();
    EXPECT_EQ(playerMenu.Menus().size(), 1u);
    EXPECT_TRUE(system.HeadlessMenu().Menus().empty());

    // The custom panel is looked up again for later lines, so clearing the pointers in
    // mid-conversation is enough to send those lines to the default panel.
    player->menuPanel = nullptr;
    baldev->subtitlePanel = nullptr;
    ASSERT_TRUE(runner().SelectResponse(0));  // the player's line: default panel
    runner().Continue();                      // Baldev's next line: default panel now
    EXPECT_EQ(system.HeadlessSubtitles().Shown(),
              (std::vector<std::string>{"Can I have some tea?", "Of course! Bring me a cup."}));
    runner().Stop();
    // Neither custom panel may be left open after the stop, even though the participants no longer
    // point to them.
    EXPECT_FALSE(bubble.IsOpen());
    EXPECT_FALSE(playerMenu.IsOpen());
    EXPECT_EQ(baldev->messages.back(), "OnConversationEnd:Player");
}

// Calls Stop and Start from inside message delivery, so the runner is re-entered while it is still
// notifying its participants.
TEST_F(ConversationTest, ParticipantsMayEndOrRestartFromTheirHandlers) {
    struct Quitter : RecordingParticipant {
        using RecordingParticipant::RecordingParticipant;
        engine::ConversationRunner* runner = nullptr;
        void ReceiveConversationMessage(std::string_view message, const engine::DialogueMessage& payload) override {
            // Recording comes first, so the size tested below includes the message being handled.
            // Start, line and end make 3, which is below 4 and allows one restart; a later end
            // message would find the list too long and could not restart again.
            RecordingParticipant::ReceiveConversationMessage(message, payload);
            if (message == "OnConversationLine") {
                runner->Stop();
            } else if (message == "OnConversationEnd" && messages.size() < 4) {
                runner->Start("Baldev", nullptr, nullptr);
            }
        }
    };
    auto quitter = std::make_shared<Quitter>("Baldev", "Baldev");
    quitter->runner = &runner();
    ASSERT_TRUE(runner().Start("Baldev", player, quitter));
    // Stopped on its first line, restarted once (without participants) from the end message.
    EXPECT_EQ(quitter->messages, (std::vector<std::string>{"OnConversationStart:Player",
                                                           "OnConversationLine:Hello, stranger! Welcome to the village.",
                                                           "OnConversationEnd:Player"}));
    // The running conversation is the restarted one. It has no participants, so the quitter heard
    // nothing of it and could not stop it.
    EXPECT_TRUE(runner().IsActive());
    EXPECT_EQ(runner().CurrentEntry()->Id, 1);
}

TEST(ConversationLoopTest, LinesThatMoveOnByThemselvesInALoopAreCutOff) {
    testing_support::LogCapture log;
    // In both databases each entry leads to the next without any input, so Start could not return
    // if the runner did not limit such steps.
    const char* databases[] = {
        // Two lines whose sequences continue at once, linked in a circle.
        R"db({"conversations": [{"id": 1, "title": "Loop", "actor": 1, "conversant": 2, "entries": [
            {"id": 0, "root": true, "links": [1]},
            {"id": 1, "speaker": 2, "fields": {"Dialogue Text": "a", "Sequence": "Continue()"}, "links": [2]},
            {"id": 2, "speaker": 2, "fields": {"Dialogue Text": "b", "Sequence": "Delay(0)->Message(Go); Continue()@Message(Go)"}, "links": [1]}]}]})db",
        // Lines without text in a circle.
        R"({"conversations": [{"id": 1, "title": "Loop", "actor": 1, "conversant": 2, "entries": [
            {"id": 0, "root": true, "links": [1]}, {"id": 1, "speaker": 2, "links": [0]}]}]})",
    };
    for (const char* json : databases) {
        std::string error;
        auto database = engine::DialogueDatabase::Parse(json, &error);
        ASSERT_TRUE(database) << error;
        DialogueSystem system;
        system.Initialize(std::move(*database));
        // Start still reports success, because the title was found and the conversation began. It
        // has been cut off by the time the call returns.
        EXPECT_TRUE(system.Conversations().Start("Loop", nullptr, nullptr));
        EXPECT_FALSE(system.Conversations().IsActive());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "keeps moving on by itself"));
        // The capture is shared by both rounds. Without clearing it the second check could pass on
        // the first round's error.
        log.Clear();
    }
}

TEST_F(ConversationTest, UnknownTitlesAndMethodsAreLoggedAndSkipped) {
    EXPECT_FALSE(runner().ConversationExists("Nobody"));
    EXPECT_FALSE(runner().Start("Nobody", player, baldev));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody"));
    // This participant plays Baldev but accepts no methods, so the ChangePose of the first line
    // fails. The failure is logged and the line is shown all the same.
    auto mute = std::make_shared<RecordingParticipant>("Statue", "Baldev");
    ASSERT_TRUE(runner().Start("Baldev", player, mute));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Statue has no method ChangePose"));
    EXPECT_EQ(runner().CurrentEntry()->Id, 1);
}

TEST_F(ConversationTest, AlertsLastTheirTimeOrUntilHidden) {
    auto& alerts = system.Alerts();
    system.Localization().SetLanguage("sv");
    alerts.ShowAlert("CantSleepAlert", 3.0f);
    EXPECT_EQ(system.HeadlessAlerts().Current(), "Du kan inte sova än.");
    // The alert lasts 3.0 seconds: 2.9 leaves it showing, and 0.2 more makes 3.1 and hides it.
    system.Update(2.9f);
    EXPECT_TRUE(alerts.IsShowing());
    system.Update(0.2f);
    EXPECT_FALSE(alerts.IsShowing());
    EXPECT_EQ(system.HeadlessAlerts().Current(), "");

    // A key without a translation is displayed as it is. The 100 updates below add up to 100000
    // seconds, and only HideAlert takes the alert away.
    alerts.ShowAlert("Some untranslated key", engine::DialogueAlerts::UntilHidden);
    for (int i = 0; i < 100; ++i) {
        system.Update(1000.0f);
    }
    EXPECT_EQ(system.HeadlessAlerts().Current(), "Some untranslated key");
    alerts.HideAlert();
    EXPECT_FALSE(alerts.IsShowing());
}

}  // namespace
