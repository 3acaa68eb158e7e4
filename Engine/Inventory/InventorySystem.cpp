/*
 * Wraps an optional data layer with a lifecycle, change events and an optional backing file. The
 * ways of starting all end in Initialize, which shuts a running layer down before taking the new
 * one. Changing operations first check that a layer is live, then alter it, then raise their
 * event; queries without a layer quietly give empty results. Listeners run inside these calls and
 * may call back in, which is why _stopping exists and why _layer is tested again after some
 * events. File writes depend on comparing the layer's revision with the one last written.
 */
#include "Engine/Inventory/InventorySystem.h"

#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/IO/FileSystem.h"

namespace engine {

InventorySystem::~InventorySystem() {
    // Listeners may already be gone at exit, so no events here; holders of
    // items still see them as discarded.
    if (_layer) {
        // Must come before DiscardAll, which empties the layer: a write after it would save an
        // inventory without items.
        WriteFileIfChanged();
        _layer->DiscardAll();
    }
}

// An event added to the class needs a line here as well, or its listeners survive the clearing.
void InventorySystem::ClearListeners() {
    _initialized.Clear();
    _initializationFailed.Clear();
    _shuttingDown.Clear();
    _shutDown.Clear();
    _itemAdded.Clear();
    _quantityChanged.Clear();
    _itemDeleted.Clear();
    _balanceChanged.Clear();
}

void InventorySystem::Initialize(InventoryDataLayer layer) {
    // Reached when a listener of the shutting-down event tries to start a new layer. Shutdown is
    // about to drop whatever _layer holds, so the new one would be lost with it.
    if (_stopping) {
        Log::Error("Inventory: initialising while shutting down is ignored");
        return;
    }
    if (_layer) {
        Shutdown();
    }
    // With an empty path the layer lives in memory only and WriteFileIfChanged does nothing.
    // InitializeFromFile binds its path after this call returns, so listeners of the initialized
    // event still see none.
    _filePath.clear();
    _layer.emplace(std::move(layer));
    _initialized.Raise();
}

InventoryResult<void> InventorySystem::InitializeFromFile(ItemCatalog::Pointer catalog, const std::string& path) {
    // Each use comes before Initialize is called, so a failure leaves the current layer untouched.
    // The event is raised before the message is moved into the result.
    auto fail = [this](std::string message) {
        _initializationFailed.Raise(message);
        return InventoryResult<void>::Failure(std::move(message));
    };
    if (_stopping) return fail("Inventory data '" + path + "': the facility is shutting down");
    if (!catalog) return fail("Inventory data '" + path + "': no item catalog to read it with");
    std::optional<InventoryDataLayer> layer;
    // Tested here because ReadFile treats a missing file as an error, whereas a first start should
    // give an empty layer. The file itself appears only once a change is written.
    if (!FileSystem::Exists(path)) {
        layer.emplace(std::move(catalog));
    } else {
        auto read = InventoryDataLayer::ReadFile(std::move(catalog), path);
        if (!read) return fail(read.Error());
        layer.emplace(std::move(read).Value());
    }
    Initialize(std::move(*layer));
    // A listener of the initialized event may already have shut the facility down, leaving no
    // layer to bind the path to.
    if (_layer) {
        _filePath = path;
        _fileRevision = _layer->Revision();
    }
    return {};
}

InventoryResult<void> InventorySystem::WriteFileIfChanged() {
    if (!_layer || _filePath.empty() || _layer->Revision() == _fileRevision) return {};
    // Recorded before the write, whatever its outcome. With the layer at revision 7 and the file
    // at 5, this call writes and later calls do nothing until revision 8, even if the write
    // failed.
    _fileRevision = _layer->Revision();
    return _layer->WriteFile(_filePath);
}

// Changes made in one frame reach the file together, once.
void InventorySystem::EndFrame() { WriteFileIfChanged(); }

void InventorySystem::InitializeEmpty(ItemCatalog::Pointer catalog) {
    Initialize(InventoryDataLayer(std::move(catalog)));
}

InventoryResult<void> InventorySystem::InitializeFromJson(ItemCatalog::Pointer catalog, std::string_view json,
                                                          std::string_view sourceName) {
    // The text is parsed in full before Initialize can shut the old layer down, so a refusal costs
    // nothing.
    auto layer = InventoryDataLayer::FromJson(std::move(catalog), json, sourceName);
    if (!layer) {
        _initializationFailed.Raise(layer.Error());
        return InventoryResult<void>::Failure(layer.Error());
    }
    Initialize(std::move(layer).Value());
    return {};
}

void InventorySystem::Shutdown() {
    if (!_layer || _stopping) {
        return;
    }
    // Makes a nested Shutdown or Initialize from a listener return early instead of tearing down
    // twice.
    _stopping = true;
    _shuttingDown.Raise();
    if (_layer) {
        // The write needs both the path and the items, so it precedes clearing the one and
        // discarding the other. Discarding before the reset marks items that outside holders still
        // keep.
        WriteFileIfChanged();
        _filePath.clear();
        _layer->DiscardAll();
        _layer.reset();
    }
    // Lowered before the last event, so that its listeners find the facility stopped and
    // Initialize willing to run again.
    _stopping = false;
    _shutDown.Raise();
}

// Guards the operations that log when no layer is live. DeleteItem does without it and just
// returns false.
bool InventorySystem::Running(const char* operation) const {
    if (!_layer) {
        Log::Error(std::string("Inventory: ") + operation + " while the facility is not initialised");
    }
    return _layer.has_value();
}

InventoryResult<std::string> InventorySystem::SerializeToJson() const {
    if (!_layer) {
        return InventoryResult<std::string>::Failure("the inventory facility is not initialised");
    }
    return _layer->ToJson();
}

ItemPtr InventorySystem::CreateItem(const ItemDefinition& definition, const PropertyMap& initial) {
    if (!Running("creating an item")) {
        return nullptr;
    }
    if (!_layer->Catalog().Owns(definition)) {
        Log::Error("Inventory: '" + definition.Key() + "' is not a definition of the running catalog");
        return nullptr;
    }
    // Names are checked before anything is created, so an undeclared one leaves the layer
    // unchanged. Values can only be judged by SetProperty on a real item.
    for (const auto& [name, value] : initial.Entries()) {
        if (!definition.DeclaresProperty(name)) {
            Log::Error("Inventory: cannot create '" + definition.Key() + "': no mutable property '" + name + "'");
            return nullptr;
        }
    }
    ItemPtr item = _layer->CreateItem(definition);
    for (const auto& [name, value] : initial.Entries()) {
        if (!item->SetProperty(name, value)) {
            // Takes the half-built item out again before any event, so listeners never hear of it.
            // SetProperty has already logged the reason.
            _layer->Remove(*item);
            return nullptr;
        }
    }
    // Listeners see the initial values in place. One of them may delete the item at once, in which
    // case the caller gets a non-null pointer that reports discarded.
    _itemAdded.Raise(item);
    return item;
}

ItemPtr InventorySystem::CreateItem(std::string_view definitionKey, const PropertyMap& initial) {
    if (!Running("creating an item")) {
        return nullptr;
    }
    const ItemDefinition* definition = _layer->Catalog().FindDefinition(definitionKey);
    if (!definition) {
        Log::Error("Inventory: cannot create an item of unknown definition '" + std::string(definitionKey) + "'");
        return nullptr;
    }
    return CreateItem(*definition, initial);
}

bool InventorySystem::DeleteItem(const InventoryItem& item) {
    if (!_layer) {
        return false;
    }
    // Keeps the item alive through Remove and for the event, even if the layer held the last
    // reference. Comparing addresses rejects an item of another facility that happens to have the
    // same id.
    ItemPtr held = _layer->FindItem(item.Id());
    if (held.get() != &item || !_layer->Remove(item)) {
        return false;
    }
    _itemDeleted.Raise(held);
    return true;
}

InventoryResult<void> InventorySystem::SetQuantity(InventoryItem& item, std::int64_t quantity) {
    if (!Running("setting a quantity")) {
        return InventoryResult<void>::Failure("the inventory facility is not initialised");
    }
    std::int64_t previous = item.Quantity();
    auto set = _layer->SetQuantity(item, quantity);
    if (!set) {
        Log::Error("Inventory: " + set.Error());
        return set;
    }
    // Going from 5 to 8 raises the event with 5, while setting 5 again succeeds silently. FindItem
    // supplies the shared pointer the event needs, since only a reference came in.
    if (previous != quantity) {
        _quantityChanged.Raise(_layer->FindItem(item.Id()), previous);
    }
    return {};
}

ItemPtr InventorySystem::FindItem(std::string_view id) const { return _layer ? _layer->FindItem(id) : nullptr; }

ItemPtr InventorySystem::FirstItem(const ItemDefinition& definition) const {
    if (!_layer) {
        return nullptr;
    }
    const auto& items = _layer->ItemsOf(definition);
    return items.empty() ? nullptr : items.front();
}

size_t InventorySystem::ListItems(std::vector<ItemPtr>& out) const {
    out.clear();
    if (_layer) {
        // Copies the pointers, so a caller can create or delete items while walking the list; a
        // deleted one stays readable there.
        out.assign(_layer->Items().begin(), _layer->Items().end());
    }
    return out.size();
}

size_t InventorySystem::ListItems(const ItemDefinition& definition, std::vector<ItemPtr>& out) const {
    out.clear();
    if (!_layer) {
        return 0;
    }
    const auto& items = _layer->ItemsOf(definition);
    out.assign(items.begin(), items.end());
    return out.size();
}

size_t InventorySystem::ListItems(const ItemTag& tag, std::vector<ItemPtr>& out) const {
    out.clear();
    if (!_layer) {
        return 0;
    }
    for (const ItemPtr& item : _layer->Items()) {
        if (item->Definition().HasTag(tag)) {
            out.push_back(item);
        }
    }
    return out.size();
}

size_t InventorySystem::CountItems() const { return _layer ? _layer->Items().size() : 0; }

size_t InventorySystem::CountItems(const ItemDefinition& definition) const {
    return _layer ? _layer->ItemsOf(definition).size() : 0;
}

size_t InventorySystem::CountItems(const ItemTag& tag) const {
    if (!_layer) {
        return 0;
    }
    size_t count = 0;
    for (const ItemPtr& item : _layer->Items()) {
        // Counts items, not quantities: a stack of 20 adds one here but 20 to TotalQuantity.
        count += item->Definition().HasTag(tag) ? 1 : 0;
    }
    return count;
}

std::int64_t InventorySystem::TotalQuantity(const ItemDefinition& definition) const {
    if (!_layer) {
        return 0;
    }
    std::int64_t total = 0;
    for (const ItemPtr& item : _layer->ItemsOf(definition)) {
        // On overflow the builtin leaves a wrapped value in total, so the limit is returned
        // instead. Quantities are not negative, so the sum can only overflow upwards.
        if (__builtin_add_overflow(total, item->Quantity(), &total)) {
            return std::numeric_limits<std::int64_t>::max();
        }
    }
    return total;
}

InventoryResult<void> InventorySystem::SetBalance(std::int64_t balance) {
    if (!Running("setting the balance")) {
        return InventoryResult<void>::Failure("the inventory facility is not initialised");
    }
    std::int64_t previous = _layer->Balance();
    _layer->SetBalance(balance);
    // Going from 100 to 70 raises the event with 100, and Balance() already gives 70. An equal
    // balance raises nothing, yet it still moves the revision and so leads to a file write.
    if (previous != balance) {
        _balanceChanged.Raise(_layer->Catalog().Currency(), previous);
    }
    return {};
}

}  // namespace engine
