/*
 * Answers whether an item kind carries a tag, either by the tag object's address or by its key
 * text.
 */
#include "Engine/Inventory/ItemDefinition.h"

#include <algorithm>

namespace engine {

bool ItemDefinition::HasTag(const ItemTag& tag) const {
    return std::find(Tags().begin(), Tags().end(), &tag) != Tags().end();
}

bool ItemDefinition::HasTag(std::string_view tagKey) const {
    return std::any_of(Tags().begin(), Tags().end(), [&](const ItemTag* tag) { return tag->Key() == tagKey; });
}

}  // namespace engine
