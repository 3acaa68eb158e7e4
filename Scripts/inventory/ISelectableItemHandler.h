#pragma once

class InventoryUIItem;

// What a window of item widgets hears from them: the inventory, the shop,
// the kitchen and crafting menus and the painting window.
class ISelectableItemHandler {
public:
    virtual ~ISelectableItemHandler() = default;
    // The widget has become the selected UI element.
    virtual void OnItemSelected(InventoryUIItem* item) = 0;
    // The widget was clicked or tapped.
    virtual void OnItemClicked(InventoryUIItem* item) = 0;
};
