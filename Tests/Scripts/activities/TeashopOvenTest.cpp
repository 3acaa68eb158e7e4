/*
 * Tests what the teashop oven's gate does for a given quest state and time of day, and what the
 * evening teashop looks like once the gate has led there. The gate either refuses, opens the
 * kitchen menu or loads the evening scene, so the tests set quest and clock first, then call it
 * and watch the result, the menu's open count or the loaded scenes. A scene load replaces oven,
 * clock and area, and they have to be looked up again after it. The last test covers the cook pot,
 * which follows the inventory while the scene stays loaded.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Dialogue/QuestState.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/activities/KitchenMenuUI.h"
#include "Scripts/activities/TeashopOvenItem.h"
#include "Scripts/shell/DynamicObject.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/activities/TeashopFixture.h"

namespace activities_tests {
namespace {

using Gate = TeashopOvenItem::GateResult;
using engine::QuestState;

class Oven : public TeashopInTheGame {
protected:
    // Found by tag each time, so the same call serves the village and the evening scene; null if
    // there is no tagged object or it has no oven.
    static TeashopOvenItem* FindOven() {
        engine::GameObject* kitchen = engine::GameObject::FindWithTag(TeashopOvenItem::KitchenTag);
        return kitchen ? kitchen->GetComponent<TeashopOvenItem>() : nullptr;
    }
    // Sets the state directly, so a test can reach any stage without playing the quest.
    static void SetQuest(QuestState state) { Dialogue().System().Quests().SetQuestState("openTeashop", state); }
};

TEST_F(Oven, TheGateLeadsToTheEveningOnlyAtTeaTimeOnceTheQuestIsDone) {
    TeashopOvenItem* oven = FindOven();
    ASSERT_NE(oven, nullptr);
    TimeController* clock = TimeController::Instance();
    ASSERT_NE(clock, nullptr);
    struct Case {
        QuestState quest;
        float timeOfDay;  // below zero: the tea time itself
        Gate expected;
    };
    const float teaTime = clock->TeaTime;
    // Unassigned and failed quests are refused even at tea time, and an active one gets the
    // kitchen at any tested time. With the quest done, 0.3 is too early and 1.0 already too late,
    // so the upper end of tea time is exclusive.
    for (Case c : {Case{QuestState::Unassigned, teaTime, Gate::Refused},
                   Case{QuestState::Failure, teaTime, Gate::Refused}, Case{QuestState::Active, 0.3f, Gate::Kitchen},
                   Case{QuestState::Active, teaTime, Gate::Kitchen}, Case{QuestState::Success, 0.3f, Gate::Kitchen},
                   Case{QuestState::Success, 1.0f, Gate::Kitchen}, Case{QuestState::Success, 1.2f, Gate::Kitchen}}) {
        SetQuest(c.quest);
        clock->TimeOfDay = c.timeOfDay;
        // The open count runs on across cases, so the difference is compared: one more for a
        // kitchen result, none for a refusal.
        const int kitchen = KitchenMenuUI::OpenCount();
        EXPECT_EQ(oven->Gate(), c.expected) << static_cast<int>(c.quest) << " at " << c.timeOfDay;
        EXPECT_EQ(KitchenMenuUI::OpenCount() - kitchen, c.expected == Gate::Kitchen ? 1 : 0);
    }
    // Exactly at tea time the evening teashop loads.
    SetQuest(QuestState::Success);
    // The clock gets the very value it is compared with, which shows that the lower end of tea
    // time is inclusive.
    clock->TimeOfDay = teaTime;
    EXPECT_EQ(oven->Gate(), Gate::EveningTeashop);
    ASSERT_TRUE(StepUntil([] { return SceneNames::IsLoaded("Scenes/World_EveningTeashop"); }, 6));

    // Without a clock no scene change is taken; a done quest opens the kitchen.
    clock = TimeController::Instance();
    // The oven and clock fetched at the start belonged to the scene that was just left.
    oven = FindOven();
    clock->TimeOfDay = 0.8f;
    engine::GameObject::Destroy(clock);
    // Destroying is not immediate; a frame has to pass before the instance is gone.
    Frames(1);
    ASSERT_EQ(TimeController::Instance(), nullptr);
    SetQuest(QuestState::Success);
    EXPECT_EQ(oven->Gate(), Gate::Kitchen);
}

// At tea time (0.99 is still tea time) the oven moves to the evening
// teashop, whose clock starts at 0.7 whatever the time was, whose pieces
// come seated, and whose oven leads on to the kitchen instead of loading
// the evening again.
TEST_F(Oven, TheEveningTeashopSeatsOneGuestAPlaceAndItsOvenOpensTheKitchen) {
    // These records go in before the gate is used, so that the evening area finds them when it
    // rebuilds.
    Record("woodenTable", 27, 6);
    Record("woodenChair", 31, 8);
    Record("herbPlanter", 25, 9);
    SetQuest(QuestState::Success);
    TimeController* clock = TimeController::Instance();
    clock->TimeOfDay = 0.99f;
    // A fixed seed makes the random choices repeat from run to run.
    engine::Random::InitState(11);
    ASSERT_EQ(FindOven()->Gate(), Gate::EveningTeashop);
    ASSERT_TRUE(StepUntil(
        [] {
            // The scene is checked first because the village's area, found under the same name,
            // may be rebuilt already and would end the wait too early.
            return SceneNames::IsLoaded("Scenes/World_EveningTeashop") && Area() && Area()->Rebuilt() &&
                   Area()->PendingPieces() == 0;
        },
        6));
    Frames(3);
    EXPECT_FALSE(SceneNames::IsLoaded("Scenes/World"));
    EXPECT_FLOAT_EQ(static_cast<float>(StoryVariables().TimeOfDay()), 0.7f);
    // The stored time is compared tightly, but this clock has been running for some frames and
    // needs a margin.
    EXPECT_NEAR(TimeController::Instance()->TimeOfDay, 0.7f, 0.01f) << "the evening clock read 0.7 first";

    std::vector<TeashopFurniture*> pieces = Pieces(Area());
    ASSERT_EQ(pieces.size(), 3u);
    int guests = 0;
    for (TeashopFurniture* piece : pieces) {
        engine::GameObject& object = piece->GetGameObject();
        EXPECT_EQ(object.GetComponent<DynamicObject>(), nullptr) << "a tea-time piece cannot be used";
        EXPECT_EQ(object.GetComponent<engine::SphereCollider>(), nullptr) << "nor picked up";
        EXPECT_NE(object.GetComponent<engine::SpriteRenderer>()->SharedMaterial().get(), piece->Ghost());
        for (const engine::Ref<engine::GameObject>& seat : piece->Seats) {
            engine::Transform& t = seat->GetTransform();
            int shown = 0;
            // Counts the active direct children of a seat, adding 1 for each. Exactly one may
            // show, and the last child, the dish, must not be it.
            for (int i = 0; i < t.ChildCount(); ++i) shown += t.GetChild(i)->GetGameObject().ActiveSelf();
            EXPECT_EQ(shown, 1) << object.Name();
            EXPECT_FALSE(t.GetChild(t.ChildCount() - 1)->GetGameObject().ActiveSelf()) << "never the dish";
            guests += shown;
        }
    }
    // The sum over all seats is 2 + 1 + 0; the planter adds nothing because the seat loop has
    // nothing to count there.
    EXPECT_EQ(guests, 3) << "two at the table, one on the chair, none at the planter";
    // The picture is taken after the loading screen has gone, or it would cover the teashop.
    StepUntil([] { return !Open("LoadingScreen"); }, 3);
    Picture("teashop_evening.png", 30);

    // Tea time in the evening teashop: the kitchen, no second evening scene.
    TeashopOvenItem* eveningOven = FindOven();
    ASSERT_NE(eveningOven, nullptr);
    ASSERT_TRUE(eveningOven->InEveningScene());
    TimeController::Instance()->TimeOfDay = 0.8f;
    EXPECT_EQ(eveningOven->Gate(), Gate::Kitchen);
    // Leaves time for a wrongly started load to show up in the scene list counted below.
    Frames(30);
    int eveningScenes = 0;
    for (int i = 0; i < engine::SceneManager::Current().SceneCount(); ++i) {
        // Matches part of the name, so a path in front of it does not matter; each match adds 1.
        eveningScenes +=
            engine::SceneManager::Current().GetSceneAt(i)->Name().find("World_EveningTeashop") != std::string::npos;
    }
    EXPECT_EQ(eveningScenes, 1);

    // The area only rebuilds there.
    Area()->OnPlayerInteract();
    Frames(3);
    EXPECT_EQ(engine::GameObject::Find("InventoryUI"), nullptr);
}

// The same oven pointer is used before and after the purchase, so the pot must appear on the live
// object within two frames.
TEST_F(Oven, TheCookPotShowsOnceOneIsOwnedWithoutAReload) {
    TeashopOvenItem* oven = FindOven();
    ASSERT_TRUE(oven->CookPot);
    EXPECT_FALSE(oven->CookPot->ActiveSelf());
    PlayerController::AddToInventory("cookPot", 1);
    Frames(2);
    EXPECT_TRUE(oven->CookPot->ActiveSelf());
}

}  // namespace
}  // namespace activities_tests
