/*
 * Runs a bed of plants as a state machine held in State, with Tick at its centre. SetUpPlants
 * loads the plants one after another and only then lets Update tick. A tick ages a growing bed,
 * picks the plants' stage, decides between thirst and ripeness and writes the record. Water and
 * Harvest work through timers and hold the player's input meanwhile; watering leads back into
 * Tick, while a harvest ends by destroying the object. SaveNewPatch turns a preview into a real
 * bed, and InitSavedPatch restores one from its record and calls InitPlants itself.
 */
#include "Scripts/activities/FarmPatch.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/activities/FarmPlant.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(FarmPatch);

namespace {

constexpr const char* WateringState = "Watering";
constexpr const char* MovementState = "Movement";
// Added to the bed's position to get the spot the player walks to: a bed at x 12 is worked from x
// 7.
constexpr glm::vec3 StandOff{-5, 0, 0};

engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }

void PlayPlayer(const char* state) {
    PlayerController* player = PlayerController::Instance();
    if (player && player->CharacterAnimator) player->CharacterAnimator->Play(state);
}

void FreezePlayer(bool frozen) {
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(!frozen);
}

void Alert(const char* key, float seconds) {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert(key, seconds);
}

}  // namespace

void FarmPatch::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("PlantPoints", &FarmPatch::PlantPoints)
        .Field("WaterIcon", &FarmPatch::WaterIcon)
        .Field("HarvestIcon", &FarmPatch::HarvestIcon)
        .Field("InitialState", &FarmPatch::InitialState)
        .Field("InitialPlantKey", &FarmPatch::InitialPlantKey)
        .Field("GhostMaterial", &FarmPatch::GhostMaterial)
        .Field("State", &FarmPatch::State);
}

bool FarmPatch::CanGrow(const engine::ItemDefinition& seed) {
    if (ItemStatics::PlantAddress(seed).empty()) {
        engine::Log::Error("FarmPatch: seed \"" + seed.Key() + "\" has no Plant template; it cannot be planted");
        return false;
    }
    if (ItemStatics::TimeToHarvest(seed) <= 0) {
        engine::Log::Error("FarmPatch: seed \"" + seed.Key() + "\" has no TimeToHarvest above 0; it cannot be planted");
        return false;
    }
    return true;
}

// Null both when there is no catalog and when the key is unknown, so callers test the result
// before using it.
const engine::ItemDefinition* FarmPatch::Seed() const {
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    return catalog ? catalog->FindDefinition(_plantKey) : nullptr;
}

std::vector<FarmPlant*> FarmPatch::Plants() const {
    std::vector<FarmPlant*> plants;
    for (const auto& plant : _plantInstances) {
        if (plant) plants.push_back(plant.Get());
    }
    return plants;
}

void FarmPatch::Start() {
    // SetUpPlants also calls Start, in case plants are requested before the first frame. A second
    // pass would take the ghost material for the default one.
    if (_started) return;
    _started = true;
    if (WaterIcon) WaterIcon->SetEnabled(false);
    if (HarvestIcon) HarvestIcon->SetEnabled(false);
    _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (_renderer) {
        // The real material has to be kept before the ghost one replaces it; SetUpPlants and
        // SaveNewPatch put it back from here.
        _defaultMaterial = _renderer->SharedMaterial();
        if (GhostMaterial) _renderer->SetSharedMaterial(GhostMaterial);
    }
}

void FarmPatch::Update() {
    _aSecond -= engine::Time::DeltaTime();
    if (_aSecond > 0) return;
    // The overshoot is dropped, so one very long frame gives a single tick and not several.
    _aSecond = TickSeconds;
    if (_plantsReady) Tick();
}

// Returns before the plants exist: the set-up waits for the end of the frame and then for each
// plant to load. PlantsReady tells when it is done.
void FarmPatch::InitPlants() { StartTask(SetUpPlants()); }

engine::Task<> FarmPatch::SetUpPlants() {
    Start();
    // A restored bed already has its key from the record; only a bed without one takes the key
    // from its content.
    if (_plantKey.empty()) _plantKey = InitialPlantKey;
    const engine::ItemDefinition* seed = Seed();
    co_await engine::EndOfFrame{};
    if (!seed) {
        engine::Log::Error("FarmPatch: no seed definition \"" + _plantKey + "\"; the patch stays bare");
        co_return;
    }
    if (!CanGrow(*seed)) co_return;
    const std::string plantAddress = ItemStatics::PlantAddress(*seed);
    _timeToHarvest = static_cast<int>(ItemStatics::TimeToHarvest(*seed));
    _wateringFrequency = static_cast<int>(ItemStatics::WateringFrequency(*seed));
    if (!InitialState.empty()) State = InitialState;
    bool ghost = State == PatchStates::GHOST;
    if (_renderer) _renderer->SetSharedMaterial(ghost ? GhostMaterial : _defaultMaterial);
    if (PlantPoints.empty()) engine::Log::Error("FarmPatch: the patch has no plant points; nothing will show");
    _plantInstances.reserve(std::max<size_t>(3, PlantPoints.size()));
    for (const glm::vec3& point : PlantPoints) {
        // Plants load one at a time, and Update does not tick in between because _plantsReady is
        // still false. A template without a FarmPlant is destroyed again and its point stays
        // empty.
        engine::Ref<engine::GameObject> made =
            co_await engine::AssetLoader::Current().InstantiateAsync(plantAddress, &GetTransform());
        FarmPlant* plant = made ? made->GetComponent<FarmPlant>() : nullptr;
        if (!plant) {
            engine::Log::Error("FarmPatch: \"" + plantAddress + "\" made no FarmPlant");
            if (made) engine::GameObject::Destroy(made.Get());
            continue;
        }
        // The position comes before SetOrder, which derives the drawing order from the plant's
        // world z.
        made->GetTransform().SetLocalPosition(point);
        // Handed over before SetStage, since the preview stage swaps to this material.
        if (GhostMaterial) plant->GhostMaterial = GhostMaterial;
        plant->SetOrder();
        _plantInstances.emplace_back(plant);
        if (plant->Stages.empty()) engine::Log::Error("FarmPatch: \"" + plantAddress + "\" has no stage sprites");
        // -1 shows the full-grown plant as a preview. 0 leaves the plant bare until the Tick after
        // the loop works out the stage from the age.
        plant->SetStage(State == PatchStates::GHOST ? -1 : 0);
    }
    _plantsReady = true;
    // Brings a restored bed to its proper stage and icons now instead of after the first
    // ten-second wait. For a preview it does nothing.
    Tick();
}

// The value goes into alpha as well as the three colours, so 0.8 makes the soil both darker and
// slightly see-through.
void FarmPatch::Tint(float value) {
    if (_renderer) _renderer->SetColor(engine::Color(value, value, value, value));
}

void FarmPatch::ShowStage(int stage) {
    for (FarmPlant* plant : Plants()) plant->SetStage(stage);
}

void FarmPatch::Tick() {
    // A preview must not age or write a record, and a bed being harvested has already given up its
    // record.
    if (State == PatchStates::GHOST || _harvesting) return;
    bool growing = State == PatchStates::GROWING;
    if (growing) {
        _age += 1;
        Tint(0.8f);
    } else {
        Tint(1);
    }
    std::vector<FarmPlant*> plants = Plants();
    int stages = plants.empty() ? 0 : static_cast<int>(plants.front()->Stages.size());
    if (stages > 0 && _timeToHarvest > 0) {
        // Spreads the stages evenly over the growing time. With 12 steps and 4 stages each lasts 3
        // steps, so age 7 gives floor(7 / 3) = 2. Age 12 gives 4, the last stage, and the min
        // below holds any greater age there.
        double stepsPerStage = static_cast<double>(_timeToHarvest) / stages;
        int stage = static_cast<int>(std::floor(_age / stepsPerStage));
        // Watering shows at once: with 3 steps per stage, a bed of age 1 would otherwise stay bare
        // until age 3.
        if (stage == 0 && _lastWateredAge >= 1 && growing) stage = 1;
        ShowStage(std::min(stage, stages));
    }
    // A last watered age of 0 means never watered. With a frequency of 5, a bed watered at age 6
    // asks again at age 11. Its age then stands still, because only the growing state adds to it.
    if (_lastWateredAge == 0 || _age - _lastWateredAge >= _wateringFrequency) {
        State = PatchStates::NEEDS_WATER;
        Tint(1);
        if (WaterIcon) WaterIcon->SetEnabled(true);
    }
    // A seed without a growing time never ripens (it could not have been planted).
    if (_timeToHarvest > 0 && _age >= _timeToHarvest) {
        // Ripeness is tested after thirst so that it wins: a ripe bed that is also due for water
        // ends the tick ready, with the water icon off.
        State = PatchStates::HARVEST_READY;
        if (HarvestIcon) HarvestIcon->SetEnabled(true);
        if (WaterIcon) WaterIcon->SetEnabled(false);
    }
    SaveRecord();
}

void FarmPatch::SaveRecord() {
    if (!_savedFarmPatch || _savedFarmPatch->IsDiscarded()) return;
    GetGameObject().SetName(_savedFarmPatch->Id());
    glm::vec3 position = GetTransform().Position();
    _savedFarmPatch->SetProperty("LocationX", static_cast<double>(position.x));
    _savedFarmPatch->SetProperty("LocationZ", static_cast<double>(position.z));
    _savedFarmPatch->SetProperty("State", State);
    _savedFarmPatch->SetProperty("PlantKey", _plantKey);
    _savedFarmPatch->SetProperty("Age", _age);
    _savedFarmPatch->SetProperty("LastWateredAge", _lastWateredAge);
    _savedFarmPatch->SetProperty("FarmName", _farmName);
}

void FarmPatch::SaveNewPatch(const std::string& farmName) {
    // The state has to leave GHOST before the Tick below, which would otherwise return without
    // showing the icon or writing the record.
    State = PatchStates::NEEDS_WATER;
    _plantKey = InitialPlantKey;
    _farmName = farmName;
    _savedFarmPatch = Inventory().CreateItem(RecordKind);
    if (!_savedFarmPatch) engine::Log::Error("FarmPatch: no \"farmPatch\" record could be made; the patch is not saved");
    if (_renderer) _renderer->SetSharedMaterial(_defaultMaterial);
    if (const engine::ItemDefinition* seed = Seed()) {
        _wateringFrequency = static_cast<int>(ItemStatics::WateringFrequency(*seed));
    }
    if (_savedFarmPatch) {
        _savedFarmPatch->SetProperty("PlantingDayNumber", StoryVariables().DayNumber());
    }
    // The drawing order follows world z, so it is worked out again for the place where the bed now
    // stands.
    for (FarmPlant* plant : Plants()) plant->SetOrder();
    Tick();
}

void FarmPatch::InitSavedPatch(const engine::ItemPtr& record) {
    _savedFarmPatch = record;
    if (!record) return;
    State = record->GetText("State").value_or("");
    _age = static_cast<int>(record->GetInteger("Age").value_or(0));
    _plantKey = record->GetText("PlantKey").value_or("");
    _farmName = record->GetText("FarmName").value_or("");
    _lastWateredAge = static_cast<int>(record->GetInteger("LastWateredAge").value_or(0));
    // The record holds only x and z; the bed is always put back at height 0.
    GetTransform().SetPosition({static_cast<float>(record->GetNumber("LocationX").value_or(0)), 0,
                                static_cast<float>(record->GetNumber("LocationZ").value_or(0))});
    StoryVariables variables;
    std::int64_t today = variables.DayNumber();
    // Growth for time away, granted once per day: a TimeInDay of 130 adds 6 steps, whatever the
    // state and however many days have passed. Storing today keeps a second load on the same day
    // from adding more, so the property holds the day of the last grant, not of planting.
    if (today > record->GetInteger("PlantingDayNumber").value_or(0)) {
        _age += static_cast<int>(variables.TimeInDay() / 20);
        record->SetProperty("PlantingDayNumber", today);
    }
    // Named here already, because the first Tick, which also sets the name, comes only after the
    // plants have loaded.
    GetGameObject().SetName(record->Id());
    InitPlants();
}

void FarmPatch::Water(std::function<void()> done) {
    if (_watering) return;
    _watering = true;
    PlayPlayer(WateringState);
    FreezePlayer(true);
    TimeController::SetRunning(false);
    engine::Ref<FarmPatch> self(this);
    Timer::Set(this, WateringSeconds)->OnEnd([self, done] {
        if (!self) return;
        FarmPatch& patch = *self;
        patch._watering = false;
        PlayPlayer(MovementState);
        patch.State = PatchStates::GROWING;
        // At least 1, because Tick reads 0 as never watered: a bed watered at age 0 would ask for
        // water again straight away.
        patch._lastWateredAge = std::max(patch._age, 1);
        if (patch.WaterIcon) patch.WaterIcon->SetEnabled(false);
        FreezePlayer(false);
        TimeController::SetRunning(true);
        // Counts as a growing step of its own, so a bed watered at age 4 is at age 5 right after,
        // without waiting for Update.
        patch.Tick();
        if (done) done();
    });
}

bool FarmPatch::CheckAndWater() {
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    std::vector<const engine::ItemDefinition*> cans;
    if (catalog && !catalog->FindTag(WateringCanTag)) {
        engine::Log::Error("FarmPatch: the catalog has no \"WateringCan\" tag");
    } else if (catalog) {
        catalog->ListDefinitions(WateringCanTag, cans);
    }
    // For each kind of can only the first item held is looked at. With 5 total uses, a can used 4
    // times still waters and is stored as 5; after that it is passed over.
    for (const engine::ItemDefinition* can : cans) {
        engine::ItemPtr item = Inventory().FirstItem(*can);
        if (!item) continue;
        std::int64_t used = item->GetInteger("TimesUsed").value_or(0);
        if (used >= ItemStatics::TotalUses(*can)) continue;
        Water();
        item->SetProperty("TimesUsed", used + 1);
        // True means that watering has begun; it ends three seconds later in the timer.
        return true;
    }
    Alert(NoWaterAlert, 3);
    return false;
}

void FarmPatch::Harvest() {
    if (_harvesting) return;
    const engine::ItemDefinition* seed = Seed();
    std::string produce = seed ? ItemStatics::ProduceKey(*seed) : std::string();
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    // Checked before anything changes, so a bed with faulty content stays ready and keeps its
    // record.
    if (produce.empty() || !catalog || !catalog->FindDefinition(produce)) {
        engine::Log::Error("FarmPatch: seed \"" + _plantKey + "\" names no produce the catalog has; not harvested");
        return;
    }
    // Never cleared again, since the bed is destroyed at the end. It stops ticks and further use
    // in the meantime.
    _harvesting = true;
    FreezePlayer(true);
    if (HarvestIcon) HarvestIcon->SetEnabled(false);
    // The produce is the player's in the frame the record goes, so that no
    // save holds neither; the pickups thrown below only show the hand-over.
    int count = static_cast<int>(Plants().size());
    // One produce for each plant still alive, so three plants give three.
    for (int i = 0; i < count; ++i) CollectibleItem::CreditPlayer(produce);
    if (_savedFarmPatch) Inventory().DeleteItem(*_savedFarmPatch);
    HarvestStep(count, produce);
}

// Takes one plant every 0.07 seconds by setting a new timer from the old one's callback. The count
// is of steps, not plants: a plant that vanished meanwhile leaves an empty step, and a count of 0
// finishes at once.
void FarmPatch::HarvestStep(int remaining, std::string produceKey) {
    if (remaining <= 0) {
        FinishHarvest();
        return;
    }
    engine::Ref<FarmPatch> self(this);
    Timer::Set(this, HarvestStepSeconds)->OnEnd([self, remaining, produceKey] {
        if (!self) return;
        auto& plants = self->_plantInstances;
        std::erase_if(plants, [](const engine::Ref<FarmPlant>& plant) { return !plant; });
        if (!plants.empty()) {
            size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(plants.size())));
            FarmPlant* plant = plants[index].Get();
            // A harvested plant lives on for half a second, so its Ref would still be valid;
            // taking it off the list keeps it from being picked twice.
            plants.erase(plants.begin() + static_cast<std::ptrdiff_t>(index));
            glm::vec3 from = plant->GetTransform().Position();
            plant->Harvest();
            CollectibleItem::ShowHandOver(from, produceKey);
        }
        self->HarvestStep(remaining - 1, produceKey);
    });
}

void FarmPatch::FinishHarvest() {
    PlayPlayer(MovementState);
    FreezePlayer(false);
    engine::GameObject::Destroy(&GetGameObject());
}

void FarmPatch::SetOutline(bool on) {
    auto* effects = GetComponentInParent<SpriteShaderProperties>();
    if (!effects) return;
    if (on) effects->EnableOutline();
    else effects->DisableOutline();
}

void FarmPatch::OnPlayerEnter() { SetOutline(true); }
void FarmPatch::OnPlayerExit() { SetOutline(false); }

void FarmPatch::OnPlayerInteract() {
    SetOutline(false);
    PlayerController* player = PlayerController::Instance();
    if (!player || _harvesting || _watering) return;
    player->SetHandleInputActive(false);
    engine::Ref<FarmPatch> self(this);
    player->SetDestination(GetTransform().Position() + StandOff, [self] {
        // Input comes back before the check on the bed, so the player can move again even if the
        // bed vanished during the walk.
        FreezePlayer(false);
        if (!self) return;
        // The state is read on arrival, because the bed may tick while the player walks. A bed
        // that is still growing gets no action.
        if (self->State == PatchStates::NEEDS_WATER) self->CheckAndWater();
        else if (self->State == PatchStates::HARVEST_READY) self->Harvest();
    });
}
