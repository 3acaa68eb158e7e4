/*
 * Supplies farm tests with a small item catalog and a fixture that makes patches, waters them and
 * reads the stage they show. A patch comes either from a seed, through NewPatch, or from an
 * inventory record, through PatchRecord and SavedPatch; both ways wait until its plants are ready,
 * since these load over several frames. Everything runs on one test engine and the shared
 * inventory, which the constructor fills from the catalog, so a derived fixture can pass a catalog
 * of its own. Time passes only when a helper or a test steps the engine.
 */
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Scripts/activities/FarmPatch.h"
#include "Scripts/activities/FarmPlant.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Tests/Support/TestEngine.h"

namespace farm_tests {

// Seeds of known timings over the real plant template; cans of five and ten uses.
inline constexpr const char* Catalog = R"({
  "tags": ["Internal", "CategorySeed", "CategoryProduce", "WateringCan", "CategoryMaterial"],
  "currency": {"key": "svaran", "static": {"SpriteAddress": "PackedTextures/Items.png[svaran]"}},
  "items": [
    {"key": "farmPatch", "tags": ["Internal"], "mutable": {"State": "", "Age": 0, "PlantKey": "", "FarmName": "",
     "LastWateredAge": 0, "LocationX": 0.0, "LocationZ": 0.0, "PlantingDayNumber": 0}},
    {"key": "forageItem", "tags": ["Internal"], "mutable": {"LocationId": "", "State": "", "Age": 0}},
    {"key": "slowSeed", "tags": ["CategorySeed"], "stackable": true, "mutable": {"Seen": false}, "static": {
     "SpriteAddress": "PackedTextures/Items.png[tomatoSeed]", "Plant": {"asset": "Farm/Plants/TomatoPlant.template"},
     "TimeToHarvest": 30, "WateringFrequency": 40, "ProduceKey": "tomato"}},
    {"key": "thirstySeed", "tags": ["CategorySeed"], "stackable": true, "mutable": {"Seen": false}, "static": {
     "SpriteAddress": "PackedTextures/Items.png[tomatoSeed]", "Plant": {"asset": "Farm/Plants/TomatoPlant.template"},
     "TimeToHarvest": 30, "WateringFrequency": 5, "ProduceKey": "tomato"}},
    {"key": "neverSeed", "tags": ["CategorySeed"], "stackable": true, "mutable": {"Seen": false}, "static": {
     "SpriteAddress": "PackedTextures/Items.png[tomatoSeed]", "Plant": {"asset": "Farm/Plants/TomatoPlant.template"},
     "TimeToHarvest": 0, "WateringFrequency": 5, "ProduceKey": "tomato"}},
    {"key": "tomato", "tags": ["CategoryProduce"], "stackable": true, "static": {
     "SpriteAddress": "PackedTextures/Items.png[tomato]"}},
    {"key": "fireWood", "tags": ["CategoryMaterial"], "stackable": true, "static": {
     "SpriteAddress": "PackedTextures/Items.png[fireWood]"}},
    {"key": "wateringCan", "tags": ["WateringCan"], "static": {"SpriteAddress": "PackedTextures/Items.png[wateringCan]",
     "TotalUses": 5}, "mutable": {"TimesUsed": 0}},
    {"key": "bigWateringCan", "tags": ["WateringCan"], "static": {
     "SpriteAddress": "PackedTextures/Items.png[wateringCan]", "TotalUses": 10}, "mutable": {"TimesUsed": 0}}
  ]})";

// A fresh engine, the catalog above, the conversation system (alerts, story
// variables) and a bare player object that pickups fly to.
class FarmTest : public ::testing::Test {
protected:
    // The fixed random seed makes the plants' random delays repeat from run to run.
    explicit FarmTest(const char* catalog = Catalog) {
        engine::Random::InitState(11);
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        // EXPECT and not ASSERT, because GoogleTest's fatal checks return from the function and
        // cannot be used in a constructor. The same holds for the helpers below that return a
        // value.
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        inventory().InitializeEmpty(engine::ItemCatalog::Parse(catalog, "farm catalog").Value());
        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->AddComponent<engine::CapsuleCollider>()->SetRadius(0.3f);
        // Forty units away from the origin, where patches are placed unless a test says otherwise.
        player->GetTransform().SetPosition({40, 0, 0});
        test.engine.Step();
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    // The condition is tried before each frame, so one that already holds costs no time, and once
    // more after the last, so one that comes true on the final frame still counts. Three seconds
    // are about 180 frames.
    bool StepUntil(const std::function<bool()>& done, double seconds = 3) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.Step();
        return done();
    }
    // The half rounds to the nearest frame. Without it 3.1 seconds could come out a hair below 186
    // frames and be cut to 185.
    void StepSeconds(double seconds) { test.engine.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    std::int64_t Held(const char* key) { return ItemRecords::TotalOf(inventory(), key); }
    // A negative timesUsed leaves the item as the catalog makes it, which is what seeds and other
    // items without that property need. Zero or more is written to the item.
    engine::ItemPtr Hold(const char* key, std::int64_t timesUsed = -1) {
        engine::ItemPtr item = inventory().CreateItem(key);
        if (timesUsed >= 0) item->SetProperty("TimesUsed", timesUsed);
        return item;
    }
    // Only the count is wanted; the list that List fills on the way is dropped.
    size_t Records(const char* kind) {
        std::vector<engine::ItemPtr> out;
        return ItemRecords::List(inventory(), kind, out);
    }
    bool AlertShowing() { return manager->System().Alerts().IsShowing(); }

    // A patch from the real template, its plants set up; planted unless asked.
    FarmPatch* NewPatch(const std::string& seed, bool plant = true, glm::vec3 at = {0, 0, 0}) {
        engine::GameObject* object = engine::AssetLoader::Current().InstantiateNow("FarmPatch.template");
        object->GetTransform().SetPosition(at);
        auto* patch = object->GetComponent<FarmPatch>();
        // InitPlants takes no arguments, so the seed and the state have to be on the patch before
        // it is called.
        patch->InitialPlantKey = seed;
        patch->InitialState = FarmPatch::PatchStates::GHOST;
        patch->InitPlants();
        EXPECT_TRUE(StepUntil([patch] { return patch->PlantsReady(); }));
        // Planting waits for the plants. Without it the patch stays a GHOST, as the shed's preview
        // is before it is placed.
        if (plant) patch->SaveNewPatch("Farm");
        return patch;
    }
    // A patch rebuilt from a record, as the shed does on loading.
    FarmPatch* SavedPatch(const engine::ItemPtr& record) {
        engine::GameObject* object = engine::AssetLoader::Current().InstantiateNow("FarmPatch.template");
        auto* patch = object->GetComponent<FarmPatch>();
        // Seed, state and ages all come from the record, so nothing is set on the patch by hand
        // here.
        patch->InitSavedPatch(record);
        EXPECT_TRUE(StepUntil([patch] { return patch->PlantsReady(); }));
        return patch;
    }
    // Makes the inventory record alone; no patch appears until it is given to SavedPatch. Note
    // that lastWatered is an age of the patch, like age itself, while day is the number of the
    // planting day.
    engine::ItemPtr PatchRecord(const char* seed, const char* state, int age, int lastWatered, int day) {
        engine::ItemPtr record = inventory().CreateItem(FarmPatch::RecordKind);
        record->SetProperty("State", state);
        record->SetProperty("PlantKey", seed);
        record->SetProperty("FarmName", "Farm");
        record->SetProperty("Age", age);
        record->SetProperty("LastWateredAge", lastWatered);
        record->SetProperty("PlantingDayNumber", day);
        return record;
    }
    // Waters and waits out the three seconds.
    void WaterNow(FarmPatch* patch) {
        patch->Water();
        // The extra tenth of a second is six frames, so the check that follows does not fall on
        // the very frame in which the watering ends.
        StepSeconds(FarmPatch::WateringSeconds + 0.1);
    }
    // The stage every plant shows once their random delays are over.
    int ShownStage(FarmPatch* patch) {
        // About 63 frames, enough for delays of up to one second.
        StepSeconds(1.05);
        int stage = -2;
        // The result is one above CurrentStage: plants at 1, 1 and 1 give 2, while 1, 1 and 2 give
        // -3. The starting -2 means that no plant has been seen yet, and it is also what a patch
        // without plants returns.
        for (FarmPlant* plant : patch->Plants()) {
            int shown = plant->CurrentStage() + 1;
            if (stage == -2) stage = shown;
            else if (stage != shown) return -3;  // the plants disagree
        }
        return stage;
    }

    // Declared first, so it is built before the constructor's body creates any object and is
    // destroyed after the log capture.
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    // The fixture deletes neither this nor the player; both belong to objects created in the
    // engine.
    engine::DialogueManager* manager = nullptr;
    engine::GameObject* player = nullptr;
};

}  // namespace farm_tests
