/*
 * Reads and parses the item catalog once and keeps the result in a function-local static; a failed
 * read or parse leaves it empty.
 */
#include "Scripts/inventory/GameCatalog.h"

#include <string>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Log.h"
#include "Scripts/Constants.h"

engine::ItemCatalog::Pointer GameCatalog::Load() {
    // Set only after a successful parse, so a failed attempt is never cached.
    static engine::ItemCatalog::Pointer catalog;
    if (catalog) {
        return catalog;
    }
    const std::string address = Constants::ItemContent::CatalogAddress;
    std::string text;
    std::string error;
    if (!engine::AssetLoader::Current().ReadBytes(address, text, error)) {
        engine::Log::Error("Item catalog " + address + " not read: " + error);
        return nullptr;
    }
    auto parsed = engine::ItemCatalog::Parse(text, address);
    if (!parsed) {
        return nullptr;
    }
    catalog = parsed.Value();
    return catalog;
}
