#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule, HeightField, Mesh };

// Terrain heights sampled on a regular grid in the collider's local x/z plane.
// Sample (x, z) sits at (x * cellSize.x, heights[z * columns + x], z * cellSize.y).
struct HeightFieldData {
    int columns = 0;
    int rows = 0;
    float cellSizeX = 1;
    float cellSizeZ = 1;
    std::vector<float> heights;

    bool Valid() const {
        return columns >= 2 && rows >= 2 && cellSizeX > 0 && cellSizeZ > 0 &&
               heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows);
    }
    float At(int x, int z) const { return heights[static_cast<size_t>(z) * columns + x]; }
};

// Triangle soup in the collider's local space; every three indices make a triangle.
struct TriangleMeshData {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    bool Valid() const;
};

// A collider's shape in its object's local space. Capsule `direction` is the
// local axis (0 = x, 1 = y, 2 = z) that its `height` runs along.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    glm::vec3 size{1.0f};
    float height = 2.0f;
    int direction = 1;
    std::shared_ptr<const HeightFieldData> heightField;
    std::shared_ptr<const TriangleMeshData> mesh;

    static ColliderShape Sphere(glm::vec3 center, float radius);
    static ColliderShape Box(glm::vec3 center, glm::vec3 size);
    static ColliderShape Capsule(glm::vec3 center, float radius, float height, int direction = 1);
    static ColliderShape HeightField(std::shared_ptr<const HeightFieldData> data);
    static ColliderShape Mesh(std::shared_ptr<const TriangleMeshData> data);
};

// Where a collider's object stands in the world.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

}  // namespace engine
