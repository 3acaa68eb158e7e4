#pragma once

#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a column, first child at the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateInput(int axis) override { CalculateAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

}  // namespace engine
