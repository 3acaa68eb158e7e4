#pragma once

// The pause menu. Until its window exists, opening only logs; the menu is
// never open.
class PauseMenuUI {
public:
    static void Open();
    static bool Opened();
};
