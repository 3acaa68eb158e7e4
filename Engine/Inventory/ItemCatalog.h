#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Inventory/CurrencyDefinition.h"
#include "Engine/Inventory/InventoryResult.h"
#include "Engine/Inventory/ItemDefinition.h"
#include "Engine/Inventory/ItemTag.h"

namespace engine {

// The item catalog read from content: tags, item definitions in catalog order,
// and the one currency. Immutable once read; shared by the data layers and
// the items made from it, which keep it alive.
class ItemCatalog {
public:
    using Pointer = std::shared_ptr<const ItemCatalog>;

    // `sourceName` names the text in error messages (a file path or address).
    // A refused catalog is also logged.
    static InventoryResult<Pointer> Parse(std::string_view json, std::string_view sourceName);
    static InventoryResult<Pointer> LoadFile(const std::string& path);

    ItemCatalog(const ItemCatalog&) = delete;
    ItemCatalog& operator=(const ItemCatalog&) = delete;

    const std::vector<const ItemDefinition*>& Definitions() const { return _definitionList; }
    const std::vector<const ItemTag*>& Tags() const { return _tagList; }
    const CurrencyDefinition& Currency() const { return *_currency; }

    // None for a key the catalog lacks.
    const ItemDefinition* FindDefinition(std::string_view key) const;
    const ItemTag* FindTag(std::string_view key) const;
    const CurrencyDefinition* FindCurrency(std::string_view key) const;

    // Clears `out`, then fills it with the definitions carrying `tag` in
    // catalog order; returns their count.
    size_t ListDefinitions(const ItemTag& tag, std::vector<const ItemDefinition*>& out) const;
    size_t ListDefinitions(std::string_view tagKey, std::vector<const ItemDefinition*>& out) const;

    // True when `definition` is one of this catalog's own.
    bool Owns(const ItemDefinition& definition) const;

private:
    class Reader;

    ItemCatalog() = default;

    std::vector<std::unique_ptr<ItemTag>> _tags;
    std::vector<std::unique_ptr<ItemDefinition>> _definitions;
    std::unique_ptr<CurrencyDefinition> _currency;
    std::vector<const ItemTag*> _tagList;
    std::vector<const ItemDefinition*> _definitionList;
    std::map<std::string, const ItemTag*, std::less<>> _tagsByKey;
    std::map<std::string, const ItemDefinition*, std::less<>> _definitionsByKey;
};

}  // namespace engine
