/*
 * Builds a local-space sphere from its radius and the inherited centre; a radius change is stored
 * before ShapeChanged is called, so Shape already returns the new size.
 */
#include "Engine/Physics/SphereCollider.h"

#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder& type) {
    Collider::Reflect(type);
    type.Field("radius", &SphereCollider::_radius);
}

ColliderShape SphereCollider::Shape() const { return ColliderShape::Sphere(_center, _radius); }

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

}  // namespace engine
