#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/Inventory/InventoryDataLayer.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Engine/Inventory/ItemCatalog.h"
#include "Engine/Inventory/PropertyMap.h"

namespace engine {

// The item, inventory and wallet facility. It owns the live data layer and
// raises every change event synchronously inside the operation that causes
// it, after the state has changed. Main thread only.
//
// The game reaches its one facility through Instance(): the running engine's
// (so every fresh engine, as in tests, starts with a fresh facility), or a
// process-wide one when no engine runs. Tests may also use plain objects.
class InventorySystem : public System {
public:
    InventorySystem() = default;
    ~InventorySystem() override;
    InventorySystem(const InventorySystem&) = delete;
    InventorySystem& operator=(const InventorySystem&) = delete;

    static InventorySystem& Instance();
    // Shuts Instance() down and drops all its listeners.
    static void ResetInstance();

    // Starts on `layer`. A running facility is shut down first (with its
    // events), so a load replaces the state as a whole.
    void Initialize(InventoryDataLayer layer);
    void InitializeEmpty(ItemCatalog::Pointer catalog);
    // Parses `json` strictly and starts on it; on failure the facility keeps
    // its state (running or not) and the logged error is returned.
    InventoryResult<void> InitializeFromJson(ItemCatalog::Pointer catalog, std::string_view json,
                                             std::string_view sourceName);
    // Starts on the local-file data layer kept at `path`: read whole at the
    // start (no file: an empty layer), then written whole or not at all at
    // the end of every frame in which it changed, and as the facility shuts
    // down. A file the reader refuses (corrupt, another version) raises the
    // failure event with the reason and stays as it is; the facility keeps
    // its state.
    InventoryResult<void> InitializeFromFile(ItemCatalog::Pointer catalog, const std::string& path);
    // The file the live layer is kept in; empty for a layer in memory only.
    const std::string& FilePath() const { return _filePath; }
    // Writes the layer to its file now if it changed since the last write.
    InventoryResult<void> WriteFileIfChanged();
    void EndFrame() override;

    bool IsInitialized() const { return _layer.has_value(); }
    void Shutdown();

    // None while not initialised.
    const ItemCatalog* Catalog() const { return _layer ? &_layer->Catalog() : nullptr; }
    const InventoryDataLayer* DataLayer() const { return _layer ? &*_layer : nullptr; }
    InventoryResult<std::string> SerializeToJson() const;

    // Created items are returned after the item-added event has been raised.
    // `initial` sets declared mutable properties before that event; a bad one
    // refuses the creation. None (logged) on failure.
    ItemPtr CreateItem(const ItemDefinition& definition, const PropertyMap& initial = {});
    ItemPtr CreateItem(std::string_view definitionKey, const PropertyMap& initial = {});
    // False when the item is not held (already deleted, or of another facility).
    bool DeleteItem(const InventoryItem& item);
    InventoryResult<void> SetQuantity(InventoryItem& item, std::int64_t quantity);

    ItemPtr FindItem(std::string_view id) const;
    // The first held item of the definition: "the item of a key".
    ItemPtr FirstItem(const ItemDefinition& definition) const;

    // Each List clears `out`, fills it in the stable inventory order and
    // returns the count.
    size_t ListItems(std::vector<ItemPtr>& out) const;
    size_t ListItems(const ItemDefinition& definition, std::vector<ItemPtr>& out) const;
    size_t ListItems(const ItemTag& tag, std::vector<ItemPtr>& out) const;
    size_t CountItems() const;
    size_t CountItems(const ItemDefinition& definition) const;
    size_t CountItems(const ItemTag& tag) const;
    // Stacks count their quantity, single items one each; saturates instead
    // of overflowing.
    std::int64_t TotalQuantity(const ItemDefinition& definition) const;

    // The wallet; 0 while not initialised.
    const CurrencyDefinition* Currency() const { return _layer ? &_layer->Catalog().Currency() : nullptr; }
    std::int64_t Balance() const { return _layer ? _layer->Balance() : 0; }
    InventoryResult<void> SetBalance(std::int64_t balance);

    Event<>& OnInitialized() { return _initialized; }
    // InitializeFromJson refused its text; the facility kept its state.
    Event<const std::string&>& OnInitializationFailed() { return _initializationFailed; }
    // Raised while the state is still readable, before it is dropped.
    Event<>& OnShuttingDown() { return _shuttingDown; }
    Event<>& OnShutDown() { return _shutDown; }
    Event<const ItemPtr&>& OnItemAdded() { return _itemAdded; }
    // The item and its quantity before the change.
    Event<const ItemPtr&, std::int64_t>& OnQuantityChanged() { return _quantityChanged; }
    Event<const ItemPtr&>& OnItemDeleted() { return _itemDeleted; }
    // The currency and its balance before the change.
    Event<const CurrencyDefinition&, std::int64_t>& OnBalanceChanged() { return _balanceChanged; }

private:
    bool Running(const char* operation) const;
    void ClearListeners();

    std::optional<InventoryDataLayer> _layer;
    bool _stopping = false;
    std::string _filePath;
    // The layer's revision the file holds (or that last failed to be written:
    // a write that fails is tried again only after the next change).
    std::uint64_t _fileRevision = 0;
    Event<> _initialized;
    Event<const std::string&> _initializationFailed;
    Event<> _shuttingDown;
    Event<> _shutDown;
    Event<const ItemPtr&> _itemAdded;
    Event<const ItemPtr&, std::int64_t> _quantityChanged;
    Event<const ItemPtr&> _itemDeleted;
    Event<const CurrencyDefinition&, std::int64_t> _balanceChanged;
};

}  // namespace engine
