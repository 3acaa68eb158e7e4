/*
 * Holds items and a currency balance, reads them from JSON and writes them back. An item sits in
 * three places that must agree: _items in order, _byDefinition by the definition's index, and
 * _byId. Insert fills all three; Remove and DiscardAll clear them. Loading runs from ReadFile
 * through FromJson to Reader, which throws on the first problem, and FromJson turns that into a
 * failed result. The _revision counter, shared with the items, goes up when the layer creates or
 * removes an item or sets a quantity.
 */
#include "Engine/Inventory/InventoryDataLayer.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/IO/JsonNesting.h"
#include "Engine/Inventory/JsonWriter.h"
#include "Engine/Inventory/PropertyJson.h"

namespace engine {

namespace {

using Json = PropertyJson::Json;

constexpr std::int64_t FormatVersion = 1;

// Thrown by Fail and caught in FromJson, so callers of the layer see a failed result and not this
// type.
struct LayerError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) { throw LayerError{std::move(message)}; }

// Unknown members are refused, not skipped, so a misspelt "quantiy" stops the load instead of
// silently losing a value.
void RequireObject(const Json& json, std::initializer_list<std::string_view> allowed, const std::string& where) {
    if (!json.is_object()) {
        Fail(where + " must be an object, not " + std::string(json.type_name()));
    }
    for (const auto& [name, value] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            Fail(where + ": unknown member '" + name + "'");
        }
    }
}

std::int64_t ReadInteger(const Json& json, const std::string& where) {
    auto value = PropertyJson::Read(json);
    if (!value || !value.Value().Is(PropertyType::Integer)) {
        Fail(where + " must be a 64-bit integer, not " + json.dump());
    }
    return *value.Value().AsInteger();
}

const Json& Required(const Json& object, const char* member, const std::string& where) {
    auto found = object.find(member);
    if (found == object.end()) {
        Fail(where + " lacks \"" + member + "\"");
    }
    return *found;
}

}  // namespace

class InventoryDataLayer::Reader {
public:
    // Reader writes straight into the layer, so a throw leaves it half filled; FromJson discards
    // the items in that case.
    explicit Reader(InventoryDataLayer& layer) : _layer(layer) {}

    void Read(const Json& root) {
        RequireObject(root, {"version", "nextId", "wallet", "items"}, "the inventory data");
        const Json& version = Required(root, "version", "the inventory data");
        if (ReadInteger(version, "\"version\"") != FormatVersion) {
            Fail("unsupported \"version\" " + version.dump());
        }
        if (auto nextId = root.find("nextId"); nextId != root.end()) {
            std::int64_t serial = ReadInteger(*nextId, "\"nextId\"");
            // A stored serial below 1 is raised, so -5 becomes 1. If "nextId" is missing or too
            // low, NextId still finds a free id by skipping those in use.
            _layer._nextSerial = std::max<std::int64_t>(serial, 1);
        }
        if (auto wallet = root.find("wallet"); wallet != root.end()) {
            ReadWallet(*wallet);
        }
        const Json& items = Required(root, "items", "the inventory data");
        if (!items.is_array()) {
            Fail("\"items\" must be an array");
        }
        for (size_t i = 0; i < items.size(); ++i) {
            ReadItem(items[i], "items[" + std::to_string(i) + "]");
        }
    }

private:
    void ReadWallet(const Json& wallet) {
        // Only the catalog's own currency key is allowed, so the loop runs at most once; an empty
        // wallet leaves the balance as it was.
        RequireObject(wallet, {_layer.Catalog().Currency().Key()}, "\"wallet\"");
        for (const auto& [key, balance] : wallet.items()) {
            _layer._balance = ReadInteger(balance, "the balance of '" + key + "'");
        }
    }

    void ReadItem(const Json& json, std::string where) {
        RequireObject(json, {"id", "key", "quantity", "properties"}, where);
        const Json& id = Required(json, "id", where);
        if (!id.is_string() || id.get<std::string>().empty()) {
            Fail(where + ": \"id\" must be non-empty text");
        }
        where += " ('" + id.get<std::string>() + "')";
        // Checked before Insert, which adds to _items and _byDefinition whatever the id is; a
        // duplicate would be in those lists but not in _byId.
        if (_layer._byId.contains(id.get<std::string>())) {
            Fail(where + ": the id is used twice");
        }
        const Json& key = Required(json, "key", where);
        const ItemDefinition* definition =
            key.is_string() ? _layer.Catalog().FindDefinition(key.get<std::string>()) : nullptr;
        if (!definition) {
            Fail(where + ": " + key.dump() + " is not a definition of the catalog");
        }
        // Insert is used instead of CreateItem to keep the stored id and leave the serial and the
        // revision alone.
        ItemPtr item = _layer.Insert(id.get<std::string>(), *definition);
        if (auto quantity = json.find("quantity"); quantity != json.end()) {
            ReadQuantity(*item, *quantity, where);
        }
        if (auto properties = json.find("properties"); properties != json.end()) {
            ReadProperties(*item, *properties, where);
        }
    }

    void ReadQuantity(InventoryItem& item, const Json& json, const std::string& where) {
        std::int64_t quantity = ReadInteger(json, where + " \"quantity\"");
        // An item that is not stackable may state a quantity of 1 and nothing else; a stackable
        // one may hold 0 or more.
        if (!item.IsStackable() && quantity != 1) {
            Fail(where + ": '" + item.Key() + "' is not stackable, so its quantity must be 1");
        }
        if (quantity < 0) {
            Fail(where + ": a quantity cannot be negative");
        }
        item._quantity = quantity;
    }

    void ReadProperties(InventoryItem& item, const Json& json, const std::string& where) {
        if (!json.is_object()) {
            Fail(where + ": \"properties\" must be an object");
        }
        for (const auto& [name, value] : json.items()) {
            // The slots come with the new item, so the file can change values but not add
            // properties; a property it leaves out keeps its starting value.
            PropertyValue* slot = item._properties.Find(name);
            if (!slot) {
                Fail(where + ": '" + item.Key() + "' declares no mutable property '" + name + "'");
            }
            auto read = PropertyJson::Read(value);
            // A failed read is passed along as it is, so the one check below reports errors from
            // both reading and fitting.
            auto fitted = read ? PropertyJson::Fit(std::move(read).Value(), slot->Type()) : std::move(read);
            if (!fitted) {
                Fail(where + " property '" + name + "': " + fitted.Error());
            }
            *slot = std::move(fitted).Value();
        }
    }

    InventoryDataLayer& _layer;
};

// The catalog must not be null. The list count is read from _catalog, since the parameter has been
// moved from by then, and gives one list per definition.
InventoryDataLayer::InventoryDataLayer(ItemCatalog::Pointer catalog)
    : _catalog(std::move(catalog)), _byDefinition(_catalog->Definitions().size()) {}

InventoryResult<InventoryDataLayer> InventoryDataLayer::FromJson(ItemCatalog::Pointer catalog, std::string_view json,
                                                                 std::string_view sourceName) {
    InventoryDataLayer layer(std::move(catalog));
    std::string failure;
    try {
        if (JsonNesting::Exceeds(json)) {
            Fail("nested deeper than " + std::to_string(JsonNesting::DefaultLimit) + " levels");
        }
        Reader(layer).Read(Json::parse(json));
    } catch (const Json::exception& error) {
        failure = std::string("malformed JSON: ") + error.what();
    } catch (const LayerError& error) {
        failure = error.message;
    }
    if (!failure.empty()) {
        layer.DiscardAll();
        std::string message = "Inventory data '" + std::string(sourceName) + "' refused: " + failure;
        Log::Error(message);
        return InventoryResult<InventoryDataLayer>::Failure(std::move(message));
    }
    return layer;
}

std::string InventoryDataLayer::ToJson() const {
    std::string out;
    // An estimate to save reallocations, not a limit: ten items reserve 64 + 1280 = 1344 bytes.
    out.reserve(64 + _items.size() * 128);
    JsonWriter json(out);
    json.BeginObject();
    json.Key("version");
    json.Integer(FormatVersion);
    json.Key("nextId");
    json.Integer(_nextSerial);
    json.Key("wallet");
    json.BeginObject();
    json.Key(_catalog->Currency().Key());
    json.Integer(_balance);
    json.EndObject();
    json.Key("items");
    json.BeginArray();
    for (const ItemPtr& item : _items) {
        WriteItem(json, *item);
    }
    json.EndArray();
    json.EndObject();
    return out;
}

void InventoryDataLayer::WriteItem(JsonWriter& json, const InventoryItem& item) {
    json.BeginObject();
    json.Key("id");
    json.String(item.Id());
    json.Key("key");
    json.String(item.Key());
    // ReadQuantity accepts only 1 for other items, so for them there is nothing to store.
    if (item.IsStackable()) {
        json.Key("quantity");
        json.Integer(item.Quantity());
    }
    json.Key("properties");
    json.BeginObject();
    for (const auto& [name, value] : item.Properties().Entries()) {
        json.Key(name);
        json.Property(value);
    }
    json.EndObject();
    json.EndObject();
}

InventoryResult<InventoryDataLayer> InventoryDataLayer::ReadFile(ItemCatalog::Pointer catalog,
                                                                 const std::string& path) {
    std::string text;
    std::string error;
    if (!FileSystem::ReadAll(path, text, error)) {
        std::string message = "Inventory data '" + path + "' cannot be read: " + error;
        Log::Error(message);
        return InventoryResult<InventoryDataLayer>::Failure(std::move(message));
    }
    return FromJson(std::move(catalog), text, path);
}

InventoryResult<void> InventoryDataLayer::WriteFile(const std::string& path) const {
    std::string error;
    if (!FileSystem::WriteAtomic(path, ToJson(), error)) {
        std::string message = "Inventory data '" + path + "' cannot be written: " + error;
        Log::Error(message);
        return InventoryResult<void>::Failure(std::move(message));
    }
    return {};
}

const std::vector<ItemPtr>& InventoryDataLayer::ItemsOf(const ItemDefinition& definition) const {
    static const std::vector<ItemPtr> none;
    // An index has meaning only within its own catalog, so a foreign definition gets the shared
    // empty list instead of another definition's items.
    return _catalog->Owns(definition) ? _byDefinition[definition.Index()] : none;
}

ItemPtr InventoryDataLayer::FindItem(std::string_view id) const {
    auto found = _byId.find(std::string(id));
    return found == _byId.end() ? nullptr : found->second;
}

// Compares the address as well as the id, so an item of another layer that also has the id
// "sword#1" does not count as held.
bool InventoryDataLayer::Holds(const InventoryItem& item) const {
    auto found = _byId.find(item.Id());
    return found != _byId.end() && found->second.get() == &item;
}

ItemPtr InventoryDataLayer::CreateItem(const ItemDefinition& definition) {
    if (!_catalog->Owns(definition)) {
        return nullptr;
    }
    ++*_revision;
    return Insert(NextId(definition), definition);
}

ItemPtr InventoryDataLayer::Insert(std::string id, const ItemDefinition& definition) {
    // Points at the definition but shares ownership of the catalog, so the catalog stays alive as
    // long as the item keeps this pointer.
    std::shared_ptr<const ItemDefinition> kept(_catalog, &definition);
    ItemPtr item(new InventoryItem(std::move(id), std::move(kept)));
    item->_revision = _revision;
    _items.push_back(item);
    _byDefinition[definition.Index()].push_back(item);
    _byId.emplace(item->Id(), item);
    return item;
}

// With _nextSerial at 3 and "sword#3" taken, the first round moves on to 4; the second returns
// "sword#4" and leaves 5. One serial is shared by all definitions. At the largest value it goes
// back to 1, because adding 1 would overflow.
std::string InventoryDataLayer::NextId(const ItemDefinition& definition) {
    for (;;) {
        std::string id = definition.Key() + "#" + std::to_string(_nextSerial);
        _nextSerial = _nextSerial == std::numeric_limits<std::int64_t>::max() ? 1 : _nextSerial + 1;
        if (!_byId.contains(id)) {
            return id;
        }
    }
}

bool InventoryDataLayer::Remove(const InventoryItem& item) {
    if (!Holds(item)) {
        return false;
    }
    // This copy keeps the item alive through the erasures below, as `item` may refer to an object
    // that only the layer's lists own.
    ItemPtr held = _byId.at(item.Id());
    held->_discarded = true;
    _byId.erase(held->Id());
    auto same = [&](const ItemPtr& other) { return other == held; };
    std::erase_if(_byDefinition[held->Definition().Index()], same);
    std::erase_if(_items, same);
    held->_revision.reset();
    ++*_revision;
    return true;
}

InventoryResult<void> InventoryDataLayer::SetQuantity(InventoryItem& item, std::int64_t quantity) {
    if (!Holds(item)) {
        return InventoryResult<void>::Failure("item '" + item.Id() + "' is not in the inventory");
    }
    if (!item.IsStackable()) {
        return InventoryResult<void>::Failure("item '" + item.Id() + "' of '" + item.Key() + "' is not stackable");
    }
    if (quantity < 0) {
        return InventoryResult<void>::Failure("a quantity cannot be negative (" + std::to_string(quantity) + ")");
    }
    // Zero is a valid quantity and does not remove the item. The revision goes up even if the
    // number is unchanged.
    item._quantity = quantity;
    ++*_revision;
    return {};
}

// Items still held elsewhere live on, marked as discarded and cut off from the counter. The lists
// in _byDefinition are emptied but not removed, because Insert and ItemsOf index them by
// definition. The balance and the serial are left alone.
void InventoryDataLayer::DiscardAll() {
    for (const ItemPtr& item : _items) {
        item->_discarded = true;
        item->_revision.reset();
    }
    if (!_items.empty()) ++*_revision;
    _items.clear();
    _byId.clear();
    for (auto& list : _byDefinition) {
        list.clear();
    }
}

}  // namespace engine
