#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

// A sphere around `center` (local space), scaled by the object's largest scale.
class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder& type);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
