#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/WiredEvent.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class ItemDefinition;
class TypeBuilder;
}  // namespace engine

class AudioPlay;

// A spot where the player gathers something (firewood, clay): it walks the
// player there, plays the gathering, hands over its items and turns "used";
// it grows back after a number of seconds spent with its scene loaded. Its
// "forageItem" record is found by the spot's position, so a spot needs no
// identifier of its own; two spots on the same whole-metre square share one.
class ForageItem : public InteractableItem {
public:
    static constexpr const char* RecordKind = "forageItem";
    static constexpr const char* AvailableState = "available";
    static constexpr const char* UsedState = "used";

    static void Reflect(engine::TypeBuilder& type);

    std::string ItemKey;
    int OutputCount = 0;
    int TimeToReady = 0;
    std::string Available;
    std::string Used;
    bool Animated = false;
    glm::vec3 PlayerPosition{0};
    std::string PlayerAnimation;
    float PlayerAnimationDuration = 0;
    std::string CloseupView;
    bool InteractableWhenUsed = false;
    glm::vec3 SecPlayerPosition{0};
    std::string SecPlayerAnimation;
    float SecPlayerAnimationDuration = 0;
    engine::WiredEvent AfterForage;
    glm::vec3 NameTagPosition{0};

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    void InitSavedItem();
    void UseItem();
    void PlaySecAnimation();
    void FinishInteract();
    void Tick();

    const std::string& CurrentState() const { return _state; }
    int Age() const { return _age; }
    const engine::ItemPtr& Record() const { return _inventoryItem; }
    bool Busy() const { return _busy; }

    void Start() override;
    void Update() override;

private:
    engine::Task<> WaitForSaveData();
    void SaveItem();
    void StateChanged();
    void PickUp();
    void SetOutline(bool on);
    glm::vec3 WorldPoint(glm::vec3 local) const;

    std::string _state;
    int _age = 0;
    int _timeToReady = 0;
    engine::ItemPtr _inventoryItem;
    const engine::ItemDefinition* _itemDef = nullptr;
    engine::Ref<AudioPlay> _audio;
    float _aSecond = 1;
    bool _busy = false;
};
