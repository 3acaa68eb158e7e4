#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class ItemDefinition;
class Material;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

class FarmPlant;
class PlayerController;

// A planted bed of soil on a farm. It grows one kind of seed in steps of ten
// seconds while its scene is loaded, asks for water, and yields the seed's
// produce when ripe. Only its farm's tool shed makes patches: a new one as a
// see-through preview (state "GHOST") that becomes real when planted, and
// the saved ones from their "farmPatch" records when the scene loads.
//
// Every tick of a real patch writes its record and names the object after
// the record's id, which is how the shed knows a record is already built.
class FarmPatch : public InteractableItem {
public:
    struct PatchStates {
        static constexpr const char* GHOST = "GHOST";
        static constexpr const char* NEEDS_WATER = "WATER";
        static constexpr const char* GROWING = "GROWING";
        static constexpr const char* HARVEST_READY = "READY";
        static constexpr const char* FREE = "FREE";
        static constexpr const char* PLOWED = "PLOWED";
    };
    static constexpr const char* RecordKind = "farmPatch";
    static constexpr const char* WateringCanTag = "WateringCan";
    static constexpr const char* NoWaterAlert = "No Water Alert";
    static constexpr float TickSeconds = 10;
    static constexpr float WateringSeconds = 3;
    static constexpr float HarvestStepSeconds = 0.07f;

    static void Reflect(engine::TypeBuilder& type);

    // Content.
    std::vector<glm::vec3> PlantPoints;
    engine::Ref<engine::SpriteRenderer> WaterIcon;
    engine::Ref<engine::SpriteRenderer> HarvestIcon;
    std::string InitialState;
    std::string InitialPlantKey;
    std::shared_ptr<engine::Material> GhostMaterial;

    std::string State;

    // A seed the game can grow: a "Plant" template and a "TimeToHarvest"
    // above 0. Content that breaks this is logged, and the seed is never
    // planted rather than dividing by zero later.
    static bool CanGrow(const engine::ItemDefinition& seed);

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    void SaveNewPatch(const std::string& farmName);
    void InitSavedPatch(const engine::ItemPtr& record);
    void InitPlants();
    // `done` runs once the three seconds of watering are over.
    void Water(std::function<void()> done = {});
    // Waters with the first can that has uses left; the alert when none has.
    bool CheckAndWater();
    void Harvest();
    void Tick();

    bool Selected() const { return false; }
    bool PlantsReady() const { return _plantsReady; }
    bool Harvesting() const { return _harvesting; }
    int Age() const { return _age; }
    int LastWateredAge() const { return _lastWateredAge; }
    const std::string& PlantKey() const { return _plantKey; }
    const std::string& FarmName() const { return _farmName; }
    const engine::ItemPtr& Record() const { return _savedFarmPatch; }
    std::vector<FarmPlant*> Plants() const;
    engine::SpriteRenderer* Renderer() const { return _renderer.Get(); }

    void Start() override;
    void Update() override;

private:
    engine::Task<> SetUpPlants();
    const engine::ItemDefinition* Seed() const;
    void ShowStage(int stage);
    void SaveRecord();
    void Tint(float value);
    void HarvestStep(int remaining, std::string produceKey);
    void FinishHarvest();
    void SetOutline(bool on);
    engine::GameObject* Player() const;

    engine::ItemPtr _savedFarmPatch;
    std::string _plantKey;
    std::string _farmName;
    int _age = 0;
    int _lastWateredAge = 0;
    int _timeToHarvest = 0;
    int _wateringFrequency = 0;
    std::vector<engine::Ref<FarmPlant>> _plantInstances;
    engine::Ref<engine::SpriteRenderer> _renderer;
    std::shared_ptr<engine::Material> _defaultMaterial;
    float _aSecond = TickSeconds;
    bool _started = false;
    bool _plantsReady = false;
    bool _harvesting = false;
    bool _watering = false;
    // The produce not yet handed over while a harvest runs.
    std::vector<glm::vec3> _pendingYield;
};
