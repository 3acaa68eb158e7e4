#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/activities/PlacementCursor.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine

class FarmPatch;
class InventoryUIItem;
class SelectableButton;
class TransactionChoiceUI;

// The shed that owns one farm, named by the shed object's name. It rebuilds
// the farm's saved patches when its scene loads, and runs planting: the
// player picks a seed, steers a see-through patch over the farm and plants
// it where it fits. Managing mode (point at a patch to water or harvest it)
// are reached from the choice popup, which content opens (the board beside
// the shed sends "OpenTransactionChoice"); using the shed opens the seed
// window directly.
class ToolShed : public InteractableItem {
public:
    static constexpr const char* PatchTemplate = "FarmPatch.template";
    static constexpr const char* SeedCategory = "CategorySeed";
    static constexpr const char* ManagingAlert = "ManagingPlantsAlert";
    static constexpr const char* ManagedCan = "wateringCan";
    static constexpr float ProbeOffset = 1.5f;
    static constexpr float PreviewRadius = 2.0f;
    static constexpr int WateringsPerCan = 3;
    static constexpr float PloughSeconds = 3.5f;

    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<engine::LineRenderer> AttachedFarm;
    glm::vec3 CameraPosition{0};
    engine::Color ValidColor{0.5f, 1, 0.5f, 0.8f};
    engine::Color InvalidColor{1, 0.4f, 0.35f, 0.8f};
    engine::Ref<engine::GameObject> FirstSelected;
    glm::vec3 PlayerPosition{0};
    float CameraSize = 0;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    void SetupFarmPatch(InventoryUIItem* item);
    // The same by the seed's key: false (logged) for a seed that cannot grow.
    bool SetupFarmPatchKey(const std::string& seedKey);
    void OpenTransactionChoice();
    void EnterMode(SelectableButton* button);
    void EnterModeByName(const std::string& name);
    void HandleInputAction(const engine::InputActionContext& context);
    void OnMove(glm::vec2 input) { _cursor.OnMove(input); }
    void OnInteract();
    void OnEscape();

    // Loading the preview counts as planting, so that Escape then still
    // cancels the whole mode.
    bool Planting() const;
    bool Managing() const { return _managingTween.IsActive() && _managingTween.IsPlaying(); }
    PlacementCursor& Cursor() { return _cursor; }
    FarmPatch* Preview() const { return _plantingFarmPatch.Get(); }
    engine::GameObject* SelectedPatch() const { return _selectedPatch.Get(); }
    int TimesWatered() const { return _timesWatered; }
    int CollisionHitsCount() const { return _collisionHitsCount; }
    bool RebuildDone() const { return _rebuilt; }
    engine::Transform* Farm() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<> Rebuild();
    engine::Task<> LoadPreview(std::string seedKey);
    void StartPlantingLoop();
    void PlantingStep();
    void StartManagingLoop();
    void ManagingStep();
    void FinishPlanting(FarmPatch* patch);
    void ManagePatch(FarmPatch* patch);
    void ShowFarm(bool shown);
    void SetColliderEnabled(bool enabled);
    void Outline(engine::GameObject* object, bool on);
    void OpenSeedWindow(bool fromPopup);
    void Select(engine::GameObject* patch);

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::GameObject> _player;
    PlacementCursor _cursor;
    glm::vec2 _pointerPosition{0};
    engine::Ref<FarmPatch> _plantingFarmPatch;
    engine::Tween _plantingTween;
    engine::Tween _managingTween;
    engine::Tween _farmTween;
    engine::Ref<engine::GameObject> _selectedPatch;
    int _timesWatered = 0;
    bool _loadingPreview = false;
    // Escape came while the preview was loading: it is destroyed on arrival.
    bool _dropLoad = false;
    bool _planted = false;
    bool _rebuilt = false;
    int _collisionHitsCount = 0;
};
