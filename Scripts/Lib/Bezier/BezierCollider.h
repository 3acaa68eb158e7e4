#pragma once

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// Copies a spline's samples into the two-dimensional edge collider on the
// object (x and y of the local points). Made when content is prepared.
class BezierCollider : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    int pointDensity = 12;

    void UpdatePoints();
};
