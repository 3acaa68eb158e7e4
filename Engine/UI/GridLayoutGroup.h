#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filling rows from the upper left (or
// columns, when the start axis is vertical). The number of columns is what
// fits the width, or fixed, or follows from a fixed number of rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static void Reflect(TypeBuilder& type);

    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { UiLayout::Change(_cellSize, size); }
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { UiLayout::Change(_spacing, spacing); }
    void SetStartAxis(Axis axis) { UiLayout::Change(_startAxis, axis); }
    void SetConstraint(Constraint constraint, int count) {
        UiLayout::Change(_constraint, constraint);
        UiLayout::Change(_constraintCount, count);
    }

    void CalculateInput(int axis) override;
    void SetLayout(int axis) override;
    // Columns and rows for `count` children at the current width.
    glm::ivec2 GridSize(int count) const;

private:
    glm::vec2 _cellSize{100, 100};
    glm::vec2 _spacing{0, 0};
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
