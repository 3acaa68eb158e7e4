// Feeds outside text to the two readers of the inventory: the catalog (content)
// and the data layer (saves). Whatever is accepted must write out and read
// back to the same text, and survive the operations the game performs on it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Inventory/InventoryDataLayer.h"
#include "Engine/Inventory/InventorySystem.h"

namespace {

using namespace engine;

// ExerciseSystem relies on this catalog: it needs the key "entry" with a text property "Title" and
// a real property "PinX".
constexpr const char* FuzzCatalog = R"({
  "tags": ["Fruit", "Record"],
  "currency": {"key": "svaran", "static": {"SpriteAddress": "Sprites/Coin.png"}},
  "items": [
    {"key": "apple", "tags": ["Fruit"], "stackable": true, "mutable": {"Seen": false}},
    {"key": "lantern", "mutable": {"Charges": 0, "Brightness": 1.0}},
    {"key": "entry", "tags": ["Record"],
     "mutable": {"Title": "", "Page": 0, "PinX": 0.0, "Pinned": false, "Picture": {"asset": ""}}}
  ]})";

// Unlike assert, this also stops the run in builds that define NDEBUG.
void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Serialises, reads back and serialises again: both texts must be equal.
std::string CheckRoundTrip(const InventoryDataLayer& layer) {
    std::string first = layer.ToJson();
    auto again = InventoryDataLayer::FromJson(layer.CatalogPointer(), first, "round trip");
    Check(again.Ok());
    // The second text is compared with the first, not with the input, which may be spaced or
    // ordered differently and still be accepted.
    Check(again.Value().ToJson() == first);
    return first;
}

// Loads the text as a save and plays through the changes a game would make. A refused text must
// leave the system uninitialised.
void ExerciseSystem(ItemCatalog::Pointer catalog, std::string_view json) {
    InventorySystem inventory;
    if (!inventory.InitializeFromJson(catalog, json, "fuzz")) {
        Check(!inventory.IsInitialized());
        return;
    }
    std::vector<ItemPtr> items;
    // Listed before the loop below creates anything, so the front and back used later are items
    // that were there after loading.
    inventory.ListItems(items);
    for (const ItemDefinition* definition : catalog->Definitions()) {
        (void)inventory.TotalQuantity(*definition);
        ItemPtr made = inventory.CreateItem(*definition);
        Check(made && inventory.FindItem(made->Id()) == made);
    }
    // Game code may store any bytes as text; the save must still read back.
    ItemPtr entry = inventory.CreateItem("entry", {{"Title", std::string(json)}});
    // Comparing as std::string includes the length, so a zero byte inside the text must be kept
    // too.
    Check(entry && entry->GetText("Title") == std::string(json));
    if (json.size() >= sizeof(double)) {
        double real;
        // Copying the bytes avoids a misaligned read, and lets the input form any double,
        // including NaN and infinity.
        std::memcpy(&real, json.data(), sizeof real);
        // JSON has no number for NaN or infinity, so SetProperty must refuse exactly those and
        // take every finite value.
        Check(entry->SetProperty("PinX", real).Ok() == std::isfinite(real));
    }
    if (!items.empty()) {
        if (items.front()->IsStackable()) {
            (void)inventory.SetQuantity(*items.front(), items.front()->Quantity() / 2);
        }
        // With a single item, front and back are the same, so deletion must also succeed right
        // after its quantity was changed.
        Check(inventory.DeleteItem(*items.back()));
    }
    (void)inventory.SetBalance(inventory.Balance() / 3);
    CheckRoundTrip(*inventory.DataLayer());
}

void FuzzDataLayer(std::string_view json) {
    // Parsed once and shared by later inputs; Value() is taken unchecked, so FuzzCatalog has to
    // stay valid.
    static ItemCatalog::Pointer catalog = ItemCatalog::Parse(FuzzCatalog, "fuzz catalog").Value();
    auto layer = InventoryDataLayer::FromJson(catalog, json, "fuzz");
    if (layer) {
        CheckRoundTrip(layer.Value());
    }
    // Runs even when the layer refused the text, so the system's own refusal is exercised as well.
    ExerciseSystem(catalog, json);
}

void FuzzCatalogText(std::string_view json) {
    auto catalog = ItemCatalog::Parse(json, "fuzz");
    if (!catalog) {
        return;
    }
    InventoryDataLayer layer(catalog.Value());
    for (const ItemDefinition* definition : catalog.Value()->Definitions()) {
        // Compares pointers, so two definitions under one key would fail here: the lookup can
        // return only one of them.
        Check(catalog.Value()->FindDefinition(definition->Key()) == definition);
        Check(layer.CreateItem(*definition) != nullptr);
    }
    CheckRoundTrip(layer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetHandler([](const LogEntry&) {});
        return true;
    }();
    (void)quiet;
    // The first byte is read below as a selector, so empty input has to leave here.
    if (size == 0) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // An odd first byte, such as 'A' (65), selects the catalog reader, and an even one, such as
    // 'B' (66), the data layer. The byte itself is not part of the text.
    if (data[0] & 1) {
        FuzzCatalogText(text);
    } else {
        FuzzDataLayer(text);
    }
    return 0;
}
