#include "Engine/Navigation/NavMeshSource.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace engine {

int NavMeshSource::Push(glm::vec3 v) {
    int index = VertexCount();
    _vertices.push_back(v.x);
    _vertices.push_back(v.y);
    _vertices.push_back(v.z);
    return index;
}

void NavMeshSource::Reserve(size_t vertices, size_t triangles) {
    // Doubling still, so that many small meshes do not each reallocate.
    auto grow = [](auto& list, size_t more) {
        if (list.capacity() < list.size() + more) list.reserve(std::max(list.size() + more, list.capacity() * 2));
    };
    grow(_vertices, vertices * 3);
    grow(_indices, triangles * 3);
}

void NavMeshSource::AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                                 const glm::mat4& toWorld) {
    if (indices.size() % 3 != 0) {
        Log::Warning("Walkable mesh has an index count that is not a multiple of 3; it is left out");
        return;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Log::Warning("Walkable mesh has an index outside its vertices; it is left out");
            return;
        }
    }
    int base = VertexCount();
    for (auto v : vertices) {
        Push(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    }
    for (int index : indices) {
        _indices.push_back(base + index);
    }
}

void NavMeshSource::AddMesh(const TriangleMeshData& mesh, const Pose& pose) {
    if (!mesh.Valid()) {
        Log::Warning("Walkable mesh data is malformed; it is left out");
        return;
    }
    int base = VertexCount();
    Reserve(mesh.vertices.size(), mesh.indices.size() / 3);
    for (auto v : mesh.vertices) {
        Push(pose.position + pose.rotation * (pose.scale * v));
    }
    for (auto index : mesh.indices) {
        _indices.push_back(base + static_cast<int>(index));
    }
}

void NavMeshSource::AddHeightField(const HeightFieldData& field, const Pose& pose) {
    if (!field.Valid()) {
        Log::Warning("Walkable terrain data is malformed; it is left out");
        return;
    }
    int base = VertexCount();
    Reserve(static_cast<size_t>(field.rows) * field.columns, static_cast<size_t>(field.rows - 1) * (field.columns - 1) * 2);
    for (int z = 0; z < field.rows; ++z) {
        for (int x = 0; x < field.columns; ++x) {
            glm::vec3 local(x * field.cellSizeX, field.At(x, z), z * field.cellSizeZ);
            Push(pose.position + pose.scale * local);
        }
    }
    for (int z = 0; z + 1 < field.rows; ++z) {
        for (int x = 0; x + 1 < field.columns; ++x) {
            int i00 = base + z * field.columns + x, i10 = i00 + 1;
            int i01 = i00 + field.columns, i11 = i01 + 1;
            // Wound so that the face points up in a y-up, z-forward world.
            for (int index : {i00, i01, i11, i00, i11, i10}) _indices.push_back(index);
        }
    }
}

void NavMeshSource::AddQuad(glm::vec3 center, float sizeX, float sizeZ) {
    float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
    int a = Push(center + glm::vec3(-hx, 0, -hz));
    int b = Push(center + glm::vec3(hx, 0, -hz));
    int c = Push(center + glm::vec3(hx, 0, hz));
    int d = Push(center + glm::vec3(-hx, 0, hz));
    _indices.insert(_indices.end(), {a, d, c, a, c, b});
}

void NavMeshSource::Clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
