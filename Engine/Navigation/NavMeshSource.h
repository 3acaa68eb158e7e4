#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Physics/ColliderShape.h"

namespace engine {

// The walkable geometry a navigation mesh is built from: a triangle soup in
// world space, gathered from the loaded scenes.
class NavMeshSource {
public:
    void AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                      const glm::mat4& toWorld = glm::mat4(1.0f));
    void AddMesh(const TriangleMeshData& mesh, const Pose& pose);
    // Terrain follows its position and scale, like its collider.
    void AddHeightField(const HeightFieldData& field, const Pose& pose);
    void AddQuad(glm::vec3 center, float sizeX, float sizeZ);

    const std::vector<float>& Vertices() const { return _vertices; }  // x, y, z per vertex
    const std::vector<int>& Indices() const { return _indices; }
    int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    bool Empty() const { return _indices.empty(); }
    void Clear();

private:
    int Push(glm::vec3 v);
    // Room for that much more, so a large terrain is not copied as it grows.
    void Reserve(size_t vertices, size_t triangles);

    std::vector<float> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
