/*
 * Drives painting pickups and the diary they open through simulated time, with inventory, quest
 * fields and Lua variables as the shared state. The usual path is a pickup entered by hand, which
 * updates inventory and quest and opens the "Diary" object, which Escape or the action key then
 * closes. Closing reports to a callback and to a waiting sequence, and can lead on to
 * "PaintingUI". Objects are found by name, so a test has to close or destroy one window before it
 * can trust a later lookup. Waits are in simulated seconds and are chosen to land before or after
 * the diary's own animations.
 */
#include <gtest/gtest.h>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Painting/PaintingReference.h"
#include "Scripts/Painting/PaintingReveal.h"
#include "Scripts/Utils/TextEffect.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/story/DiaryUI.h"
#include "Scripts/story/QuestFields.h"
#include "Tests/Scripts/Painting/PaintingFixture.h"

namespace {

using engine::GameObject;

// Adds a dialogue manager with the quest database to the painting fixture, because reference
// counts live in quest fields. Helpers for spawning, collecting and leaving keep each test to the
// order of events it checks.
class ReferenceTest : public painting_tests::PaintingFixture {
protected:
    // The checks here are EXPECT because a fatal ASSERT returns from its function, which a
    // constructor does not allow. A failed load is reported and the test body still runs.
    ReferenceTest() {
        GameObject* managerObject = GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        Frames(1);
    }
    // An empty reference key makes the pickup the painting's idea; any other key makes it a
    // reference. The fields are set right after instantiation, before the next frame runs, so the
    // first visibility check already sees the right keys.
    PaintingReference* Pickup(const std::string& painting, const std::string& reference, glm::vec3 at = {3, 0, 3}) {
        GameObject* object = engine::AssetLoader::Current().InstantiateNow(PaintingReference::TemplateAddress);
        auto* pickup = object->GetComponent<PaintingReference>();
        pickup->PaintingKey = painting;
        pickup->ReferenceKey = reference;
        object->GetTransform().SetPosition(at);
        return pickup;
    }
    // Walks into the pickup and waits for the diary.
    DiaryUI* Collect(PaintingReference* pickup) {
        // The pickup gets two frames to start before it is entered. OnPlayerEnter is called
        // directly, so the result does not depend on the player's position or on a collision.
        Frames(2);
        pickup->OnPlayerEnter();
        Seconds(0.4);
        GameObject* diary = GameObject::Find("Diary");
        // Null when no diary opened, so callers assert on the result before using it.
        return diary ? diary->GetComponent<DiaryUI>() : nullptr;
    }
    // The field's text is "found,total": "1,4" means one of four references is counted.
    std::string RefCount(const std::string& painting) {
        return manager->System().Quests().GetFieldText(painting, "RefCount");
    }
    static bool Owns(const char* key) { return Count(key) > 0; }
    void Escape() { Tap("<Keyboard>/escape"); }

    engine::DialogueManager* manager = nullptr;
};

// The idea opens the quest at 0,N; each reference counts one more, the last
// makes entry 1 a success and leaves no unknown slot; leaving that diary
// opens the reveal. A two-reference painting starts at 0,2.
TEST_F(ReferenceTest, TheQuestCountsReferencesFromZeroToAllAndTheLastDiaryLeadsToTheReveal) {
    DiaryUI* diary = Collect(Pickup("quendorKingPainting", ""));
    ASSERT_TRUE(diary);
    EXPECT_EQ(RefCount("quendorKingPainting"), "0,2");
    EXPECT_EQ(manager->System().Quests().GetEntryText("quendorKingPainting", 1), "References found (0 of 2)");
    // By two seconds the diary may still be typing text, and a press during that only finishes it.
    // Hence two presses: the second one leaves.
    Seconds(2);
    Escape();
    Escape();

    diary = Collect(Pickup("lakeSunsetPainting", ""));
    ASSERT_TRUE(diary);
    // Kept for the whole test and asked again after the loop, so entry 1 is read from the quest as
    // it then stands.
    QuestFields quest(manager->System(), "lakeSunsetPainting");
    EXPECT_EQ(quest.Group(), "Painting");
    EXPECT_EQ(quest.State(), engine::QuestState::Active);
    EXPECT_EQ(quest.Location(2), "Hall");
    EXPECT_FALSE(diary->AllReferencesCollected());
    Seconds(2);
    Escape();
    Escape();
    const char* references[] = {"lakeWaterReference", "lakeReedsReference", "lakeSunReference", "lakeBoatReference"};
    const char* counts[] = {"1,4", "2,4", "3,4", "4,4"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(references[i]);
        Seconds(0.5);
        diary = Collect(Pickup("lakeSunsetPainting", references[i]));
        ASSERT_TRUE(diary);
        EXPECT_EQ(RefCount("lakeSunsetPainting"), counts[i]);
        EXPECT_EQ(diary->AllReferencesCollected(), i == 3);
        // The fourth diary is left open on purpose, because the slot checks below read from it and
        // closing it is what must lead to the reveal.
        if (i < 3) {
            Seconds(2);
            Escape();
            Escape();
        }
    }
    EXPECT_EQ(quest.EntryState(1), engine::QuestState::Success);
    // Slot objects are numbered from 1. A missing "Unknown" child fails the assert, so a renamed
    // path cannot pass for a hidden one.
    for (int slot = 1; slot <= 4; ++slot) {
        engine::Transform* unknown = diary->GetTransform().Find("Book/Slot" + std::to_string(slot) + "/Unknown");
        ASSERT_TRUE(unknown);
        EXPECT_FALSE(unknown->GetGameObject().ActiveSelf());
    }
    Seconds(2);
    Escape();
    Escape();
    Frames(3);
    EXPECT_TRUE(GameObject::Find("PaintingUI")) << "the reveal opens";
}

// Visibility: an idea hides once its painting is owned or its condition is
// false and stays hidden; a reference shows only with its painting and
// removes itself once owned; the idea's diary closing uncovers it.
TEST_F(ReferenceTest, PickupsShowAndHideByWhatIsOwned) {
    // Set before any frame runs, so the idea's first check finds the condition false.
    manager->System().Lua().Run("Variable['lakeOpen'] = false");
    PaintingReference* conditional = Pickup("lakeSunsetPainting", "");
    conditional->Condition = "Variable['lakeOpen'] == true";
    PaintingReference* reference = Pickup("lakeSunsetPainting", "lakeWaterReference", {6, 0, 6});
    // A Ref turns false once its object is destroyed, which the raw component pointer could not
    // show at the end of the test.
    engine::Ref<GameObject> referenceObject(&reference->GetGameObject());
    Frames(2);
    EXPECT_FALSE(conditional->Shown()) << "a false condition hides the idea";
    EXPECT_FALSE(reference->Shown()) << "no painting, no reference";
    // The condition holds now, yet the idea stays hidden: the check can hide an idea but does not
    // bring it back.
    manager->System().Lua().Run("Variable['lakeOpen'] = true");
    conditional->ShowHide();
    EXPECT_FALSE(conditional->Shown()) << "never shown again by the check";

    // This idea has no condition and can be collected. The test does not call ShowHide on the
    // reference afterwards, so its appearance must come from the diary closing.
    DiaryUI* diary = Collect(Pickup("lakeSunsetPainting", ""));
    ASSERT_TRUE(diary);
    Seconds(2);
    Escape();
    Escape();
    EXPECT_TRUE(reference->Shown()) << "the idea's diary uncovers the reference";
    PaintingReference* secondIdea = Pickup("lakeSunsetPainting", "");
    Frames(2);
    EXPECT_FALSE(secondIdea->Shown()) << "an owned painting's idea hides";
    PlayerController::AddToInventory("lakeWaterReference", 1);
    reference->ShowHide();
    // Destruction is looked for a frame after the check that asks for it.
    Frames(1);
    EXPECT_FALSE(referenceObject) << "an owned reference removes itself";
}

// A thrown reference reached by the probe in flight is collected once, when
// it lands; a thrown pickup of a key already owned changes nothing and gives
// the input back; so does one destroyed in flight.
TEST_F(ReferenceTest, AThrownPickupIsCollectedOnceAndAlwaysGivesTheInputBack) {
    // The idea comes first so that the quest stands at 0,4 before anything is thrown.
    Collect(Pickup("lakeSunsetPainting", ""));
    Seconds(2);
    Escape();
    Escape();
    Seconds(0.5);
    PaintingReference::Create({4, 0, 4}, "lakeSunsetPainting", "lakeWaterReference");
    Frames(3);
    EXPECT_FALSE(player->HandleInputActive()) << "frozen while it flies";
    auto pickups = GameObject::FindGameObjectsWithTag(PaintingReference::Tag);
    ASSERT_FALSE(pickups.empty());
    // Enters the pickup while it is still in the air. If that and the landing both collected it,
    // the inventory would hold 2 and the quest would read "2,4".
    pickups.back()->SendMessage("OnPlayerEnter");
    Seconds(1.2);
    EXPECT_EQ(Count("lakeWaterReference"), 1u);
    EXPECT_EQ(RefCount("lakeSunsetPainting"), "1,4");
    ASSERT_TRUE(GameObject::Find("Diary"));
    Seconds(2);
    Escape();
    Escape();

    PaintingReference::Create({4, 0, 4}, "lakeSunsetPainting", "lakeWaterReference");
    Seconds(1.2);
    EXPECT_EQ(Count("lakeWaterReference"), 1u) << "an owned key is not counted again";
    EXPECT_EQ(RefCount("lakeSunsetPainting"), "1,4");
    Seconds(2);
    Escape();
    Escape();
    Seconds(0.5);
    EXPECT_TRUE(player->HandleInputActive());

    PaintingReference::Create({4, 0, 4}, "lakeSunsetPainting", "lakeReedsReference");
    Frames(3);
    // Destroys each tagged pickup, the flying one included, before it can land. Input must come
    // back although the landing does not happen.
    for (GameObject* pickup : GameObject::FindGameObjectsWithTag(PaintingReference::Tag)) GameObject::Destroy(pickup);
    Seconds(1);
    EXPECT_TRUE(player->HandleInputActive()) << "destroyed in flight, it still unfreezes";
    EXPECT_EQ(Count("lakeReedsReference"), 0u);
}

// Every way out of the diary calls its close callback and tells a waiting
// sequence; a first press finishes the running reveal; "Action" with
// references missing alerts and stays; a completed painting shows no action
// and never opens the reveal.
TEST_F(ReferenceTest, EveryWayOutClosesTheSameAndAFirstPressFinishesTheReveal) {
    // Three of the four references are owned, so the first diary has one missing; the fourth is
    // added further down.
    PlayerController::AddToInventory("lakeSunsetPainting", 1);
    for (const char* key : {"lakeWaterReference", "lakeReedsReference", "lakeSunReference"}) {
        PlayerController::AddToInventory(key, 1);
    }
    int closes = 0;
    // Starts a sequence that blocks until the DiaryClosed message and returns its id. It has to be
    // started before the closing press, or there would be nothing waiting when the message goes
    // out.
    auto waiting = [&] { return manager->System().GetSequencer().Play("WaitForMessage(DiaryClosed)"); };

    DiaryUI::Open("lakeSunsetPainting", "", [&] { ++closes; });
    Frames(3);
    ASSERT_TRUE(GameObject::Find("Diary"));
    Escape();
    EXPECT_TRUE(GameObject::Find("Diary")) << "the first press finishes the picture's reveal";
    Tap("<Keyboard>/e");
    EXPECT_TRUE(GameObject::Find("Diary"));
    EXPECT_TRUE(manager->System().Alerts().IsShowing()) << "references are missing";
    EXPECT_EQ(closes, 0);
    int sequence = waiting();
    Escape();
    EXPECT_FALSE(GameObject::Find("Diary"));
    EXPECT_EQ(closes, 1);
    Frames(1);
    EXPECT_FALSE(manager->System().GetSequencer().IsPlaying(sequence));

    PlayerController::AddToInventory("lakeBoatReference", 1);
    struct Case {
        const char* key;
        bool completed;
        bool revealOpens;
    };
    // The action key on an unfinished painting must open the reveal; Escape on a completed one
    // must not, although all references are owned in both rounds.
    for (Case c : {Case{"<Keyboard>/e", false, true}, Case{"<Keyboard>/escape", true, false}}) {
        SCOPED_TRACE(c.key);
        ItemRecords::ItemOf(engine::InventorySystem::Instance(), "lakeSunsetPainting")->SetProperty("Completed", c.completed);
        closes = 0;
        DiaryUI::Open("lakeSunsetPainting", "lakeBoatReference", [&] { ++closes; });
        Frames(3);
        DiaryUI* diary = GameObject::Find("Diary")->GetComponent<DiaryUI>();
        EXPECT_EQ(diary->ActionButton->ActiveSelf(), !c.completed);
        Seconds(2);
        // The found reference's text types from 1.6 s on: the first press
        // finishes it, the next one leaves.
        auto* typing = diary->Texts[3]->GetGameObject().GetComponent<TextEffect>();
        // At 2 s the text has been typing for about 0.4 s. The assert makes sure the next press
        // really meets a running effect.
        ASSERT_TRUE(typing && typing->IsPlaying());
        Tap(c.key);
        EXPECT_FALSE(typing->IsPlaying());
        ASSERT_TRUE(GameObject::Find("Diary")) << "the first press finishes the typing";
        EXPECT_EQ(closes, 0);
        sequence = waiting();
        Tap(c.key);
        EXPECT_FALSE(GameObject::Find("Diary"));
        EXPECT_EQ(closes, 1);
        Frames(1);
        EXPECT_FALSE(manager->System().GetSequencer().IsPlaying(sequence)) << "the sequence goes on";
        Frames(3);
        EXPECT_EQ(GameObject::Find("PaintingUI") != nullptr, c.revealOpens);
        // Removed so that the next round's lookup by name cannot find this round's reveal.
        if (GameObject* reveal = GameObject::Find("PaintingUI")) GameObject::Destroy(reveal);
        Frames(1);
    }
}

}  // namespace
