#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace engine {

// Children in a row (or a column) with spacing between them. Along the row,
// sizes run from the children's minimum towards their preferred size as
// room allows, and what is left goes to flexible children; across it, each
// child fills the group (when it may expand) or keeps its preferred size.
// A size the group does not control is the child's own.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Reflect(TypeBuilder& type);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { UiLayout::Change(_spacing, spacing); }
    void SetChildControl(bool width, bool height) {
        UiLayout::Change(_childControlWidth, width);
        UiLayout::Change(_childControlHeight, height);
    }
    void SetChildForceExpand(bool width, bool height) {
        UiLayout::Change(_childForceExpandWidth, width);
        UiLayout::Change(_childForceExpandHeight, height);
    }

protected:
    void CalculateAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
};

}  // namespace engine
