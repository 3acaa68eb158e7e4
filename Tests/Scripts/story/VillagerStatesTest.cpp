#include <memory>

#include "Scripts/story/ActorFields.h"
#include "Tests/Scripts/story/VillagerFixture.h"
#include "Tests/Support/RunTask.h"

namespace story_tests {
namespace {

class VillagerStatesTest : public VillagerFixture {
protected:
    VillagerStatesTest() {
        states->Name = "Baldev";
        states->States = {MakeState("Seen", AtViewportX(0.5f)), MakeState("SeenToo", AtViewportX(0.3f)),
                          MakeState("Away", AtViewportX(1.5f)), MakeState("FarAway", AtViewportX(-0.5f))};
    }
    const CharacterStatesObject::State* Named(const std::string& name) const { return states->Find(name); }

    std::shared_ptr<CharacterStatesObject> states = std::make_shared<CharacterStatesObject>();
};

TEST_F(VillagerStatesTest, TheViewHasAMarginOfOneHundredthOnEverySide) {
    EXPECT_FALSE(NpcBehaviour::IsOutOfCameraView(AtViewportX(1.005f)));
    EXPECT_TRUE(NpcBehaviour::IsOutOfCameraView(AtViewportX(1.02f)));
    EXPECT_FALSE(NpcBehaviour::IsOutOfCameraView(AtViewportX(-0.005f)));
    EXPECT_TRUE(NpcBehaviour::IsOutOfCameraView(camera->ViewportToWorldPoint({0.5f, -0.02f, 10})));
    engine::GameObject::Destroy(&camera->GetGameObject());
    test.engine.StepFrames(1);
    EXPECT_TRUE(NpcBehaviour::IsOutOfCameraView({0, 0, 10})) << "without a camera nothing is seen";
}

// The central rule: a villager changes state only where the player cannot
// see it, unless the caller skips the test.
TEST_F(VillagerStatesTest, AStateChangesOnlyOutOfViewUnlessTheTestIsSkipped) {
    struct Case {
        const char* from;  // the applied state, "" for none
        const char* to;    // the asked state, "" for none
        bool skip;
        const char* after;  // "" for none
    };
    const Case cases[] = {
        {"Seen", "SeenToo", false, "Seen"},      // both on screen: kept
        {"Seen", "Away", false, "Seen"},         // the old spot is on screen: kept
        {"Away", "FarAway", false, "FarAway"},   // both off screen: applied
        {"Away", "SeenToo", false, "Away"},      // the new spot is on screen: kept
        {"", "Away", false, "Away"},             // none yet, new spot off screen
        {"Seen", "SeenToo", true, "SeenToo"},    // skipped test
        {"Seen", "", false, "Seen"},             // none while the old spot is seen
        {"Away", "", false, ""},                 // none while the old spot is not
        {"Seen", "", true, ""},
    };
    for (const Case& c : cases) {
        NpcBehaviour* npc = MakeVillager("Baldev", states);
        if (*c.from) npc->SetState(Named(c.from), true);
        test.engine.StepFrames(3);
        npc->SetState(*c.to ? Named(c.to) : nullptr, c.skip);
        const std::string* now = npc->CurrentState();
        EXPECT_EQ(now ? *now : std::string(), c.after) << c.from << " -> " << c.to << (c.skip ? " skipping" : "");
        if (!*c.after) EXPECT_FALSE(npc->GetGameObject().ActiveSelf()) << "no state hides the villager";
        engine::GameObject::Destroy(&npc->GetGameObject());
    }
}

TEST_F(VillagerStatesTest, TheSameEntryOnlyRefreshesVisibilityAndTheMoveFollowsLater) {
    NpcBehaviour* npc = MakeVillager("Baldev", states);
    npc->SetState(Named("Away"), true);
    EXPECT_EQ(*npc->CurrentState(), "Away") << "switched at once";
    EXPECT_NE(npc->GetGameObject().GetTransform().Position(), Named("Away")->WorldPosition) << "moved 20 ms later";
    test.engine.StepFrames(3);
    EXPECT_EQ(npc->GetGameObject().GetTransform().Position(), Named("Away")->WorldPosition);
    EXPECT_EQ(ActorFields("Baldev").State(), "Away");

    // Night hides it; the same entry asked again is only shown or hidden.
    StoryVariables().SetTimeOfDay(1.0f);
    npc->GetGameObject().GetTransform().SetPosition({7, 7, 7});
    npc->SetState(Named("Away"), false);
    EXPECT_FALSE(npc->GetGameObject().ActiveSelf());
    test.engine.StepFrames(3);
    EXPECT_EQ(npc->GetGameObject().GetTransform().Position(), glm::vec3(7, 7, 7)) << "nothing else changes";
    StoryVariables().SetTimeOfDay(0.99f);
    npc->SetState(Named("Away"), false);
    EXPECT_TRUE(npc->GetGameObject().ActiveSelf());
}

TEST_F(VillagerStatesTest, NightHidesVillagersButThoseVisibleAtNightAndTheEveningTeashop) {
    NpcBehaviour* npc = MakeVillager("Baldev", states);
    CharacterStatesObject::State plain = MakeState("Plain", {});
    CharacterStatesObject::State watch = MakeState("Watch", {});
    watch.VisibleAtNight = true;
    CharacterStatesObject::State teashop = MakeState("Teashop", {}, "World_EveningTeashop");
    StoryVariables story;
    story.SetTimeOfDay(0.99f);
    EXPECT_TRUE(npc->CheckVisibility(&plain));
    story.SetTimeOfDay(1.0f);
    EXPECT_FALSE(npc->CheckVisibility(&plain));
    EXPECT_TRUE(npc->CheckVisibility(&watch));
    EXPECT_TRUE(npc->CheckVisibility(&teashop));
}

// The day a villager entered its state survives a restore and a re-entry.
TEST_F(VillagerStatesTest, TheStoredStateComesBackAndKeepsItsDay) {
    ActorFields fields("Baldev");
    fields.EnterState("Away", 4, 0.5f);
    StoryVariables().SetDayNumber(9);
    NpcBehaviour* npc = MakeVillager("Baldev", states);
    testing_support::RunTask(test.engine, npc->Init());
    test.engine.StepFrames(3);
    ASSERT_NE(npc->CurrentState(), nullptr);
    EXPECT_EQ(*npc->CurrentState(), "Away");
    EXPECT_EQ(fields.StateDayNumber(), 4);
    npc->SaveStateInActor("Away");
    EXPECT_EQ(fields.StateDayNumber(), 4) << "the same state writes nothing";
    npc->SaveStateInActor("FarAway");
    EXPECT_EQ(fields.StateDayNumber(), 9);

    // A name the asset no longer has, or none, restores to no state: hidden.
    fields.SetState("Gone");
    NpcBehaviour* other = MakeVillager("Baldev", states);
    testing_support::RunTask(test.engine, other->Init());
    EXPECT_EQ(other->CurrentState(), nullptr);
    EXPECT_FALSE(other->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace story_tests
