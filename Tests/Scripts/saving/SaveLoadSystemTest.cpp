/*
 * Runs the save system on a stepped engine clock and judges it by what reaches the store, what the
 * callbacks hear and what a reload brings back. The fixture supplies the player, the dialogue
 * manager and a store that notes when it saved and can hold a save open. Game state is changed
 * first, then time is stepped, and only then are counts, callbacks or files checked, because saves
 * finish during engine steps. Inventory, story variables and the active store are shared by the
 * whole program, so several tests reset or replace them midway.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Engine/Core/Time.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Tests/Scripts/saving/SavingFixture.h"
#include "Tests/Support/RunTask.h"

namespace {

using saving_tests::SavingFixture;

// Three quest changes 1.5 s apart save once: the quiet period (2 s) after the
// last change, plus the 300 ms wait. Content scenes joining save, item
// changes save, money alone does not.
TEST_F(SavingFixture, AutoSaveWaitsForQuietThenSavesOnce) {
    OpenGateAndAttach();
    engine::QuestLog& quests = manager->System().Quests();
    double lastChange = 0;
    for (int i = 0; i < 3; ++i) {
        // Runs Active, Success, Active, so each pass really alters the state; setting the same
        // value again might not count as a change.
        quests.SetQuestState("meetBaldev", i % 2 ? engine::QuestState::Success : engine::QuestState::Active);
        lastChange = engine::Time::UnscaledTimeSinceStart();
        // 1.5 s is shorter than the 2 s quiet period, so each change restarts the wait. After the
        // loop the last change is only 1.5 s old and nothing may have been saved.
        test.engine.StepSeconds(1.5);
    }
    EXPECT_TRUE(store->savedAt.empty());
    // Brings the time since the last change to 3 s, past the 2.3 s at which the save is due.
    test.engine.StepSeconds(1.5);
    ASSERT_EQ(store->savedAt.size(), 1u);
    // 2 s of quiet plus the 0.3 s wait gives 2.3 s, and the tolerance leaves room for the save
    // falling on a frame.
    EXPECT_NEAR(store->savedAt[0] - lastChange, 2.3, 0.05);

    LoadContentScene("Scenes/Other");
    // savedAt is not cleared between these parts, so the expected counts run on from 1. Each 3 s
    // step outlasts the 2.3 s delay, which also gives the last count, unchanged at 3, its meaning.
    test.engine.StepSeconds(3);
    EXPECT_EQ(store->savedAt.size(), 2u) << "a content scene joining after the start-up's saves";

    ASSERT_NE(PlayerController::AddToInventory("tomato", 2), nullptr);
    test.engine.StepSeconds(3);
    EXPECT_EQ(store->savedAt.size(), 3u) << "an item change saves";
    engine::InventorySystem::Instance().SetBalance(99);
    test.engine.StepSeconds(3);
    EXPECT_EQ(store->savedAt.size(), 3u) << "money alone does not";
}

// The start-up's own content scene saves nothing on arrival, whether its load
// ends before or after the hooks attach; the next scene change saves.
TEST_F(SavingFixture, TheStartUpsOwnSceneIsNotSavedAgain) {
    for (bool loadedFirst : {false, true}) {
        SCOPED_TRACE(loadedFirst ? "loaded before the hooks" : "loaded after the hooks");
        engine::SceneManager::Current().UnloadSceneAsync("Scenes/Demo");
        engine::SceneManager::Current().UnloadSceneAsync("Scenes/Other");
        test.engine.StepFrames(2);
        // A new component is needed in each pass, because the old one has already been through a
        // start-up. The step between destroying and adding lets the removal take effect first.
        engine::GameObject::Destroy(saving);
        test.engine.Step();
        saving = playerObject->AddComponent<SaveLoadSystem>();
        // This flag belongs to no object and so outlives the destroyed component; without the
        // reset, the second pass would begin with whatever the first one left there.
        SceneController::SaveDataInitialized = false;
        test.engine.Step();
        // Drops anything recorded while the scenes and the component were being replaced, so the
        // checks below count only this pass.
        store->savedAt.clear();
        if (loadedFirst) LoadContentScene("Scenes/Demo");
        OpenGateAndAttach();
        if (!loadedFirst) LoadContentScene("Scenes/Demo");
        test.engine.StepSeconds(3);
        EXPECT_TRUE(store->savedAt.empty());
        LoadContentScene("Scenes/Other");
        test.engine.StepSeconds(3);
        EXPECT_EQ(store->savedAt.size(), 1u);
    }
}

// Saves overlapping in time: the newest state lands last, every backup asked
// for is written, and every caller hears how its save went.
TEST_F(SavingFixture, OverlappingSavesEndWithTheNewestStateAndEveryCompletion) {
    // While held, a save stays in flight until Release, which lets the later requests pile up
    // behind the first.
    store->hold = true;
    std::vector<std::string> heard;
    auto note = [&heard](const char* who) {
        // Takes `who` by value because the callback runs long after note() has returned; `heard`
        // is a reference to a local that outlives the callbacks.
        return [&heard, who](SaveResult result) {
            heard.push_back(std::string(who) + (result == SaveResult::Saved ? " saved" : " not saved"));
        };
    };
    StoryVariables story;
    story.SetDayNumber(1);
    player->SaveGame(note("first"));
    story.SetDayNumber(2);
    player->SaveGame(note("second"), "Day-03");
    story.SetDayNumber(3);
    player->SaveGame(note("third"));
    EXPECT_EQ(store->gates.size(), 1u) << "one save in flight";
    // Two rounds are needed: the first ends the save in flight and the step starts the one serving
    // both waiting requests, which the second round ends.
    store->Release();
    test.engine.Step();
    store->Release();
    test.engine.Step();

    EXPECT_EQ(heard, (std::vector<std::string>{"first saved", "second saved", "third saved"}));
    EXPECT_EQ(store->savedAt.size(), 2u) << "the waiting requests were served by one save";
    // Day-03 was asked for while the day was 2, yet its file must hold 3: the waiting requests
    // share one save, which takes the state as it is when that save runs.
    for (const std::string& file : {SaveFileNames::CurrentSave(0), SaveFileNames::SlotFile("Day-03", 0)}) {
        std::string bytes;
        std::string error;
        ASSERT_TRUE(engine::FileSystem::ReadAll(store->PathOf(file), bytes, error)) << error;
        EXPECT_NE(bytes.find("DayNumber"), std::string::npos);
        EXPECT_NE(bytes.find("3"), std::string::npos);
        std::optional<SaveData> record;
        ASSERT_TRUE(SaveData::FromJson(bytes, record, error)) << error;
        // Zeroed before each file is applied, so a 3 can only come from that file and not from
        // memory or the previous pass.
        story.SetDayNumber(0);
        ASSERT_TRUE(manager->ApplySaveData(*record->DialogueJson, &error)) << error;
        EXPECT_EQ(StoryVariables().DayNumber(), 3) << file;
    }
}

// A slot that cannot be loaded is never written over by play: the load fails,
// every save is refused, and the bytes on disk stay as they were. A missing
// save still starts a new game.
TEST_F(SavingFixture, ASlotThatFailsToLoadIsNeverOverwritten) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The outer record is well formed, but its inventory has a number where the items belong. The
    // load thus fails when the inventory is applied, later than for the two cases that cannot be
    // parsed.
    std::string refusedInventory = R"({"Name":"AutoSave_0.dat","InventoryJson":"{\"items\": 5}","DialogueJson":null})";
    for (const Case& c : {Case{"garbage", "not a save at all"}, Case{"truncated", "{\"Name\":\"AutoSa"},
                          Case{"refused inventory", refusedInventory}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(SlotPath(), c.bytes, error)) << error;
        testing_support::LogCapture log;
        testing_support::RunTask(test.engine, SaveLoadSystem::LoadAndApplyActiveSaveData());
        EXPECT_TRUE(SaveLoadSystem::LoadFailed());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load game: "));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, store->Folder())) << "the log names the file";

        std::optional<SaveResult> result;
        // Asked for straight after the failed load; the answer must be Skipped, meaning refused,
        // and not Failed, meaning tried without success.
        player->SaveGame([&result](SaveResult r) { result = r; });
        // Attaches the automatic saving too, so the item added next would normally cause a save
        // within the 3 s. Both the direct and the automatic way are thus shown to be blocked.
        OpenGateAndAttach();
        PlayerController::AddToInventory("tomato", 1);
        test.engine.StepSeconds(3);
        EXPECT_EQ(result, SaveResult::Skipped);
        EXPECT_EQ(SlotBytes(), c.bytes);
        EXPECT_TRUE(store->savedAt.empty());
    }
    std::string error;
    // The failure from the last case still stands here. Loading with no file present has to clear
    // it, or the save below would be skipped as well.
    ASSERT_TRUE(engine::FileSystem::Remove(SlotPath(), error)) << error;
    testing_support::RunTask(test.engine, SaveLoadSystem::LoadAndApplyActiveSaveData());
    EXPECT_FALSE(SaveLoadSystem::LoadFailed()) << "no save is a new game";
    std::optional<SaveResult> result;
    player->SaveGame([&result](SaveResult r) { result = r; });
    test.engine.Step();
    EXPECT_EQ(result, SaveResult::Saved);
    EXPECT_TRUE(SlotBytes().has_value());
}

// What a save holds comes back whole on the next start.
TEST_F(SavingFixture, ASaveRestoresItemsVariablesAndTheScene) {
    PlayerController::AddToInventory("tomato", 4);
    PlayerController::AddToInventory("wateringCan", 1);
    engine::InventorySystem::Instance().SetBalance(42);
    StoryVariables().SetDayNumber(6);
    std::optional<SaveResult> result;
    player->SaveGame([&result](SaveResult r) { result = r; });
    test.engine.Step();
    ASSERT_EQ(result, SaveResult::Saved);

    // Empties the inventory and reloads the dialogue database, so the values checked after the
    // load cannot be leftovers in memory. The day reading 0 confirms that the reset worked.
    engine::InventorySystem::Instance().InitializeEmpty(GameCatalog::Load());
    ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
    EXPECT_EQ(StoryVariables().DayNumber(), 0);
    testing_support::RunTask(test.engine, SaveLoadSystem::LoadAndApplyActiveSaveData());
    ASSERT_FALSE(SaveLoadSystem::LoadFailed());
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog& catalog = *inventory.Catalog();
    // Tomatoes are checked by summed quantity, 4, while the watering can is checked by the number
    // of items held, 1.
    EXPECT_EQ(inventory.TotalQuantity(*catalog.FindDefinition("tomato")), 4);
    EXPECT_EQ(inventory.CountItems(*catalog.FindDefinition("wateringCan")), 1u);
    EXPECT_EQ(inventory.Balance(), 42);
    EXPECT_EQ(StoryVariables().DayNumber(), 6);
    EXPECT_EQ(StoryVariables().LastSavedScene(), "Demo");
    EXPECT_EQ(SceneController::SceneToLoad("Demo"), "Scenes/Demo");
}

// A painting that cannot be stored answers with failure instead of never.
TEST_F(SavingFixture, APaintingWriteAnswersBothWays) {
    std::vector<bool> answers;
    saving->SavePainting("teapot", "png bytes", [&answers](bool stored) { answers.push_back(stored); });
    test.engine.Step();
    std::string error;
    // rmdir removes only an empty directory, so the painting stored by the first call has to go
    // first.
    ASSERT_TRUE(engine::FileSystem::Remove(store->PaintingPath("teapot"), error)) << error;
    ASSERT_EQ(::rmdir((store->Folder() + "/SavedPaintings").c_str()), 0);
    // A plain file now sits where the folder was, so no path below it can be created and the next
    // write must fail.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(store->Folder() + "/SavedPaintings", "in the way", error));
    testing_support::LogCapture log;
    saving->SavePainting("teapot", "png bytes", [&answers](bool stored) { answers.push_back(stored); });
    test.engine.Step();
    // Exact equality also shows that each call answered once and in order.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to save painting teapot"));
}

// A failed save answers its caller and opens the popup, whose retry goes
// through the save gate again.
TEST_F(SavingFixture, AFailedSaveAnswersAndItsPopupRetries) {
    // With no store installed the save cannot succeed, which forces the failure path.
    SaveLoadSystem::SetPlatformSaveLoad(nullptr);
    std::optional<SaveResult> result;
    player->SaveGame([&result](SaveResult r) { result = r; });
    test.engine.StepFrames(3);
    EXPECT_EQ(result, SaveResult::Failed);
    engine::GameObject* popupObject = engine::GameObject::Find("PopupNotify");
    ASSERT_NE(popupObject, nullptr);
    auto* popup = popupObject->GetComponent<PopupNotify>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->NoticeId(), "Could not save due to an error. Please try restarting the game");

    // The system takes ownership of this store. It writes below test.data, so the result is looked
    // up there and not through the fixture's `store`.
    SaveLoadSystem::SetPlatformSaveLoad(std::make_unique<SaveLoadFileSystem>(test.data.Path()));
    // Interacting with the popup is what starts the retry; no further SaveGame call is made here.
    popup->OnInteract();
    test.engine.StepFrames(2);
    EXPECT_TRUE(engine::FileSystem::Exists(test.data.File(SaveFileNames::CurrentSave(0)))) << "the retry saved";
}

}  // namespace
