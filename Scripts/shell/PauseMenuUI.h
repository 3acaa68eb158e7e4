#pragma once

// The pause menu. Until its window exists, opening only logs; it counts as
// open from the request until it is closed, as the real menu will.
class PauseMenuUI {
public:
    static void Open();
    static void Close();
    static bool Opened();

private:
    static bool _opened;
};
