#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

// A capsule whose `height` (end to end) runs along local axis `direction` (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder& type);
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    int Direction() const { return _direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
