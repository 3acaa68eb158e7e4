#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class GameObject;
class TypeBuilder;
}  // namespace engine

// Where the player boards and leaves the coracle, and where the coracle lies
// when it is not in use. The coracle's whereabouts are only its record's
// "DockedAt" (a dock's object name) and the player's state; each dock derives
// what it shows from them. Boarding and landing happen behind black.
class BoatingDock : public InteractableItem {
public:
    static constexpr const char* CoracleTemplate = "World/coracle boat.template";
    static constexpr const char* DockTag = "World/MuthuDock";

    static void Reflect(engine::TypeBuilder& type);

    // Points in the dock's own space.
    glm::vec3 InWaterPosition{0};
    glm::vec3 OnLandPosition{0};
    glm::vec3 BoatSpawnPoint{0};

    engine::GameObject* Coracle() const { return _coracleObj.Get(); }
    // A coracle shown here or on its way.
    bool ShowsCoracle() const { return _coracleObj || _coracleLoading; }

    void Start() override;
    void OnDestroy() override;
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    void AcquiredBoat();

    void ShowParkedCoracle();

private:
    bool Boating() const;
    void Land();
    void Board();
    void OutlineDock(bool on);
    void OutlineCoracle(bool on);

    engine::Ref<engine::GameObject> _coracleObj;
    engine::ItemPtr _coracleInInventory;
    bool _coracleLoading = false;
};
