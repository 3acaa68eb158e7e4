/*
 * Runs the dialogue through DialogueManager and real game objects, so conversation messages and
 * sequence commands reach components by name instead of through a test participant. The fixture
 * creates the manager, a player and a villager in a test engine, and the villager's recorder keeps
 * what arrives in order. Engine steps supply the time for sequences and alerts. Several tests
 * destroy or swap objects in use, and the manager must let go of them cleanly.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/HeadlessSpeechBubblePanel.h"
#include "Tests/Support/TestEngine.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Stands in for a villager: answers the conversation messages and two
// sequence methods, and keeps what it heard.
class RecordingVillager : public engine::Component {
public:
    // Binds each message name to a method. The parameter types follow the payloads: the response
    // menu sends its count as a number, the start and end messages send the other object.
    static void Reflect(engine::TypeBuilder& type) {
        type.Message("OnConversationStart", &RecordingVillager::OnConversationStart)
            .Message("OnConversationLine", &RecordingVillager::OnConversationLine)
            .Message("OnConversationResponseMenu", &RecordingVillager::OnConversationResponseMenu)
            .Message("OnConversationEnd", &RecordingVillager::OnConversationEnd)
            .Message("OnQuestStateChange", &RecordingVillager::OnQuestStateChange)
            .Message("ChangePose", &RecordingVillager::ChangePose)
            .Message("OfferFood", &RecordingVillager::OfferFood);
    }
    void OnConversationStart(Ref<GameObject> actor) { heard.push_back("start " + (actor ? actor->Name() : "?")); }
    void OnConversationLine(std::string text) { heard.push_back("line " + text); }
    // The cast to int makes the entry read "menu 2"; to_string on a double would add decimals.
    void OnConversationResponseMenu(double count) { heard.push_back("menu " + std::to_string(int(count))); }
    void OnConversationEnd(Ref<GameObject> actor) { heard.push_back("end " + (actor ? actor->Name() : "?")); }
    void OnQuestStateChange(std::string quest) { heard.push_back("quest " + quest); }
    void ChangePose(std::string pose) { heard.push_back("pose " + pose); }
    void OfferFood(std::string category) {
        // The entry is recorded before the message is sent. The message finishes the waiting
        // sequence at once, so the next line is delivered inside this call, and recording
        // afterwards would put "offer tea" behind "line Enjoy your tea!".
        heard.push_back("offer " + category);
        // The inventory window closes a little later and tells the sequence.
        GameObject::Find("DialogueManager")->SendMessage("OnSequencerMessage", std::string("InventoryClosed"));
    }
    std::vector<std::string> heard;
};
TEATIME_COMPONENT(RecordingVillager);

class DialogueManagerTest : public ::testing::Test {
protected:
    DialogueManagerTest() {
        GameObject* managerObject = GameObject::Create("DialogueManager");
        // The database goes in before the actors are made, and one engine step passes before the
        // test body begins.
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/DemoDatabase.json"));
        player = GameObject::Create("Player");
        player->AddComponent<engine::ConversationActor>()->SetActorName("Rez");
        villager = GameObject::Create("BaldevObject");
        villager->AddComponent<engine::ConversationActor>()->SetActorName("Baldev");
        recorder = villager->AddComponent<RecordingVillager>();
        test.engine.Step();
    }

    // Declared first, so the engine is running before the constructor body creates objects in it,
    // and it is torn down after the other members.
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    engine::DialogueManager* manager = nullptr;
    GameObject* player = nullptr;
    GameObject* villager = nullptr;
    RecordingVillager* recorder = nullptr;
};

TEST_F(DialogueManagerTest, ConversationsReachParticipantsAsMessages) {
    ASSERT_EQ(engine::DialogueManager::Instance(), manager);
    ASSERT_TRUE(manager->IsInitialized());
    ASSERT_TRUE(manager->StartConversation("Baldev", player, villager));
    EXPECT_EQ(manager->CurrentConversant(), villager);
    EXPECT_EQ(manager->CurrentSpeaker(), villager);
    manager->ContinueConversation();
    // Response 0 is the tea question, the branch that makes Baldev call OfferFood.
    ASSERT_TRUE(manager->SelectResponse(0));
    EXPECT_EQ(manager->CurrentSpeaker(), player);
    manager->ContinueConversation();  // Baldev offers; the window closes at once and the line moves on
    EXPECT_EQ(manager->System().Conversations().CurrentEntry()->Id, 6);
    manager->ContinueConversation();
    EXPECT_FALSE(manager->IsConversationActive());
    // A line's message arrives before the commands of its sequence: "pose Wave" follows the
    // greeting, and "offer tea" follows the line that offers it.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{
                                   "start Player",
                                   "line Hello, stranger! Welcome to the village.",
                                   "pose Wave",
                                   "menu 2",
                                   "line Can I have some tea?",
                                   "line Of course! Bring me a cup.",
                                   "offer tea",
                                   "line Enjoy your tea!",
                                   "end Player",
                               }));
}

TEST_F(DialogueManagerTest, SequencesTakeTheirTimeFromTheEngine) {
    auto& sequencer = manager->System().GetSequencer();
    // Played outside any conversation, so the target is given by object name. The suffix delays
    // the command to 0.5 seconds: 20 frames at 60 per second make about 0.33 and it still waits,
    // 40 make about 0.67 and it has run.
    int id = sequencer.Play("SendMessage(ChangePose, Late, BaldevObject)@0.5");
    test.engine.StepFrames(20, 1.0 / 60.0);
    EXPECT_TRUE(sequencer.IsPlaying(id));
    test.engine.StepFrames(20, 1.0 / 60.0);
    EXPECT_FALSE(sequencer.IsPlaying(id));
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"pose Late"});

    manager->ShowAlert("CantSleepAlert", 1.0f);
    // 1.2 seconds is past the alert's one second, counted by engine steps and not by a direct
    // Update.
    test.engine.StepSeconds(1.2);
    EXPECT_FALSE(manager->System().Alerts().IsShowing());
}

TEST_F(DialogueManagerTest, AnActorsOwnPanelIsUsedUntilItGoesBack) {
    engine::HeadlessSpeechBubblePanel bubble;
    villager->GetTransform().SetPosition({3.0f, 0.0f, 1.0f});
    auto* actor = villager->GetComponent<engine::ConversationActor>();
    // The actor outlives the local bubble and is given its address, so the test hands the actor
    // back to the default panel before returning.
    actor->UseCustomSubtitlePanel(&bubble);
    ASSERT_TRUE(manager->StartConversation("Baldev", player, villager));
    ASSERT_EQ(bubble.History().size(), 1u);
    // The anchor follows the object's transform, raised by 2.5.
    EXPECT_EQ(bubble.History()[0].Anchor, glm::vec3(3.0f, 2.5f, 1.0f));
    actor->UseDefaultSubtitlePanel();
    EXPECT_EQ(actor->CustomSubtitlePanel(), nullptr);
    // The bubble was opened for a line before the actor gave it up, and it must still end up
    // closed.
    manager->StopConversation();
    EXPECT_FALSE(bubble.IsOpen());
}

TEST_F(DialogueManagerTest, QuestListenersHearChangesAndTheManagerGoesWithItsObject) {
    // Quest changes go to objects that were added as listeners; no conversation is needed for
    // that.
    manager->AddQuestListener(villager);
    manager->System().Quests().SetQuestState("cupOfTea", engine::QuestState::Success);
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"quest cupOfTea"});
    manager->System().Quests().SetEntryState("cupOfTea", 2, engine::QuestState::Active);
    // A change to a single quest entry is kept by the manager as the pair of quest name and entry
    // number.
    EXPECT_EQ(manager->LastEntryChange(), (std::pair<std::string, int>{"cupOfTea", 2}));

    GameObject::Destroy(&manager->GetGameObject());
    // Instance is null as soon as destruction is requested, not only after the next step, so code
    // running in the same frame cannot pick up the dying manager.
    EXPECT_EQ(engine::DialogueManager::Instance(), nullptr);
    test.engine.Step();
    EXPECT_EQ(engine::DialogueManager::Instance(), nullptr);
}

TEST_F(DialogueManagerTest, ContentMayDestroyTheManagerWhileItRuns) {
    // The lambda captures the object and not the manager, and destroys it from within a script
    // that the manager's own Lua state is running.
    GameObject* managerObject = &manager->GetGameObject();
    manager->System().Lua().RegisterFunction("ReturnToTitle", Ref<engine::DialogueManager>(manager),
                                             [managerObject] { GameObject::Destroy(managerObject); });
    ASSERT_TRUE(manager->StartConversation("Baldev", player, villager));
    // The assignment after the call has to run as well. Run returning true shows that the Lua
    // state outlives the request until the script has finished.
    EXPECT_TRUE(manager->System().Lua().Run("ReturnToTitle(); Variable['After'] = 1"));
    EXPECT_EQ(engine::DialogueManager::Instance(), nullptr);
    test.engine.Step();
    // Destroying the manager ends the active conversation properly, so the villager still hears
    // the end message. The recorder stays valid because only the manager's object was destroyed.
    EXPECT_EQ(recorder->heard.back(), "end Player");
}

TEST_F(DialogueManagerTest, ABadDatabaseAddressIsRefused) {
    // The first address climbs out of the content folder and the second names no existing file.
    // Both loads fail before anything is replaced.
    EXPECT_FALSE(manager->LoadDatabase("../outside.json"));
    EXPECT_FALSE(manager->LoadDatabase("Dialogue/Missing.json"));
    EXPECT_TRUE(manager->IsInitialized());  // the loaded database stays
    EXPECT_TRUE(manager->ConversationExists("Baldev"));
}

}  // namespace
