#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Inventory/InventoryItem.h"

namespace engine {
class TypeBuilder;
}

// The item widget of the inventory window: the catalog key it shows and the
// owned item behind it. The window's own layout comes with the window.
class InventoryUIItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::string InventoryKey;
    engine::ItemPtr Item;
};
