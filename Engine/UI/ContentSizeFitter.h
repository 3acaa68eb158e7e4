#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/UiLayout.h"

namespace engine {

class TypeBuilder;

// Sizes its own rectangle to its content (its layout group, or its text or
// image): to the minimum or the preferred size, per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Reflect(TypeBuilder& type);

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) { UiLayout::Change(_horizontalFit, mode); }
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode) { UiLayout::Change(_verticalFit, mode); }

    void SetLayout(int axis);

    void OnEnable() override { UiLayout::MarkDirty(); }
    void OnDisable() override { UiLayout::MarkDirty(); }

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
