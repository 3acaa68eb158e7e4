#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Physics/ColliderShape.h"

namespace engine {

// A rectangle on the ground plane: x along world x, y along world z.
struct NavGroundRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    bool Overlaps(const NavGroundRect& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    NavGroundRect Grown(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
    NavGroundRect United(const NavGroundRect& other) const;
};

// The walkable geometry a navigation mesh is built from: a triangle soup in
// world space, gathered from the loaded scenes.
class NavMeshSource {
public:
    void AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                      const glm::mat4& toWorld = glm::mat4(1.0f));
    // With `clip`, only the triangles whose footprint meets it are added,
    // so that the ground around one tile costs that ground, not the world.
    void AddMesh(const TriangleMeshData& mesh, const Pose& pose, const NavGroundRect* clip = nullptr);
    // Terrain follows its position and scale, like its collider.
    void AddHeightField(const HeightFieldData& field, const Pose& pose, const NavGroundRect* clip = nullptr);
    void AddQuad(glm::vec3 center, float sizeX, float sizeZ);

    const std::vector<float>& Vertices() const { return _vertices; }  // x, y, z per vertex
    const std::vector<int>& Indices() const { return _indices; }
    int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    bool Empty() const { return _indices.empty(); }
    // The footprint of the vertices from `firstVertex` on; turned inside out
    // (min above max: no tile touches it) when there are none.
    NavGroundRect Footprint(int firstVertex = 0) const;
    void Clear();

private:
    int Push(glm::vec3 v);
    // Room for that much more, so a large terrain is not copied as it grows.
    void Reserve(size_t vertices, size_t triangles);

    std::vector<float> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
