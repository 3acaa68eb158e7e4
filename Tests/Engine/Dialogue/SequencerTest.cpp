/*
 * Parses sequence texts into commands and plays them against a participant that records the
 * methods called on it. Play starts the commands that have no timing at once, Update moves time
 * forward for delays and timed starts, and SendSequencerMessage releases commands that wait for a
 * message. A sequence counts as playing until its last command has stopped, which can already be
 * the case when Play returns. Commands registered by name join the same cycle of Start, Update and
 * OnStop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Dialogue/SequenceParser.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using dialogue_test::RecordingParticipant;
using engine::LogLevel;
using engine::Sequencer;
using engine::SequencerCommand;

namespace {

// Walks for a number of frames, like CallPlayer does until the player arrives.
class WalkCommand : public SequencerCommand {
public:
    // Shared by all instances because the sequencer creates and owns the command objects, which
    // leaves a test no pointer to ask. The fixture's constructor empties it so that one test's
    // lines don't reach the next.
    static inline std::vector<std::string> log;
    void Start() override { log.push_back("start " + GetParameter(0) + " " + GetParameter(1)); }
    void Update(float) override {
        // The command ends itself during its third update; with five frames played, the count must
        // still read 3.
        if (++_frames == 3) {
            Stop();
        }
    }
    // Runs both when the command stops itself and when the sequencer stops it early, so the frame
    // count tells the two apart.
    void OnStop() override { log.push_back("stop after " + std::to_string(_frames)); }

private:
    int _frames = 0;
};

// Finishes inside Start and so needs no update. It is registered first under a name that
// WalkCommand then takes over; if it won, the walk log would stay empty.
class NoneLike : public SequencerCommand {
public:
    void Start() override { Stop(); }
};

class SequencerTest : public ::testing::Test {
protected:
    SequencerTest() { WalkCommand::log.clear(); }
    testing_support::LogCapture log;
    Sequencer sequencer;
    // The set lists the methods this participant accepts; calling one outside it, such as Dance,
    // leads to a warning and no recorded call.
    std::shared_ptr<RecordingParticipant> villager = std::make_shared<RecordingParticipant>(
        "Baldev", "Baldev", std::set<std::string>{"ShiftToCloseup", "ChangePose", "OfferFood"});
};

TEST(SequenceParserTest, ParsesCommandsTimingsAndQuotes) {
    std::vector<std::string> errors;
    auto commands = engine::SequenceParser::Parse(
        " SendMessage(ChangePose, Happy);Draw(\"tree, old\")@1.5 ; Continue()@Message(CloseupReady)->Message(Done);"
        "RedrawAll(colour, -alt); ; Bad(; Wait()@soon; None()",
        &errors);
    // SendMessage, Draw, Continue, RedrawAll and None come through. The unclosed Bad( and the
    // unreadable time in Wait()@soon are the two errors, while the blank between two semicolons is
    // passed over silently.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].Name, "SendMessage");
    EXPECT_EQ(commands[0].Parameters, (std::vector<std::string>{"ChangePose", "Happy"}));
    // The comma inside quotes does not split the parameter, and the parser leaves the quotes on.
    // They are gone by the time a participant receives the text, as the Show call in the last test
    // proves.
    EXPECT_EQ(commands[1].Parameters, (std::vector<std::string>{"\"tree, old\""}));
    EXPECT_DOUBLE_EQ(commands[1].StartTime, 1.5);
    EXPECT_EQ(commands[2].StartMessage, "CloseupReady");
    EXPECT_EQ(commands[2].EndMessage, "Done");
    EXPECT_EQ(commands[3].Parameters, (std::vector<std::string>{"colour", "-alt"}));
    EXPECT_TRUE(commands[4].Parameters.empty());
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(SequencerTest, WaitsForAMessageAndResumesWhenItIsSent) {
    int id = sequencer.Play("SendMessage(ShiftToCloseup); WaitForMessage(CloseupReady); "
                            "SendMessage(ChangePose, Smile)@Message(CloseupReady)",
                            villager);
    // The first command has already run inside Play, before any Update.
    EXPECT_EQ(villager->calls, std::vector<std::string>{"ShiftToCloseup()"});
    // Ten seconds of updates must not make the wait time out.
    for (int frame = 0; frame < 100; ++frame) {
        sequencer.Update(0.1f);
    }
    sequencer.SendSequencerMessage("InventoryClosed");
    EXPECT_TRUE(sequencer.IsPlaying(id));
    sequencer.SendSequencerMessage("CloseupReady");
    EXPECT_EQ(villager->calls, (std::vector<std::string>{"ShiftToCloseup()", "ChangePose(Smile)"}));
    // Both remaining commands finish within the sending of the message, so no further Update is
    // needed to end the sequence.
    EXPECT_FALSE(sequencer.IsPlaying(id));
}

TEST_F(SequencerTest, TimedCommandsAndDelaysRunOverFrames) {
    // The commands run side by side, not one after the other. At 0.4 s nothing is due, at 0.6 s
    // the message timed for 0.5 has gone out while the delay still holds the sequence open, and at
    // 1.1 s the delay is over too.
    int id = sequencer.Play("Delay(1); SendMessage(ChangePose, Late)@0.5", villager);
    sequencer.Update(0.4f);
    EXPECT_TRUE(villager->calls.empty());
    sequencer.Update(0.2f);
    EXPECT_EQ(villager->calls, std::vector<std::string>{"ChangePose(Late)"});
    EXPECT_TRUE(sequencer.IsPlaying(id));
    sequencer.Update(0.5f);
    EXPECT_FALSE(sequencer.IsPlaying(id));
}

TEST_F(SequencerTest, CustomCommandsRunUntilDoneAndCanBeStopped) {
    sequencer.RegisterCommand("CallPlayer", [] { return std::make_unique<NoneLike>(); });
    sequencer.RegisterCommand<WalkCommand>("CallPlayer");  // the later registration wins
    // The wait for a message that is not sent keeps this sequence playing after the walk has
    // ended, which leaves something for StopAll to stop later.
    int id = sequencer.Play("CallPlayer(here, now); WaitForMessage(Never)->Message(Stopped)", villager);
    for (int frame = 0; frame < 5; ++frame) {
        sequencer.Update(0.1f);
    }
    EXPECT_EQ(WalkCommand::log, (std::vector<std::string>{"start here now", "stop after 3"}));
    EXPECT_TRUE(sequencer.IsPlaying(id));

    // Stopped from outside after one update, the walk must still get its OnStop, with a count of 1
    // instead of 3.
    int second = sequencer.Play("CallPlayer()", villager);
    sequencer.Update(0.1f);
    sequencer.Stop(second);
    EXPECT_FALSE(sequencer.IsPlaying(second));
    EXPECT_EQ(WalkCommand::log.back(), "stop after 1");
    sequencer.StopAll();
    EXPECT_EQ(sequencer.PlayingCount(), 0u);
}

TEST_F(SequencerTest, UnknownCommandsAndMethodsAreLoggedAndSkipped) {
    // Each of the first three commands fails for its own reason: an unknown command, an unknown
    // method and an unknown target, which is the third parameter. None of them may hold up the
    // sequence or keep the last command from running.
    int id = sequencer.Play("Explode(now); SendMessage(Dance, x); SendMessage(ChangePose, Ok, Nobody); "
                            "SendMessage(ChangePose, Wave)",
                            villager);
    EXPECT_FALSE(sequencer.IsPlaying(id));
    EXPECT_EQ(villager->calls, std::vector<std::string>{"ChangePose(Wave)"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown command 'Explode'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Baldev has no method Dance"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object 'Nobody'"));

    auto drawing = std::make_shared<RecordingParticipant>("CurrentPainting", "", std::set<std::string>{"Show"});
    sequencer.SetResolver([&](std::string_view name) {
        return name == "CurrentPainting" ? drawing : nullptr;
    });
    // No participant is passed here, so the target has to come from the resolver by its name.
    sequencer.Play("SendMessage(Show, \"sketch\", CurrentPainting)");
    EXPECT_EQ(drawing->calls, std::vector<std::string>{"Show(sketch)"});
}

}  // namespace
