/*
 * Runs the quest tracker on a small database and a bare HUD, and follows quest states from the
 * quest log to the tracker's records and the items in its list. A state change is heard at once,
 * while items, conditions and the start-up take time, so most tests step the engine before they
 * look. Conditions are checked on a repeating tick that can finish an entry and, with AutoSuccess,
 * its quest. Also covered are the messages sent to other objects on a quest change, and the
 * folding of the quest box, which needs no tracker.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/story/QuestHUDInteractable.h"
#include "Scripts/story/QuestTracker.h"
#include "Tests/Support/TestEngine.h"

using engine::QuestState;

namespace {

// "auto" and "manual" differ only in AutoSuccess, so a difference in how they end comes from that
// flag. Both lack just the third entry, which waits for the variable "Done". "plain" has no
// condition at all.
constexpr const char* Database = R"({
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}, {"id": 2, "name": "Baldev"}],
  "variables": {"Done": false, "Ran": false},
  "conversations": [],
  "quests": [
    {"name": "auto", "group": "Tasks", "state": "unassigned",
     "fields": {"Owner": 2, "AutoSuccess": true, "Success 3": "Variable[\"Done\"] == true"},
     "entries": [{"text": "one", "state": "success"}, {"text": "two", "state": "success"},
                 {"text": "three", "state": "active"}]},
    {"name": "manual", "group": "Tasks", "state": "unassigned",
     "fields": {"Owner": 2, "AutoSuccess": false, "Success 3": "Variable[\"Done\"] == true"},
     "entries": [{"text": "one", "state": "success"}, {"text": "two", "state": "success"},
                 {"text": "three", "state": "active"}]},
    {"name": "plain", "group": "Tasks", "state": "unassigned", "fields": {"AutoSuccess": true},
     "entries": [{"text": "one", "state": "active"}]},
    {"name": "painting", "group": "Painting", "state": "unassigned", "fields": {},
     "entries": [{"text": "find it", "state": "active"}]}
  ]})";

// A quest action's target: counts what it is told.
class Listener : public engine::Component {
public:
    // A quest action names its method as text, so the strings registered here are what "Open" and
    // "Close" in an action are matched with.
    static void Reflect(engine::TypeBuilder& type) {
        type.Message("Open", &Listener::Open).Message("Close", &Listener::Close);
    }
    void Open() { heard.push_back("Open"); }
    void Close() { heard.push_back("Close"); }
    std::vector<std::string> heard;
};
TEATIME_COMPONENT(Listener);

class TrackerTest : public ::testing::Test {
protected:
    TrackerTest() {
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        // The database is loaded before the tracker is added. The list and the subscription follow
        // before the first frame, so the tracker's first update already finds its list and no
        // event is missed.
        manager->Initialize(engine::DialogueDatabase::Parse(Database).value());
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        hud->SetTag("UI/HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>();
        list = engine::GameObject::Create("QuestList");
        list->AddComponent<engine::RectTransform>();
        list->GetTransform().SetParent(&hud->GetTransform());
        tracker = hud->AddComponent<QuestTracker>();
        tracker->UI = engine::Ref<engine::GameObject>(list);
        changes = tracker->OnQuestChange.Subscribe([this] { ++changed; });
        test.engine.Step();
    }
    engine::QuestLog& quests() { return manager->System().Quests(); }
    // Counts each step as 1/60 s and has no early exit, so it suits checks that something did not
    // happen as well.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) test.engine.Step();
    }
    // An item that is still shrinking away remains a child and is counted, so a test has to wait
    // before it expects the smaller number.
    int Items() const { return static_cast<int>(list->GetTransform().ChildCount()); }

    testing_support::TestEngine test;
    engine::DialogueManager* manager = nullptr;
    engine::GameObject* list = nullptr;
    QuestTracker* tracker = nullptr;
    engine::Subscription changes;
    int changed = 0;
};

TEST_F(TrackerTest, TheTickFinishesEntriesAndWithAutoSuccessTheQuestInOneGo) {
    quests().SetQuestState("auto", QuestState::Active);
    quests().SetQuestState("manual", QuestState::Active);
    // Start-up is over only after InitDelay; the extra 0.2 s leaves time for the items to load.
    Wait(QuestTracker::InitDelay + 0.2);
    ASSERT_TRUE(tracker->IsReady());
    ASSERT_EQ(tracker->Quests().size(), 2u);
    manager->System().Lua().SetVariableBool("Done", true);
    // Long enough for one tick to pass. The entry and the quest must both be done by then, so the
    // quest may not wait for a later tick.
    Wait(1.1);
    EXPECT_EQ(quests().GetEntryState("auto", 3), QuestState::Success);
    EXPECT_EQ(quests().GetQuestState("auto"), QuestState::Success);
    EXPECT_EQ(quests().GetEntryState("manual", 3), QuestState::Success);
    // With its three entries done the quest stays active, because without AutoSuccess something
    // else has to finish it.
    EXPECT_EQ(quests().GetQuestState("manual"), QuestState::Active);
    EXPECT_EQ(tracker->GetLastActiveQuest(), "manual");
    Wait(0.5);
    EXPECT_EQ(Items(), 1);  // the finished one shrank away
}

// Conditions are code: one that a save put in a quest's field is never run.
TEST_F(TrackerTest, ASuccessConditionFromASaveIsNeverRun) {
    quests().SetQuestState("plain", QuestState::Active);
    // If this text were run it would show twice: "auto" would become success, and the result true
    // would finish the entry of "plain".
    quests().SetField("plain", "Success 1", engine::DialogueValue::Text("SetQuestState(\"auto\", \"success\") or true"));
    // Twice the 1.1 s that is enough for a tick in the test above, so the condition had its chance
    // to be run.
    Wait(QuestTracker::InitDelay + 2.2);
    EXPECT_EQ(quests().GetEntryState("plain", 1), QuestState::Active);
    EXPECT_EQ(quests().GetQuestState("auto"), QuestState::Unassigned);
}

// The items load a frame or more later: a quest counts as on the HUD from
// the moment its item is asked for.
TEST_F(TrackerTest, QuestChangesWhileAnItemLoadsMakeOneItemOrNone) {
    Wait(QuestTracker::InitDelay + 0.2);
    // The five changes come without a frame between them, so no item can finish loading before the
    // last. "plain" is asked for twice and must get one item; "auto" is over again and must get
    // none.
    quests().SetQuestState("plain", QuestState::Active);
    quests().SetQuestState("plain", QuestState::Unassigned);
    quests().SetQuestState("plain", QuestState::Active);
    quests().SetQuestState("auto", QuestState::Active);
    quests().SetQuestState("auto", QuestState::Failure);  // done before its item came
    Wait(0.5);
    EXPECT_EQ(Items(), 1);
    ASSERT_EQ(tracker->Quests().size(), 1u);
    EXPECT_EQ(tracker->Quests()[0].Name, "plain");
    // One event for each state change, even where the changes cancel out on the HUD.
    EXPECT_EQ(changed, 5);
    engine::GameObject* title = &list->GetTransform().GetChild(0)->Find("TitleBar")->Find("Title")->GetGameObject();
    // This quest has no display name, so the title shows its plain name.
    EXPECT_EQ(title->GetComponent<engine::UIText>()->Text(), "plain");
}

TEST_F(TrackerTest, OnlyTheFirstActionOfAQuestIsUsedAndOtherGroupsStayOnRefresh) {
    engine::GameObject* target = engine::GameObject::Create("Door");
    target->SetTag("Player");
    auto* listener = target->AddComponent<Listener>();
    // The search ends at the first action with the quest's name, whatever its state. Going active
    // therefore matches "Success" and sends nothing, and the second action is not reached.
    tracker->QuestActions = {{"plain", QuestState::Success, "Open", "Player"},
                             {"plain", QuestState::Active, "Close", "Player"}};
    quests().SetQuestState("plain", QuestState::Active);
    quests().SetQuestState("plain", QuestState::Success);
    // No frame was stepped since the change, so the message must be sent within the change itself.
    EXPECT_EQ(listener->heard, std::vector<std::string>({"Open"}));

    quests().SetQuestState("painting", QuestState::Active);
    Wait(QuestTracker::InitDelay + 0.2);
    EXPECT_EQ(tracker->Quests().size(), 1u);
    tracker->RefreshUI();  // only a painting quest is active
    // Refreshing hides the HUD when no quest of the "Tasks" group is active, yet the painting
    // quest keeps its record and its item.
    EXPECT_TRUE(tracker->IsHidden());
    EXPECT_EQ(tracker->Quests().size(), 1u);
    EXPECT_EQ(Items(), 1);
}

TEST_F(TrackerTest, AFoldDuringTheUnfoldComesBackToTheRestingPlace) {
    engine::GameObject* box = engine::GameObject::Create("QuestUI");
    auto* rect = box->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({200, 180});
    box->GetTransform().SetLocalPosition({0, 100, 0});
    auto* fold = box->AddComponent<QuestHUDInteractable>();
    fold->QuestUIContainer = engine::Ref<engine::RectTransform>(rect);
    fold->OnPlayerInteract();
    Wait(0.6);
    // Folding moves the box down by its height less 60: from 100 that is 100 + 60 - 180 = -20.
    EXPECT_NEAR(box->GetTransform().LocalPosition().y, 100 + 60 - 180, 0.01);
    fold->OnPlayerInteract();
    Wait(0.2);  // halfway back
    // Folds again while the box is between -20 and 100. If the resting place were taken from where
    // the box is now, the last unfold would end short of 100.
    fold->OnPlayerInteract();
    Wait(0.6);
    fold->OnPlayerInteract();
    Wait(0.6);
    EXPECT_NEAR(box->GetTransform().LocalPosition().y, 100, 0.01);
}

}  // namespace
