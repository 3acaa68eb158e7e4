#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace saving_tests {

// The file store, with a gate that can hold saves in flight and a record of
// when each save was written.
class GatedStore : public SaveLoadFileSystem {
public:
    using SaveLoadFileSystem::SaveLoadFileSystem;

    engine::Task<> SaveToSlot(int slot, std::optional<std::string> backupName) override {
        if (hold) {
            engine::Promise<void> gate;
            gates.push_back(gate);
            co_await gate;
        }
        savedAt.push_back(engine::Time::UnscaledTimeSinceStart());
        co_await SaveLoadFileSystem::SaveToSlot(slot, std::move(backupName));
    }
    void Release() {
        auto waiting = std::move(gates);
        gates.clear();
        for (auto& gate : waiting) gate.TrySetResult();
    }

    bool hold = false;
    std::vector<engine::Promise<void>> gates;
    std::vector<double> savedAt;
};

// The player with its save facade over a gated file store in the test's data
// folder, the conversation manager and item facility of the game's content,
// the HUD's quest tracker and item notifier, and a content scene on top, so
// the save gate lets saves through.
class SavingFixture : public player_tests::PlayerFixture {
protected:
    SavingFixture() {
        SceneController::SaveDataInitialized = false;
        auto owned = std::make_unique<GatedStore>(test.data.Path());
        store = owned.get();
        SaveLoadSystem::SetPlatformSaveLoad(std::move(owned));
        engine::GameObject* managerObject = engine::GameObject::Create("DialogueManager");
        engine::GameObject::DontDestroyOnLoad(managerObject);
        manager = managerObject->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        engine::InventorySystem::Instance().InitializeEmpty(GameCatalog::Load());
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        tracker = hud->AddComponent<QuestTracker>();
        notifier = hud->AddComponent<InventoryNotificationUI>();
        saving = playerObject->AddComponent<SaveLoadSystem>();
        // Any scene name the scene list gains loads as an empty scene.
        engine::SceneManager::Current().SetSceneReader(
            [this](const std::string& name, engine::Scene& scene, std::string& error) {
                if (emptyScenes(name)) return true;
                return test.engine.Assets().ReadScene(name, scene, error);
            });
        LoadContentScene("Scenes/Demo");
    }
    ~SavingFixture() override { SceneController::SaveDataInitialized = false; }

    std::function<bool(const std::string&)> emptyScenes = [](const std::string& name) {
        return name == "Scenes/Ending" || name == "Scenes/RailwayStation" || name == "Scenes/Other";
    };

    void LoadContentScene(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Additive) {
        test.engine.Settings().AddScene(name);
        engine::SceneManager::Current().LoadSceneAsync(name, mode);
        test.engine.StepFrames(2);
    }

    void OpenGateAndAttach() {
        SceneController::SaveDataInitialized = true;
        test.engine.StepSeconds(0.3);
    }

    std::string SlotPath() const { return store->PathOf(SaveFileNames::CurrentSave(0)); }
    std::optional<std::string> SlotBytes() const {
        std::string bytes;
        std::string error;
        if (!engine::FileSystem::ReadAll(SlotPath(), bytes, error)) return std::nullopt;
        return bytes;
    }

    GatedStore* store = nullptr;
    engine::DialogueManager* manager = nullptr;
    QuestTracker* tracker = nullptr;
    InventoryNotificationUI* notifier = nullptr;
    SaveLoadSystem* saving = nullptr;
};

}  // namespace saving_tests
