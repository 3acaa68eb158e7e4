/*
 * Checks that triangle data can be indexed, and builds shape descriptions with one factory per
 * kind. Each factory fills only the fields its kind uses and leaves the rest at their defaults, so
 * readers must go by kind.
 */
#include "Engine/Physics/ColliderShape.h"

#include <utility>

namespace engine {

bool TriangleMeshData::Valid() const {
    if (indices.empty() || indices.size() % 3 != 0) {
        return false;
    }
    // With 4 vertices the largest legal index is 3; a 4 would read past the end of the array.
    for (auto index : indices) {
        if (index >= vertices.size()) {
            return false;
        }
    }
    return true;
}

ColliderShape ColliderShape::Sphere(glm::vec3 center, float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

ColliderShape ColliderShape::Box(glm::vec3 center, glm::vec3 size) {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

ColliderShape ColliderShape::Capsule(glm::vec3 center, float radius, float height, int direction) {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

ColliderShape ColliderShape::HeightField(std::shared_ptr<const HeightFieldData> data) {
    ColliderShape shape;
    shape.kind = ShapeKind::HeightField;
    // The shape shares ownership of the heights, so copying a shape does not copy the samples.
    shape.heightField = std::move(data);
    return shape;
}

ColliderShape ColliderShape::Mesh(std::shared_ptr<const TriangleMeshData> data) {
    ColliderShape shape;
    shape.kind = ShapeKind::Mesh;
    shape.mesh = std::move(data);
    return shape;
}

}  // namespace engine
