#pragma once

#include <string>

// The shop window. Until it exists, opening only logs.
class ShopUI {
public:
    static void Open(const std::string& shopTag);
};
