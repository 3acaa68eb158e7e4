// The facility's link to the running engine, apart from the data model so that
// tools and fuzz targets that only read and write inventories need none of the
// engine's runtime.
#include "Engine/Core/Engine.h"
#include "Engine/Inventory/InventorySystem.h"

namespace engine {

InventorySystem& InventorySystem::Instance() {
    if (Engine::HasCurrent()) {
        return Engine::Current().GetSystem<InventorySystem>();
    }
    static InventorySystem withoutEngine;
    return withoutEngine;
}

void InventorySystem::ResetInstance() {
    InventorySystem& instance = Instance();
    instance.Shutdown();
    instance.ClearListeners();
}

}  // namespace engine
