#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Inventory/ItemTag.h"
#include "Engine/Inventory/PropertyMap.h"

namespace engine {

// One kind of item in the catalog. Its static properties are fixed content;
// its mutable properties are the declarations (with defaults) that every item
// of the kind starts from.
class ItemDefinition {
public:
    struct Contents {
        std::string key;
        std::vector<const ItemTag*> tags;
        bool stackable = false;
        PropertyMap staticProperties;
        PropertyMap mutableDefaults;
    };

    ItemDefinition(Contents contents, size_t index) : _contents(std::move(contents)), _index(index) {}
    ItemDefinition(const ItemDefinition&) = delete;
    ItemDefinition& operator=(const ItemDefinition&) = delete;

    const std::string& Key() const { return _contents.key; }
    // Position in catalog order.
    size_t Index() const { return _index; }
    bool IsStackable() const { return _contents.stackable; }

    const std::vector<const ItemTag*>& Tags() const { return _contents.tags; }
    bool HasTag(const ItemTag& tag) const;
    bool HasTag(std::string_view tagKey) const;

    const PropertyMap& StaticProperties() const { return _contents.staticProperties; }
    const PropertyValue* FindStaticProperty(std::string_view name) const { return StaticProperties().Find(name); }

    const PropertyMap& MutableDefaults() const { return _contents.mutableDefaults; }
    bool DeclaresProperty(std::string_view name) const { return MutableDefaults().Contains(name); }

private:
    Contents _contents;
    size_t _index;
};

}  // namespace engine
