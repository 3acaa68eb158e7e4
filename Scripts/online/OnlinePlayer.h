#pragma once

// The signed-in player and the backend calls. Only the slot reset that the
// save stores call exists so far.
class OnlinePlayer {
public:
    // Fire-and-forget: resets the backend copy of a slot.
    static void ResetGameSlot(int slot);
};
