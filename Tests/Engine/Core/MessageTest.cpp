/*
 * Checks the ways a method can be called by its name: sent messages, wired events and delayed
 * calls. A name works only if the component declared it in Reflect; Recorder also has a public
 * method it leaves undeclared, to prove the point. Calls that get through leave a line in the
 * shared journal, and refused ones show up in the return value, the log or the builder's error.
 * Delayed calls need the engine to be stepped, while the others act before the call returns.
 */
#include <gtest/gtest.h>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/WiredEvent.h"
#include "Tests/Engine/Core/Recorder.h"
#include "Tests/Support/TestEngine.h"

using core_tests::Journal;
using core_tests::Recorder;
using engine::GameObject;
using engine::LogLevel;
using engine::SendMessageOptions;

namespace {

// Builds a parent and a child, each with a labelled Recorder. The journal is cleared last, so
// hooks noted during setup do not mix with the messages under test.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("Root");
        root->AddComponent<Recorder>()->label = "root";
        child = GameObject::Create("Child");
        child->GetTransform().SetParent(&root->GetTransform());
        child->AddComponent<Recorder>()->label = "child";
        Journal().clear();
    }
    testing_support::TestEngine test;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
};

TEST_F(MessageTest, OnlyDeclaredMessagesAnswer) {
    testing_support::LogCapture log;
    EXPECT_TRUE(root->SendMessage("Poke"));
    EXPECT_TRUE(root->SendMessage("Say", std::string("hello")));
    // The double is converted to the float that Count takes, and Count notes it as a whole number,
    // hence "3".
    EXPECT_TRUE(root->SendMessage("Count", 3.0));
    // A method that exists but was not declared is out of reach.
    EXPECT_FALSE(root->SendMessage("NotAMessage"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root:Poke", "root:Say hello", "root:Count 3"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A message nobody answers returns false either way; it is logged as an error only when the sender
// asks for a receiver.
TEST_F(MessageTest, ARequiredReceiverThatIsMissingIsAnError) {
    testing_support::LogCapture log;
    EXPECT_FALSE(root->SendMessage("Vanish", {}, SendMessageOptions::RequireReceiver));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Vanish"));
    log.Clear();
    EXPECT_FALSE(root->SendMessage("Vanish"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MessageTest, AnArgumentOfTheWrongKindIsRefused) {
    testing_support::LogCapture log;
    // Say takes a string, so the number is neither converted nor passed on: the method does not
    // run and an error is logged.
    root->SendMessage("Say", 4.0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong kind"));
}

// Both directions include the object that sends. Upwards goes from child to parent, a broadcast
// from parent to child.
TEST_F(MessageTest, UpwardsAndBroadcastFollowTheHierarchy) {
    child->SendMessageUpwards("Poke");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child:Poke", "root:Poke"}));
    Journal().clear();
    root->BroadcastMessage("Poke");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root:Poke", "child:Poke"}));
}

TEST_F(MessageTest, InactiveObjectsReceiveNothing) {
    child->SetActive(false);
    // Drops what the deactivation itself noted, leaving only the broadcast to compare.
    Journal().clear();
    root->BroadcastMessage("Poke");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root:Poke"}));
    EXPECT_FALSE(child->SendMessage("Poke"));
}

TEST_F(MessageTest, AWiredEventSendsItsCallsThenItsListeners) {
    engine::WiredEvent event;
    event.calls.push_back({engine::Ref<GameObject>(child), "Say", std::string("wired")});
    int heard = 0;
    event.AddListener([&] { ++heard; });
    event.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child:Say wired"}));
    EXPECT_EQ(heard, 1);
}

// Counts exact entries, so "root:Say hello" or a poke of another label does not add to the result.
long Pokes(const std::string& who) { return std::count(Journal().begin(), Journal().end(), who + ":Poke"); }

TEST_F(MessageTest, EventsWiredInContentReachTheirTargets) {
    GameObject* board = test.engine.Assets().InstantiateNow("Tests/Templates/Switchboard.template");
    ASSERT_NE(board, nullptr);
    // Creating the objects may run hooks that write to the journal; only the calls made by the
    // event should remain.
    Journal().clear();
    board->GetComponent<core_tests::Switch>()->onFlip.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"lamp:Say on", "lamp:Poke"}));
}

// Loads the same board with different message names in its second wired call. A bad name has to
// fail when the file is built, not later when the event fires, and the error has to lead to the
// exact entry.
TEST_F(MessageTest, WiredCallsAreCheckedWhenTheirFileLoads) {
    const std::string board = R"({"name": "Board",
        "components": [{"type": "Switch", "fields": {"onFlip": [
            {"target": {"ref": "lamp"}, "message": "Say", "arg": "on"},
            {"target": {"ref": "lamp"}, "message": "MESSAGE"}]}}],
        "children": [{"id": "lamp", "name": "Lamp", "components": [{"type": "Recorder"}]}]})";
    struct Case {
        const char* message;
        bool loads;
    };
    // A method that exists but was never declared is as unknown as a typo.
    for (auto [message, loads] : {Case{"Poke", true}, Case{"Pokee", false}, Case{"NotAMessage", false}}) {
        SCOPED_TRACE(message);
        std::string text = board;
        // The search is case-sensitive, so it skips the lowercase "message" keys and finds the
        // seven-letter placeholder.
        text.replace(text.find("MESSAGE"), 7, message);
        testing_support::LogCapture log;
        engine::ObjectBuilder builder(test.engine.Assets(), "Tests/Board.template");
        builder.BuildTree(nlohmann::json::parse(text), nullptr, test.engine.Scenes().ActiveScene());
        EXPECT_EQ(builder.Finish(), loads);
        if (!loads) {
            // The path counts from zero: components[0] is the Switch and onFlip[1] the second
            // call, the one whose name was replaced.
            EXPECT_EQ(builder.FirstError(), "Tests/Board.template: root \"Board\" components[0] (Switch) fields.onFlip[1]: "
                                            "no component of 'Lamp' answers the message \"" +
                                                std::string(message) + "\"");
        }
    }
}

TEST_F(MessageTest, DelayedCallsRunOnceUnlessCancelled) {
    auto* recorder = root->GetComponent<Recorder>();
    recorder->Invoke("Poke", 0.5f);
    recorder->Invoke("Poke", 1.0f);
    test.engine.StepSeconds(0.6);
    // After 0.6 s the call set for 0.5 s has run and the one for 1.0 s is still waiting.
    // Cancelling by name removes it, so stepping on to 1.6 s adds nothing.
    EXPECT_EQ(Pokes("root"), 1);
    EXPECT_TRUE(recorder->IsInvoking("Poke"));
    recorder->CancelInvoke("Poke");
    test.engine.StepSeconds(1.0);
    EXPECT_EQ(Pokes("root"), 1);
    EXPECT_FALSE(recorder->IsInvoking("Poke"));
}

TEST_F(MessageTest, DelayedCallsDieWithTheirComponent) {
    auto* recorder = child->GetComponent<Recorder>();
    recorder->InvokeRepeating("Poke", 0.1f, 0.1f);
    test.engine.StepSeconds(0.25);
    long before = Pokes("child");
    // With a first delay and an interval of 0.1 s, the calls fall at 0.1 and 0.2 s, which makes
    // two by 0.25 s.
    EXPECT_EQ(before, 2);
    GameObject::Destroy(child);
    // Long enough for several more repeats, had the calls outlived the component.
    test.engine.StepSeconds(0.5);
    EXPECT_EQ(Pokes("child"), before);
}

}  // namespace
