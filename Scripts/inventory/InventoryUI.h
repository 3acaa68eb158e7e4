#pragma once

#include <functional>
#include <string>

class InventoryUIItem;

// The inventory window. Until it exists, opening only logs, and a picker
// acts on the first owned item of its category (a tag or an item key), as
// if the player had chosen it.
class InventoryUI {
public:
    static void Open();
    static void OpenForAction(const std::string& category, const std::string& actionName,
                              std::function<void(InventoryUIItem&)> onAction, bool closeOnAction,
                              std::function<void()> onClose);
};
