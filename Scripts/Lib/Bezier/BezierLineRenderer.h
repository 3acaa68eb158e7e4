#pragma once

#include "Engine/Core/Component.h"

// The growing spline line of speech. Until the spline components are built,
// animating and hiding it do nothing.
class BezierLineRenderer : public engine::Component {
public:
    void Animate() {}
    void Hide() {}
};
