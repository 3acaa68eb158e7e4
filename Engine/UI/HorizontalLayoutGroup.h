#pragma once

#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a row, first child on the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateInput(int axis) override { CalculateAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

}  // namespace engine
