/*
 * Places children in equal cells, in rows or columns. GridSize decides the column and row counts,
 * CalculateInput turns them into the sizes reported to the layout, and SetLayout positions the
 * children one axis at a time. A flexible grid takes its column count from its own width, so the
 * width must be settled before the height is calculated.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::GridLayoutGroup, GridLayoutGroup);

void GridLayoutGroup::Reflect(TypeBuilder& type) {
    LayoutGroup::Reflect(type);
    type.Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount);
}

glm::ivec2 GridLayoutGroup::GridSize(int count) const {
    if (count <= 0) return {0, 0};
    int fixed = std::max(1, _constraintCount);
    int columns;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = fixed;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 fixed rows need (7 + 2) / 3 = 3 columns.
        columns = (count + fixed - 1) / fixed;
    } else {
        // The last column has no spacing after it, so one spacing is added before dividing. A
        // width of 320 with cells of 100 and spacing of 10 gives 330 / 110 = 3 columns; the small
        // extra keeps an exact fit from rounding down to 2.
        float width = OwnSize(0) - PaddingAlong(0) + _spacing.x + 0.001f;
        columns = std::max(1, static_cast<int>(std::floor(width / (_cellSize.x + _spacing.x))));
    }
    // Never more columns than children, so the block is aligned by the cells in use.
    columns = std::min(columns, count);
    return {columns, (count + columns - 1) / columns};
}

void GridLayoutGroup::CalculateInput(int axis) {
    int count = static_cast<int>(LayoutChildren().size());
    float min, preferred;
    if (axis == 0) {
        int minColumns = _constraint == Constraint::FixedColumnCount ? std::max(1, _constraintCount) : 1;
        int preferredColumns = std::max(1, GridSize(count).x);
        // Prefers a roughly square grid: 10 children ask for 4 columns, though the minimum stays
        // at one.
        if (_constraint == Constraint::Flexible) preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
        if (_constraint != Constraint::Flexible) minColumns = preferredColumns = std::max(1, GridSize(count).x);
        min = PaddingAlong(0) + (_cellSize.x + _spacing.x) * minColumns - _spacing.x;
        preferred = PaddingAlong(0) + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x;
    } else {
        int rows = std::max(1, GridSize(count).y);
        min = preferred = PaddingAlong(1) + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    }
    SetSizes(axis, min, preferred, 0);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    glm::ivec2 grid = GridSize(count);
    if (_startAxis == Axis::Vertical && count > 0) {
        // Columns fill first: as many rows as the fixed count or the height allows.
        int rows = _constraint == Constraint::FixedRowCount ? std::max(1, _constraintCount)
                   : _constraint == Constraint::FixedColumnCount
                       ? (count + std::max(1, _constraintCount) - 1) / std::max(1, _constraintCount)
                       : std::max(1, static_cast<int>(std::floor((OwnSize(1) - PaddingAlong(1) + _spacing.y + 0.001f) /
                                                                 (_cellSize.y + _spacing.y))));
        rows = std::min(rows, count);
        grid = {(count + rows - 1) / rows, rows};
    }
    float required = axis == 0 ? grid.x * (_cellSize.x + _spacing.x) - _spacing.x
                               : grid.y * (_cellSize.y + _spacing.y) - _spacing.y;
    // Clamped because the size is negative for an empty grid with spacing.
    float start = StartOffset(axis, std::max(0.0f, required));
    for (int i = 0; i < count; ++i) {
        int column, row;
        if (_startAxis == Axis::Horizontal) {
            column = i % std::max(1, grid.x);
            row = i / std::max(1, grid.x);
        } else {
            // With 7 children in 3 rows, child 4 lands in row 1, column 1.
            row = i % std::max(1, grid.y);
            column = i / std::max(1, grid.y);
        }
        float cell = axis == 0 ? column * (_cellSize.x + _spacing.x) : row * (_cellSize.y + _spacing.y);
        // Sets this axis only; the other needs its own call.
        SetChildAlongAxis(*children[i], axis, start + cell, _cellSize[axis]);
    }
}

}  // namespace engine
