#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Physics/ColliderShape.h"
#include "Engine/Physics/Geometry.h"

namespace engine {

// A collider's shape placed in the world, cached once per pose change so that
// queries do no transforming.
class WorldShape {
public:
    struct Cast {
        float distance = 0;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
    };

    static WorldShape Build(const ColliderShape& shape, const Pose& pose);

    ShapeKind Kind() const { return _kind; }
    const geom::Aabb& Bounds() const { return _bounds; }
    bool IsConvex() const { return _kind == ShapeKind::Sphere || _kind == ShapeKind::Box || _kind == ShapeKind::Capsule; }
    // False for shapes whose data was missing or malformed; they take no part in queries.
    bool Valid() const { return _valid; }

    // The nearest surface point within maxDistance of p (p itself inside a
    // convex shape), or nothing when the shape is farther away.
    std::optional<glm::vec3> ClosestPoint(glm::vec3 p, float maxDistance) const;
    bool Contains(glm::vec3 p) const;
    // First contact of a sphere of `radius` (0 for a ray) moving from origin
    // along the unit dir; contacts at the start are not reported here.
    std::optional<Cast> CastAlong(glm::vec3 origin, glm::vec3 dir, float radius, float maxDistance) const;
    bool Overlaps(const WorldShape& other) const;

private:
    void ForEachTriangle(const geom::Aabb& region, const std::function<bool(const geom::Triangle&)>& visit) const;
    glm::vec3 CoreClosest(glm::vec3 p) const;
    glm::vec3 CoreCenter() const;
    float CoreRadius() const;
    bool ConvexOverlapsTriangle(const geom::Triangle& tri) const;
    std::optional<geom::CastHit> CastConvex(glm::vec3 origin, glm::vec3 dir, float radius, float maxT) const;

    ShapeKind _kind = ShapeKind::Sphere;
    bool _valid = false;
    geom::Aabb _bounds;
    // Sphere: _a and _radius. Capsule: segment _a-_b and _radius. Box: _box.
    glm::vec3 _a{0.0f}, _b{0.0f};
    float _radius = 0;
    geom::Box _box;
    // Height field: the grid's world origin and world cell step.
    std::shared_ptr<const HeightFieldData> _heightField;
    glm::vec3 _origin{0.0f};
    glm::vec3 _step{1.0f};
    // Mesh: triangles in world space.
    std::vector<geom::Triangle> _triangles;
};

}  // namespace engine
