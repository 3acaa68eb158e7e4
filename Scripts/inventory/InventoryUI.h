#pragma once

// The inventory window. Until it exists, opening only logs.
class InventoryUI {
public:
    static void Open();
};
