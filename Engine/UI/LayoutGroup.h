#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/UiLayout.h"

namespace engine {

class RectTransform;
class TypeBuilder;

// Base of the layout groups: places the active children of its object that
// do not ignore layout, inside its padding, with the leftover space shared
// out by the child alignment. The sizes it gathers (minimum, preferred,
// flexible) are what its own parent's layout reads for it.
class LayoutGroup : public Component {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    static void Reflect(TypeBuilder& type);

    // Left, right, top, bottom.
    glm::vec4 Padding() const { return _padding; }
    void SetPadding(glm::vec4 padding) { UiLayout::Change(_padding, padding); }
    Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment) { UiLayout::Change(_childAlignment, alignment); }

    // Called from the leaves up, then from the root down, per axis.
    virtual void CalculateInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    float MinSize(int axis) const { return _min[axis]; }
    float PreferredSize(int axis) const { return _preferred[axis]; }
    float FlexibleSize(int axis) const { return _flexible[axis]; }

    void OnEnable() override { UiLayout::MarkDirty(); }
    void OnDisable() override { UiLayout::MarkDirty(); }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    float PaddingAlong(int axis) const { return axis == 0 ? _padding.x + _padding.y : _padding.z + _padding.w; }
    float PaddingStart(int axis) const { return axis == 0 ? _padding.x : _padding.z; }
    float AlignmentOnAxis(int axis) const;
    // Where content of `required` size (padding not included) starts from the left or top edge.
    float StartOffset(int axis, float required) const;
    float OwnSize(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    void SetSizes(int axis, float min, float preferred, float flexible);

    glm::vec4 _padding{0, 0, 0, 0};
    Alignment _childAlignment = Alignment::UpperLeft;
    float _min[2] = {0, 0};
    float _preferred[2] = {0, 0};
    float _flexible[2] = {0, 0};
};

}  // namespace engine
