/*
 * Tests a grid cell against a piece's two lists by exact text, so "2,3" does not match "2, 3". The
 * lists are independent: a cell may be in neither, and an empty list matches nothing.
 */
#include "Scripts/Painting/PaintingItem.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(PaintingItem);

void PaintingItem::Reflect(engine::TypeBuilder& type) {
    type.Field("CorrectPlacements", &PaintingItem::CorrectPlacements)
        .Field("InvalidPlacements", &PaintingItem::InvalidPlacements);
}

bool PaintingItem::IsCorrect(const std::string& cell) const {
    return std::find(CorrectPlacements.begin(), CorrectPlacements.end(), cell) != CorrectPlacements.end();
}

bool PaintingItem::IsInvalid(const std::string& cell) const {
    return std::find(InvalidPlacements.begin(), InvalidPlacements.end(), cell) != InvalidPlacements.end();
}
