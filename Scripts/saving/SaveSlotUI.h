#pragma once

#include <functional>

// The save-slot window. Until it exists the title's "Load Game" closes at
// once and the slot in use stays the one in "ActiveSlot".
class SaveSlotUI {
public:
    static void Open(std::function<void(int slot)> onChoose, std::function<void()> onClose);
};
