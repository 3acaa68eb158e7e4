/*
 * Drives the villager manager from outside: a test builds state assets, hands them to a new
 * manager object and steps the engine frame by frame until the manager reports progress. Scene
 * loads reach it as raised events, quest and item changes through the HUD components the
 * constructor adds. Results are read from the manager's queries, from the saved actor fields and
 * from the captured log, whose exact texts the counts depend on. A test that needs the villagers
 * in place must wait for Initiated() first, while the state pick can be asked of a manager that
 * has not run a frame.
 */
#include <functional>
#include <memory>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/QuestTracker.h"
#include "Tests/Scripts/story/VillagerFixture.h"

namespace story_tests {
namespace {

// A manager over hand-made state assets and the game's villager templates,
// with the HUD pieces it waits for. Scene loads are announced as the scene
// manager announces them.
class NpcManagerTest : public VillagerFixture {
protected:
    NpcManagerTest() {
        // The flag is static and outlives the fixture, so the destructor sets it back to false;
        // otherwise the next test in the process would start with it set.
        SceneController::SaveDataInitialized = true;
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        tracker = hud->AddComponent<QuestTracker>();
        hud->AddComponent<InventoryNotificationUI>();
    }
    ~NpcManagerTest() override { SceneController::SaveDataInitialized = false; }

    static std::shared_ptr<CharacterStatesObject> Villager(const std::string& name, const std::string& address) {
        auto asset = std::make_shared<CharacterStatesObject>();
        asset->Name = name;
        asset->TemplateAddress = address;
        return asset;
    }

    NpcManager* MakeManager(std::vector<std::shared_ptr<CharacterStatesObject>> npcs) {
        engine::GameObject* object = engine::GameObject::Create("NpcManager");
        object->SetTag(NpcManager::Tag);
        manager = object->AddComponent<NpcManager>();
        manager->Npcs = std::move(npcs);
        return manager;
    }

    // Checks the condition before each frame, so one that already holds costs no frame. The result
    // is a last call of done(), which makes a timeout come back as false for ASSERT_TRUE to
    // report. Time is counted as 1/60 s a frame: 3 seconds is about 180 frames.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.StepFrames(1);
        return done();
    }

    // Raises the event without loading anything. The number grows with the list of announced
    // names, so within a test the first scene gets 900 and the second 901.
    void Announce(const std::string& name) {
        engine::Scene scene(name, 900 + static_cast<int>(scenes.size()));
        engine::SceneManager::Current().SceneLoaded.Raise(scene, engine::LoadSceneMode::Additive);
        scenes.push_back(name);
    }

    // The count runs over the whole captured log, start-up included, so a test takes the value
    // beforehand and compares against it. The message must match to the letter.
    int Updates() const {
        int count = 0;
        for (const auto& entry : log.Entries()) count += entry.message == "updating npc states from NpcManager";
        return count;
    }

    QuestTracker* tracker = nullptr;
    NpcManager* manager = nullptr;
    std::vector<std::string> scenes;
};

TEST_F(NpcManagerTest, ThePickIsTheLastStateWhoseLoadedSceneAndConditionHold) {
    MakeManager({});
    auto baldev = Villager("Baldev", "Villagers/Baldev.template");
    // The order of the list is what is tested. "Elsewhere" stands last but needs a scene that is
    // not announced here, so it must be passed over in favour of an earlier one.
    baldev->States = {MakeState("NoScene", {}, ""), MakeState("Later", {}, "World"), MakeState("Met", {}, "World"),
                      MakeState("Elsewhere", {}, "VirsHouse")};
    baldev->States[2].Conditions = "Variable[\"Baldev/Met\"] == true";
    EXPECT_EQ(manager->FindValidState(*baldev), nullptr) << "no scene loaded: no state";

    Announce("Other/World.scene");
    EXPECT_TRUE(manager->ActiveScenes().contains("World")) << "names compare without folder";
    EXPECT_EQ(manager->FindValidState(*baldev)->Name, "Later") << "the later of two that hold";
    // Now "Later" at index 1 and "Met" at index 2 both hold, and the higher index wins.
    engine::DialogueManager::Instance()->System().Lua().SetVariableBool("Baldev/Met", true);
    EXPECT_EQ(manager->FindValidState(*baldev)->Name, "Met");

    baldev->States.resize(1);
    EXPECT_EQ(manager->FindValidState(*baldev)->Name, "NoScene") << "an empty scene means World";
    // Neither the folder nor the number matches the scene announced above ("Other/World.scene",
    // 900), so the unload has to find its entry by the bare name World.
    engine::Scene world("Scenes/World", 1);
    engine::SceneManager::Current().SceneUnloaded.Raise(world);
    EXPECT_EQ(manager->FindValidState(*baldev), nullptr);

    ASSERT_NE(manager->GetGameObject().GetScene(), nullptr);
    Announce(manager->GetGameObject().GetScene()->Name());
    EXPECT_TRUE(manager->ActiveScenes().empty()) << "the manager's own scene never counts";
}

// A villager that cannot be made is left out with one error; the others
// come up and the manager finishes its start-up.
TEST_F(NpcManagerTest, AVillagerThatCannotBeMadeLeavesTheOthersUp) {
    auto baldev = Villager("Baldev", "Villagers/Baldev.template");
    auto ammu = Villager("Ammu", "Villagers/Ammu.template");
    // The saved state is written before the manager exists, and the test announces no scene, so
    // "Farm" can come from the save but not from a fresh pick.
    ActorFields("Ammu").EnterState("Farm", 2, 0.1f);
    ammu->States = {MakeState("Farm", {}, "World")};
    // The good "Ammu" comes after the three that fail, which shows that a failure does not end the
    // loop. The second "Baldev" has a working template, so the repeated name is the reason it is
    // refused.
    MakeManager({baldev, Villager("Ghost", "Villagers/Deleted.template"), Villager("Tag", "UI/ResponseTag.template"),
                 Villager("Baldev", "Villagers/Ammu.template"), ammu});
    ASSERT_TRUE(StepUntil([&] { return manager->Initiated(); }, 3));
    int leftOut = 0;
    for (const auto& entry : log.Entries()) {
        leftOut += entry.level == engine::LogLevel::Error && entry.message.find("is left out") != std::string::npos;
    }
    EXPECT_EQ(leftOut, 3) << "missing template, no villager component, a repeated name";
    ASSERT_NE(manager->ActiveNpc("Baldev"), nullptr);
    ASSERT_NE(manager->ActiveNpc("Ammu"), nullptr);
    EXPECT_EQ(manager->ActiveNpc("Ghost"), nullptr);
    EXPECT_EQ(manager->ActiveNpc("Baldev")->ActorName(), "Baldev") << "the first of the name is kept";
    EXPECT_EQ(manager->GetNpcState("Ammu"), "Farm") << "restored from the saved field";
    // Restoring must not count as entering the state anew: the day stays the 2 that was saved.
    EXPECT_EQ(ActorFields("Ammu").StateDayNumber(), 2);
    EXPECT_EQ(manager->GetNpcState("Baldev"), "");
    EXPECT_EQ(manager->GetNpcState("Muthu"), "") << "not loaded: the saved field";
    ActorFields("Muthu").SetState("Dock");
    EXPECT_EQ(manager->GetNpcState("Muthu"), "Dock");
}

TEST_F(NpcManagerTest, ABurstOfChangesGivesOneUpdateHalfASecondAfterTheLast) {
    MakeManager({Villager("Baldev", "Villagers/Baldev.template")});
    ASSERT_TRUE(StepUntil([&] { return manager->Initiated(); }, 3));
    const int before = Updates();
    // The raises fall at 0, 0.2 and 0.4 s and the loop ends at 0.6 s. A wait counted from the
    // first raise would be over at 0.5 s, inside the loop, and the check of the elapsed time below
    // would then see only about 0.2 s.
    for (int i = 0; i < 3; ++i) {
        tracker->OnQuestChange.Raise();
        test.engine.StepFrames(12);  // 0.2 s
    }
    const double last = engine::Time::TimeSinceStart() - 0.2;
    ASSERT_TRUE(StepUntil([&] { return Updates() > before; }, 1));
    EXPECT_GE(engine::Time::TimeSinceStart() - last, 0.49);
    // A further second without a change must bring no second update, so the three raises were
    // merged and not queued.
    test.engine.StepFrames(60);
    EXPECT_EQ(Updates(), before + 1);
    InventoryNotificationUI::Instance()->OnInventoryChange.Raise();
    test.engine.StepFrames(40);
    EXPECT_EQ(Updates(), before + 2) << "item changes count too";
}

TEST_F(NpcManagerTest, TheStatesComeAfterALoadAndConversationsWaitForThem) {
    auto baldev = Villager("Baldev", "Villagers/Baldev.template");
    baldev->States = {MakeState("Market", {50, 0, 50}, "World")};
    MakeManager({baldev});
    // Announced before the manager has run its start-up, so the load has to be remembered until
    // the villagers are there.
    Announce("Scenes/World");
    EXPECT_FALSE(manager->NpcsUpdatedAfterLoad());
    ASSERT_TRUE(StepUntil([&] { return manager->NpcsUpdatedAfterLoad(); }, 3)) << "a load before the start-up waits";
    ASSERT_NE(manager->GetNpcState("Baldev"), "");

    const double loaded = engine::Time::TimeSinceStart();
    Announce("Scenes/VirsHouse");
    // The flag drops within the event itself, before a frame is stepped, so nothing can see the
    // old states as current after a load.
    EXPECT_FALSE(manager->NpcsUpdatedAfterLoad());
    ASSERT_TRUE(StepUntil([&] { return manager->NpcsUpdatedAfterLoad(); }, 2));
    EXPECT_GE(engine::Time::TimeSinceStart() - loaded, 0.4);
}

}  // namespace
}  // namespace story_tests
