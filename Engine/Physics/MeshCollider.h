#pragma once

#include <memory>
#include <vector>

#include "Engine/Physics/Collider.h"

namespace engine {

// A triangle mesh collider built at run time from a mesh's vertices and
// indices (three per triangle, local space). Hit from either side.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    static void Reflect(TypeBuilder& type);

    // Returns false, keeping the previous mesh, when the data is malformed.
    bool SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    // Null when the content's data is malformed or empty.
    std::shared_ptr<const TriangleMeshData> Data() const;
    bool Walkable() const override { return _walkable; }
    ColliderShape Shape() const override;

private:
    static std::shared_ptr<TriangleMeshData> Make(const std::vector<glm::vec3>& vertices,
                                                  const std::vector<int>& indices);

    std::vector<glm::vec3> _vertices;
    std::vector<int> _indices;
    bool _walkable = false;
    mutable std::shared_ptr<const TriangleMeshData> _data;
    mutable bool _built = false;
};

}  // namespace engine
