#pragma once

#include <string>

// The pottery and crafting station. Until it exists, opening only logs.
class PotteryUI {
public:
    static void Open(const std::string& templateAddress, const std::string& recordKind, const std::string& shopTag);
};
