#pragma once

#include <optional>

#include <glm/vec3.hpp>

// Primitive tests that the physics world builds its queries from. A sphere
// moving along a ray is treated as a ray against the shape grown by the
// sphere's radius, so one set of functions serves ray and sphere casts.
namespace engine::geom {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const;
    Aabb Expanded(float amount) const;
    void Include(glm::vec3 point);
    static Aabb Empty();
};

struct Triangle {
    glm::vec3 a, b, c;
};

// An oriented box: unit axes and half extents along them.
struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0.5f};
};

// Time of first contact along a unit direction, and the surface normal there.
struct CastHit {
    float t = 0;
    glm::vec3 normal{0.0f};
};

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);
glm::vec3 ClosestOnTriangle(glm::vec3 p, const Triangle& tri);
// `p` itself when it lies inside the box.
glm::vec3 ClosestOnBox(glm::vec3 p, const Box& box);

// Each cast reports only a contact that starts at or after the origin, within
// maxT; a sphere that already overlaps the shape is the caller's case.
std::optional<CastHit> CastSphere(glm::vec3 origin, glm::vec3 dir, float radius, glm::vec3 center, float sphereRadius,
                                  float maxT);
std::optional<CastHit> CastCapsule(glm::vec3 origin, glm::vec3 dir, float radius, glm::vec3 a, glm::vec3 b,
                                   float capsuleRadius, float maxT);
std::optional<CastHit> CastBox(glm::vec3 origin, glm::vec3 dir, float radius, const Box& box, float maxT);
// Two-sided: the normal faces the side the cast comes from.
std::optional<CastHit> CastTriangle(glm::vec3 origin, glm::vec3 dir, float radius, const Triangle& tri, float maxT);

}  // namespace engine::geom
