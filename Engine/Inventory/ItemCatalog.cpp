/*
 * Turns catalog JSON into an immutable ItemCatalog and answers lookups on it. LoadFile reads the
 * text and hands it to Parse, where a nested Reader fills a fresh catalog in a fixed order: tags,
 * currency, items. The first problem throws, and Parse turns it into a logged failure, so a caller
 * gets a complete catalog or an error message. Owned objects sit behind unique_ptr, while parallel
 * lists and key maps hold raw pointers to them; these stay valid as the vectors grow because the
 * objects themselves do not move.
 */
#include "Engine/Inventory/ItemCatalog.h"
#include "Engine/Assets/JsonText.h"

#include <algorithm>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Inventory/PropertyJson.h"

namespace engine {

namespace {

using Json = PropertyJson::Json;

// Thrown only inside the reader, caught by Parse: it carries the message of
// the first problem found.
struct CatalogError {
    std::string message;
};

// Does not return, so the readers can dereference what they have just checked without an else
// branch.
[[noreturn]] void Fail(std::string message) { throw CatalogError{std::move(message)}; }

// Refusing unknown members makes a misspelling such as "stackabel" an error instead of a silently
// missing setting. Absent members are not checked here; each reader decides whether its member is
// optional.
void RequireMembers(const Json& object, const std::set<std::string, std::less<>>& allowed, const std::string& where) {
    if (!object.is_object()) {
        Fail(where + " must be an object, not " + std::string(object.type_name()));
    }
    for (const auto& [name, value] : object.items()) {
        if (!allowed.contains(name)) {
            Fail(where + ": unknown member '" + name + "'");
        }
    }
}

std::string ReadKey(const Json& object, const std::string& where) {
    auto found = object.find("key");
    // The order matters: the end check guards the dereference, and the text check keeps get from
    // throwing a type error, which Parse would report as malformed JSON.
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) {
        Fail(where + ": \"key\" must be non-empty text");
    }
    return found->get<std::string>();
}

// An absent member gives an empty map, but one that is present must be an object: "static": null
// is refused by ReadMap.
PropertyMap ReadProperties(const Json& object, const char* member, const std::string& where) {
    auto found = object.find(member);
    if (found == object.end()) {
        return {};
    }
    auto map = PropertyJson::ReadMap(*found);
    if (!map) {
        Fail(where + " \"" + member + "\": " + map.Error());
    }
    return std::move(map).Value();
}

}  // namespace

// Nested so that it can fill the catalog's private containers before Parse hands the catalog out
// as const.
class ItemCatalog::Reader {
public:
    explicit Reader(ItemCatalog& catalog) : _catalog(catalog) {}

    void Read(const Json& root) {
        RequireMembers(root, {"tags", "currency", "items"}, "the catalog");
        // Items come last because they depend on both others: ReadItemTags resolves keys through
        // the tags already added, and AddDefinition dereferences the currency to compare keys.
        ReadTags(root);
        ReadCurrency(root);
        ReadItems(root);
    }

private:
    void ReadTags(const Json& root) {
        auto tags = root.find("tags");
        if (tags == root.end()) {
            return;
        }
        if (!tags->is_array()) {
            Fail("\"tags\" must be an array of text");
        }
        for (const auto& entry : *tags) {
            if (!entry.is_string() || entry.get<std::string>().empty()) {
                Fail("\"tags\" must hold non-empty text only");
            }
            AddTag(entry.get<std::string>());
        }
    }

    // A tag goes into three containers that must agree: the owner, the ordered list and the key
    // map.
    void AddTag(const std::string& key) {
        if (_catalog._tagsByKey.contains(key)) {
            Fail("tag '" + key + "' is declared twice");
        }
        // The size is read before the element is added, so the first tag gets index 0 and the
        // index equals the position in the list.
        auto& tag = _catalog._tags.emplace_back(std::make_unique<ItemTag>(key, _catalog._tags.size()));
        _catalog._tagList.push_back(tag.get());
        _catalog._tagsByKey.emplace(key, tag.get());
    }

    // Unlike tags and items, the currency is mandatory, since Currency() dereferences it without a
    // check.
    void ReadCurrency(const Json& root) {
        auto currency = root.find("currency");
        if (currency == root.end()) {
            Fail("the catalog has no \"currency\"");
        }
        RequireMembers(*currency, {"key", "static"}, "\"currency\"");
        std::string key = ReadKey(*currency, "\"currency\"");
        PropertyMap properties = ReadProperties(*currency, "static", "currency '" + key + "'");
        _catalog._currency = std::make_unique<CurrencyDefinition>(key, std::move(properties));
    }

    void ReadItems(const Json& root) {
        auto items = root.find("items");
        if (items == root.end()) {
            return;
        }
        if (!items->is_array()) {
            Fail("\"items\" must be an array");
        }
        // Counts by index so that an error can name the entry, as in "items[3]".
        for (size_t i = 0; i < items->size(); ++i) {
            AddDefinition(ReadDefinition((*items)[i], "items[" + std::to_string(i) + "]"));
        }
    }

    // Takes `where` by value because it is extended once the key is known: later messages read
    // "items[3] ('sword')" instead of just "items[3]".
    ItemDefinition::Contents ReadDefinition(const Json& item, std::string where) {
        RequireMembers(item, {"key", "tags", "stackable", "static", "mutable"}, where);
        ItemDefinition::Contents contents;
        contents.key = ReadKey(item, where);
        where += " ('" + contents.key + "')";
        contents.tags = ReadItemTags(item, where);
        auto stackable = item.find("stackable");
        // Without the member the default of false stays. Numbers such as 1 are refused, not
        // converted.
        if (stackable != item.end()) {
            if (!stackable->is_boolean()) {
                Fail(where + ": \"stackable\" must be true or false");
            }
            contents.stackable = stackable->get<bool>();
        }
        contents.staticProperties = ReadProperties(item, "static", where);
        contents.mutableDefaults = ReadProperties(item, "mutable", where);
        return contents;
    }

    // Resolves tag keys to the catalog's own tag objects, which is what lets HasTag compare
    // addresses.
    std::vector<const ItemTag*> ReadItemTags(const Json& item, const std::string& where) {
        std::vector<const ItemTag*> result;
        auto tags = item.find("tags");
        if (tags == item.end()) {
            return result;
        }
        if (!tags->is_array()) {
            Fail(where + ": \"tags\" must be an array of tag keys");
        }
        for (const auto& entry : *tags) {
            // An entry that is not text takes the same path as an undeclared key; dump() then
            // prints it as written, for example 7.
            const ItemTag* tag = entry.is_string() ? _catalog.FindTag(entry.get<std::string>()) : nullptr;
            if (!tag) {
                Fail(where + ": tag " + entry.dump() + " is not declared in \"tags\"");
            }
            // Repeats collapse here, so ["a", "b", "a"] gives a and b. A repeat in the catalog's
            // own "tags" list is refused by AddTag instead.
            if (std::find(result.begin(), result.end(), tag) == result.end()) {
                result.push_back(tag);
            }
        }
        return result;
    }

    // Definitions and the currency share one key space, so an item may not reuse the currency's
    // key. Tag keys are separate.
    void AddDefinition(ItemDefinition::Contents contents) {
        if (_catalog._definitionsByKey.contains(contents.key) || contents.key == _catalog._currency->Key()) {
            Fail("key '" + contents.key + "' is defined twice");
        }
        // Copied first because the contents, key included, are moved into the definition on the
        // next statement.
        std::string key = contents.key;
        // As with tags, the index is the size before insertion; Owns relies on it matching the
        // position in _definitionList.
        auto& definition = _catalog._definitions.emplace_back(
            std::make_unique<ItemDefinition>(std::move(contents), _catalog._definitions.size()));
        _catalog._definitionList.push_back(definition.get());
        _catalog._definitionsByKey.emplace(std::move(key), definition.get());
    }

    ItemCatalog& _catalog;
};

InventoryResult<ItemCatalog::Pointer> ItemCatalog::Parse(std::string_view json, std::string_view sourceName) {
    std::string failure;
    // Uses new because the constructor is private and make_shared could not reach it. After a
    // failure the half-filled catalog is destroyed with this pointer.
    std::shared_ptr<ItemCatalog> catalog(new ItemCatalog());
    try {
        Json root;
        if (!ParseJson(json, std::string(sourceName), root, failure)) throw CatalogError{"malformed JSON: " + failure};
        Reader(*catalog).Read(root);
    } catch (const Json::exception& error) {
        failure = std::string("malformed JSON: ") + error.what();
    } catch (const CatalogError& error) {
        failure = error.message;
    }
    // An empty `failure` means success, so a message given to Fail must have text.
    if (!failure.empty()) {
        std::string message = "Item catalog '" + std::string(sourceName) + "' refused: " + failure;
        Log::Error(message);
        return InventoryResult<Pointer>::Failure(std::move(message));
    }
    return Pointer(std::move(catalog));
}

// The path also serves as the source name. A read error is logged here and a content error in
// Parse, so a failure is logged once.
InventoryResult<ItemCatalog::Pointer> ItemCatalog::LoadFile(const std::string& path) {
    std::string text;
    std::string error;
    if (!FileSystem::ReadAll(path, text, error)) {
        std::string message = "Item catalog '" + path + "' cannot be read: " + error;
        Log::Error(message);
        return InventoryResult<Pointer>::Failure(std::move(message));
    }
    return Parse(text, path);
}

const ItemDefinition* ItemCatalog::FindDefinition(std::string_view key) const {
    // The map's transparent comparator allows the search by string_view without building a
    // std::string.
    auto found = _definitionsByKey.find(key);
    return found == _definitionsByKey.end() ? nullptr : found->second;
}

const ItemTag* ItemCatalog::FindTag(std::string_view key) const {
    auto found = _tagsByKey.find(key);
    return found == _tagsByKey.end() ? nullptr : found->second;
}

const CurrencyDefinition* ItemCatalog::FindCurrency(std::string_view key) const {
    return _currency && _currency->Key() == key ? _currency.get() : nullptr;
}

// Tags match by address, so a tag from another catalog finds nothing even if its key is the same.
size_t ItemCatalog::ListDefinitions(const ItemTag& tag, std::vector<const ItemDefinition*>& out) const {
    out.clear();
    for (const ItemDefinition* definition : _definitionList) {
        if (definition->HasTag(tag)) {
            out.push_back(definition);
        }
    }
    return out.size();
}

size_t ItemCatalog::ListDefinitions(std::string_view tagKey, std::vector<const ItemDefinition*>& out) const {
    const ItemTag* tag = FindTag(tagKey);
    if (!tag) {
        // An unknown tag must still empty `out`, or the caller would see results of an earlier
        // query.
        out.clear();
        return 0;
    }
    return ListDefinitions(*tag, out);
}

// The index gives a direct lookup instead of a search. The bound is tested first because a
// definition from a larger catalog may have an index past the end; for one with an index in range,
// the address comparison decides.
bool ItemCatalog::Owns(const ItemDefinition& definition) const {
    return definition.Index() < _definitionList.size() && _definitionList[definition.Index()] == &definition;
}

}  // namespace engine
