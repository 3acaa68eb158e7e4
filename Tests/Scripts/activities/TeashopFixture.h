/*
 * Brings a test into the running game with the teashop area rebuilt, and gives it short ways to
 * reach the area, inventory, dialogue, furniture pieces and their records. SetUp must have
 * succeeded before the helpers that use the player or the area are called; a subclass that
 * overrides it has to call it itself. Waiting is done by stepping the engine until a condition
 * holds or a time limit runs out, so the helpers advance the game as they wait.
 */
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/activities/TeashopFurniture.h"
#include "Scripts/activities/TeashopSetup.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/ClickContinue.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace activities_tests {

// The real game continued in the village, whose teashop floor lies north
// of the lane east of the houses.
class TeashopInTheGame : public shell_tests::InTheGame {
protected:
    void SetUp() override {
        // The flag is static, so a value left by an earlier test would otherwise carry over into
        // this one.
        ClickContinue::InputEnabled = true;
        ASSERT_TRUE(ContinueInTheVillage());
        player = PlayerController::Instance();
        // Area() can be null while the scene comes up, so it is tested before Rebuilt() is asked.
        ASSERT_TRUE(StepUntil([this] { return Area() && Area()->Rebuilt(); }, 2));
    }

    // Looked up by name on every call, so it stays usable after a scene change, where a kept
    // pointer would not. Null if the object or its component is absent.
    static TeashopSetup* Area() {
        engine::GameObject* area = engine::GameObject::Find(TeashopFurniture::AreaName);
        return area ? area->GetComponent<TeashopSetup>() : nullptr;
    }
    static engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }
    static engine::DialogueManager& Dialogue() { return *engine::DialogueManager::Instance(); }
    static std::int64_t Owned(const std::string& key) { return ItemRecords::TotalOf(Inventory(), key); }
    static std::vector<engine::ItemPtr> Records() {
        std::vector<engine::ItemPtr> records;
        ItemRecords::List(Inventory(), TeashopFurniture::RecordKind, records);
        return records;
    }
    // Writes a furniture record straight into the inventory, without a cursor or a placed piece,
    // so that a later rebuild of the area can create the piece from it.
    static engine::ItemPtr Record(const std::string& key, float x, float z) {
        engine::ItemPtr record = Inventory().CreateItem(TeashopFurniture::RecordKind);
        record->SetProperty("ItemKey", engine::PropertyValue(key));
        record->SetProperty("LocationX", engine::PropertyValue(static_cast<double>(x)));
        record->SetProperty("LocationZ", engine::PropertyValue(static_cast<double>(z)));
        return record;
    }
    static std::vector<TeashopFurniture*> Pieces(TeashopSetup* area) {
        std::vector<TeashopFurniture*> pieces;
        area->GetGameObject().GetComponentsInChildren(pieces, true);
        return pieces;
    }
    // Walks the player into the pickup once it has landed.
    void CollectLandedPickup() {
        // Gives null until the pickup exists and has landed, so one check covers both waits.
        auto landed = []() -> CollectibleItem* {
            engine::GameObject* object = engine::GameObject::Find("CollectibleItem");
            auto* pickup = object ? object->GetComponent<CollectibleItem>() : nullptr;
            return pickup && pickup->Landed() ? pickup : nullptr;
        };
        // A failed assertion leaves only this helper, not the calling test. No frame is stepped
        // between this wait and the next line, so the second lookup finds the same pickup.
        ASSERT_TRUE(StepUntil([&] { return landed() != nullptr; }, 4));
        player->Teleport(landed()->GetTransform().Position());
        // The pickup's disappearance is the sign that it was collected.
        StepUntil([] { return engine::GameObject::Find("CollectibleItem") == nullptr; }, 2);
    }
    PlayerCam* Cam() const { return player->PlayerCam(); }
    void Frames(int n) { test.engine.StepFrames(n); }
    void Seconds(double seconds) {
        // The condition never holds, so the full time is stepped.
        StepUntil([] { return false; }, seconds);
    }

    testing_support::LogCapture log;
    // Not owned here, and null until SetUp has run.
    PlayerController* player = nullptr;
};

}  // namespace activities_tests
