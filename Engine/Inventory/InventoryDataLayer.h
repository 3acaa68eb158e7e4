#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Inventory/InventoryItem.h"
#include "Engine/Inventory/InventoryResult.h"
#include "Engine/Inventory/ItemCatalog.h"

namespace engine {

class JsonWriter;

// The inventory's data: items in a stable order (creation order, kept across
// deletes and through JSON) and the wallet balance. It raises no events;
// InventorySystem wraps it for that. Move-only: an item belongs to one layer.
class InventoryDataLayer {
public:
    explicit InventoryDataLayer(ItemCatalog::Pointer catalog);
    InventoryDataLayer(InventoryDataLayer&&) noexcept = default;
    InventoryDataLayer& operator=(InventoryDataLayer&&) noexcept = default;
    InventoryDataLayer(const InventoryDataLayer&) = delete;
    InventoryDataLayer& operator=(const InventoryDataLayer&) = delete;

    // Strict: malformed JSON, an unknown definition or currency, a duplicate
    // id, an undeclared property or one of the wrong kind, or a bad quantity
    // refuses the whole text with one logged error naming `sourceName`.
    static InventoryResult<InventoryDataLayer> FromJson(ItemCatalog::Pointer catalog, std::string_view json,
                                                        std::string_view sourceName);
    std::string ToJson() const;

    // The same text in a file, for a facility kept in its own file. Writing
    // is whole or nothing; a missing or unreadable file is an error.
    static InventoryResult<InventoryDataLayer> ReadFile(ItemCatalog::Pointer catalog, const std::string& path);
    InventoryResult<void> WriteFile(const std::string& path) const;

    const ItemCatalog& Catalog() const { return *_catalog; }
    const ItemCatalog::Pointer& CatalogPointer() const { return _catalog; }

    const std::vector<ItemPtr>& Items() const { return _items; }
    const std::vector<ItemPtr>& ItemsOf(const ItemDefinition& definition) const;
    ItemPtr FindItem(std::string_view id) const;
    bool Holds(const InventoryItem& item) const;

    std::int64_t Balance() const { return _balance; }
    void SetBalance(std::int64_t balance) {
        _balance = balance;
        ++*_revision;
    }
    // Counts every change to the layer and its items (property writes too).
    std::uint64_t Revision() const { return *_revision; }

    // A new item with the declared defaults, last in order; a stack of one.
    // None when `definition` is not of this layer's catalog.
    ItemPtr CreateItem(const ItemDefinition& definition);
    // Takes the item out (it reports discarded); false when not held.
    bool Remove(const InventoryItem& item);
    // Fails for a non-stackable item, a negative quantity or an item not held.
    InventoryResult<void> SetQuantity(InventoryItem& item, std::int64_t quantity);
    // Empties the layer; every held item reports discarded.
    void DiscardAll();

private:
    class Reader;

    static void WriteItem(JsonWriter& json, const InventoryItem& item);
    ItemPtr Insert(std::string id, const ItemDefinition& definition);
    std::string NextId(const ItemDefinition& definition);

    ItemCatalog::Pointer _catalog;
    std::vector<ItemPtr> _items;
    std::vector<std::vector<ItemPtr>> _byDefinition;
    std::unordered_map<std::string, ItemPtr> _byId;
    std::int64_t _balance = 0;
    // Serials stay within what the reader accepts, so a save never becomes
    // unreadable by counting past 64 bits.
    std::int64_t _nextSerial = 1;
    std::shared_ptr<std::uint64_t> _revision = std::make_shared<std::uint64_t>(0);
};

}  // namespace engine
