/*
 * Forks a child that harvests, pumps and gathers for ever while saving, kills it at a random
 * moment, and checks in the parent that the saved game still adds up. The child keeps its ledger
 * in the same inventory as the goods, so one save holds both and they can be compared without
 * knowing how far the child came. Only the save folder links the two processes, and the slot is
 * emptied before each fork, so a save found there was written in that round.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Inventory/InventoryDataLayer.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/activities/FarmPatch.h"
#include "Scripts/activities/ForageItem.h"
#include "Scripts/activities/HandPump.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/saving/SaveData.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/shell/SceneController.h"
#include "Tests/Scripts/activities/FarmFixture.h"
#include "Tests/Support/TestEngine.h"

namespace {

engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }

// Harvests, can swaps and gatherings one after the other, for ever, with an
// auto-save of the whole game every few frames. Three ledgers hold in every
// frame: the money counts three per patch ever made (so tomatoes + 3 ×
// patches left = money), exactly one can is held, and the firewood is three
// per used spot.
[[noreturn]] void FarmForever(const std::string& folder, const std::string& dataPath, unsigned seed) {
    engine::EngineOptions options;
    options.contentRoot = testing_support::ContentRoot();
    options.dataPath = dataPath;
    options.seed = seed;
    engine::Engine engine(options);
    SceneController::SaveDataInitialized = true;
    Inventory().InitializeEmpty(engine::ItemCatalog::Parse(farm_tests::Catalog, "farm catalog").Value());
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    // Starts used up, and is used up again at the end of each swap below, so every cycle has a can
    // to replace.
    Inventory().CreateItem("wateringCan")->SetProperty("TimesUsed", 5);
    SaveLoadFileSystem::GameAccess access;
    // The whole inventory is written out in one go, so the goods and the ledger in a save belong
    // to the same moment. The dialogue part stays an empty object, as nothing here reads it.
    access.buildRecord = [] {
        SaveData record;
        record.InventoryJson = Inventory().SerializeToJson().Value();
        record.DialogueJson = "{}";
        return record;
    };
    SaveLoadFileSystem store(folder, access);
    std::mt19937 random(seed);
    std::int64_t frame = 0;
    // All time in the loop passes through here, and the frame count runs on between calls, so many
    // single steps still save on every fifth frame. The save is started and not waited for; the
    // kill can therefore come while one is being written.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            engine.Step();
            if (frame % 5 == 0) engine.Tasks().Start(store.SaveToSlot(0, std::nullopt));
        }
    };
    for (int cycle = 0;; ++cycle) {
        // A ripe patch appears with its three in the ledger, then is harvested.
        engine::ItemPtr record = Inventory().CreateItem(FarmPatch::RecordKind);
        record->SetProperty("State", FarmPatch::PatchStates::HARVEST_READY);
        record->SetProperty("PlantKey", "slowSeed");
        record->SetProperty("Age", 30);
        record->SetProperty("LastWateredAge", 29);
        // No frame may pass between creating the record and this line, or a save could hold a
        // patch that the money does not count yet. With 6 tomatoes and 6 money, a new patch makes
        // both sides 9 (6 + 3 × 1), and its harvest keeps them there (9 + 3 × 0).
        Inventory().SetBalance(Inventory().Balance() + 3);
        auto* patch = engine::AssetLoader::Current().InstantiateNow("FarmPatch.template")->GetComponent<FarmPatch>();
        patch->InitSavedPatch(record);
        for (int i = 0; i < 30 && !patch->PlantsReady(); ++i) step(1);
        // None to three frames at random shift the harvest against the five-frame rhythm of the
        // saves, so that saves fall at different points of it.
        step(static_cast<int>(random() % 4));
        patch->Harvest();
        step(20 + static_cast<int>(random() % 10));

        // A full can swapped at the pump.
        auto* pump = engine::AssetLoader::Current().InstantiateNow("Farm/HandPump.template")->GetComponent<HandPump>();
        step(1);
        pump->OnPlayerInteract();
        step(3);
        while (pump->Running()) {
            // A key press is given only between strokes; the loop ends when the pump has finished.
            if (!pump->StrokeRunning()) pump->KeyDown();
            step(1);
        }
        engine::GameObject::Destroy(&pump->GetGameObject());
        if (engine::ItemPtr can = ItemRecords::ItemOf(Inventory(), "wateringCan")) can->SetProperty("TimesUsed", 5);
        step(static_cast<int>(random() % 5));

        // A spot of its own gathered.
        engine::GameObject* object = engine::GameObject::Create("Spot");
        // Spots lie two units apart and places repeat only after a thousand cycles: cycle 3 and
        // cycle 1003 both use x = 6. Until then no cycle meets a spot that an earlier one used up.
        object->GetTransform().SetPosition({static_cast<float>(cycle % 1000) * 2, 0, 50});
        auto* spot = object->AddComponent<ForageItem>();
        spot->ItemKey = "fireWood";
        spot->OutputCount = 3;
        spot->PlayerAnimationDuration = 0.1f;
        for (int i = 0; i < 60 && spot->CurrentState().empty(); ++i) step(1);
        spot->OnPlayerInteract();
        for (int i = 0; i < 60 && spot->Busy(); ++i) step(1);
        step(static_cast<int>(random() % 4));
        // Only the object goes. The spot's record stays in the inventory as used, which is what
        // the firewood is counted against.
        engine::GameObject::Destroy(object);
    }
}

std::optional<std::string> Read(const std::string& path) {
    std::string bytes;
    std::string error;
    // A missing file and an unreadable one both give nothing; the error text is dropped.
    if (!engine::FileSystem::Exists(path) || !engine::FileSystem::ReadAll(path, bytes, error)) return std::nullopt;
    return bytes;
}

// A stack counts by its quantity and other items as one each, so six tomatoes in one stack give 6
// and a patch gives 1. Without a state, records in whatever state are counted.
size_t Count(const engine::InventoryDataLayer& layer, const char* key, const char* state = nullptr) {
    size_t count = 0;
    for (const engine::ItemPtr& item : layer.Items()) {
        if (item->Key() != key) continue;
        if (state && item->GetText("State") != state) continue;
        count += item->IsStackable() ? static_cast<size_t>(item->Quantity()) : 1;
    }
    return count;
}

// The process killed at random moments of the three hand-overs, saves
// running: the saved game always holds the source or the yield, never
// neither, and every record in it loads.
TEST(FarmKill, AKilledHarvestSwapOrGatheringLeavesTheSourceOrTheYield) {
    testing_support::TempFolder folder;
    testing_support::TempFolder data;
    const std::string slot = folder.File(SaveFileNames::CurrentSave(0));
    engine::ItemCatalog::Pointer catalog = engine::ItemCatalog::Parse(farm_tests::Catalog, "farm catalog").Value();
    // The delays repeat from run to run, but how far the child gets in that time depends on the
    // machine.
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayMs(30, 1500);
    int checked = 0;
    std::int64_t mostMoney = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::string removeError;
        engine::FileSystem::Remove(slot, removeError);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // FarmForever does not return, so the child can never run on into the parent's checks
        // below. Each round has its own seed, from 100 to 111.
        if (child == 0) FarmForever(folder.Path(), data.Path(), 100 + static_cast<unsigned>(round));
        // Waits up to ten seconds (2000 × 5 ms) for the round's first save, so the random delay
        // after it starts from a point where there is something to read.
        for (int wait = 0; wait < 2000 && !engine::FileSystem::Exists(slot); ++wait) usleep(5'000);
        usleep(static_cast<useconds_t>(delayMs(random)) * 1000);
        // SIGKILL cannot be caught, so the child gets no chance to finish a save or tidy up.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // The file is read only after the child is gone and can write no more. A child that had
        // ended by itself with an exit code would fail the next check.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::optional<std::string> bytes = Read(slot);
        ASSERT_TRUE(bytes) << "no save landed";
        std::optional<SaveData> record;
        std::string error;
        ASSERT_TRUE(SaveData::FromJson(*bytes, record, error)) << error;
        ASSERT_TRUE(record && record->InventoryJson);
        auto layer = engine::InventoryDataLayer::FromJson(catalog, *record->InventoryJson, "the saved game");
        ASSERT_TRUE(layer.Ok()) << layer.Error();
        std::int64_t money = layer.Value().Balance();
        EXPECT_EQ(static_cast<std::int64_t>(Count(layer.Value(), "tomato") + 3 * Count(layer.Value(), "farmPatch")),
                  money)
            << "a harvest lost or doubled its tomatoes";
        // Both kinds are added up, so a single can of either kind is right.
        EXPECT_EQ(Count(layer.Value(), "wateringCan") + Count(layer.Value(), "bigWateringCan"), 1u)
            << "a swap left no can or two";
        // A spot that is still available has given nothing yet, so only the used ones are counted.
        EXPECT_EQ(Count(layer.Value(), "fireWood"), 3 * Count(layer.Value(), "forageItem", "used"))
            << "a gathering lost or doubled its firewood";
        mostMoney = std::max(mostMoney, money);
        ++checked;
    }
    EXPECT_EQ(checked, 12);
    // Each cycle adds three, so 6 shows that at least one child reached its second patch and had a
    // whole harvest, swap and gathering behind it.
    EXPECT_GE(mostMoney, 6) << "the kills all came in the first harvest: too early to test anything";
}

}  // namespace
