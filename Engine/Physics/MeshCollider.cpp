/*
 * Turns a mesh's vertices and signed indices into shared triangle data for the collider's shape.
 * The mesh arrives either through SetMesh, which replaces fields and data together, or through the
 * reflected fields, which Data converts on first use; _built marks that either has happened.
 */
#include "Engine/Physics/MeshCollider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(MeshCollider);

void MeshCollider::Reflect(TypeBuilder& type) {
    Collider::Reflect(type);
    type.Field("vertices", &MeshCollider::_vertices)
        .Field("indices", &MeshCollider::_indices)
        .Field("walkable", &MeshCollider::_walkable);
}

std::shared_ptr<TriangleMeshData> MeshCollider::Make(const std::vector<glm::vec3>& vertices,
                                                     const std::vector<int>& indices) {
    auto data = std::make_shared<TriangleMeshData>();
    data->vertices = vertices;
    for (int index : indices) {
        // Cast to unsigned, -1 would become 4294967295, so negative indices are refused before the
        // cast.
        if (index < 0) {
            return nullptr;
        }
        data->indices.push_back(static_cast<std::uint32_t>(index));
    }
    return data->Valid() ? data : nullptr;
}

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    auto data = Make(vertices, indices);
    if (!data) {
        Log::Warning("MeshCollider on '" + GetGameObject().Name() + "': the mesh's indices do not make triangles of its vertices");
        return false;
    }
    // The arguments are moved only now that the new mesh has passed, so a refusal leaves the old
    // one whole.
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _data = std::move(data);
    _built = true;
    ShapeChanged();
    return true;
}

std::shared_ptr<const TriangleMeshData> MeshCollider::Data() const {
    if (!_built) {
        // Set before building, so that a malformed mesh is warned about once and not on each call.
        _built = true;
        _data = Make(_vertices, _indices);
        if (!_data) {
            Log::Warning("MeshCollider on '" + GetGameObject().Name() +
                         "': the content's indices do not make triangles of its vertices; it is left out");
        }
    }
    return _data;
}

ColliderShape MeshCollider::Shape() const { return ColliderShape::Mesh(Data()); }

}  // namespace engine
