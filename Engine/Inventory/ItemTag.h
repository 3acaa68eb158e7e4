#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace engine {

// A catalog tag. Definitions point at their tags, so a tag is compared by
// identity once it has been found by key.
class ItemTag {
public:
    ItemTag(std::string key, size_t index) : _key(std::move(key)), _index(index) {}
    ItemTag(const ItemTag&) = delete;
    ItemTag& operator=(const ItemTag&) = delete;

    const std::string& Key() const { return _key; }
    // Position in the catalog's tag list.
    size_t Index() const { return _index; }

private:
    std::string _key;
    size_t _index;
};

}  // namespace engine
