#pragma once

#include "Engine/Inventory/ItemCatalog.h"

// The game's item catalog, read from content by address on first use and
// shared afterwards.
class GameCatalog {
public:
    // None (logged) when the catalog cannot be read or is refused; a later
    // call tries again.
    static engine::ItemCatalog::Pointer Load();
};
