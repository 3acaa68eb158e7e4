/*
 * Collects triangles from meshes, terrain and quads into one flat vertex list and one index list
 * in world space. Each adder notes the vertex count before it appends and shifts its own indices
 * by that base, so shapes added one after another do not mix. Malformed input is logged and
 * refused before anything is appended. A clip rectangle limits what is added to the ground around
 * it, and Footprint measures the ground of the vertices added since a given one.
 */
#include "Engine/Navigation/NavMeshSource.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "Engine/Core/Log.h"

namespace engine {

// Returns the index of the new vertex, which is the count before it was added.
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
        // With capacity 1000, size 990 and 30 more to come, 1020 does not fit, so 2000 is reserved
        // rather than 1020.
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
    // All indices are checked before the first Push, so a refused mesh leaves no stray vertices to
    // widen Footprint.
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

void NavMeshSource::AddMesh(const TriangleMeshData& mesh, const Pose& pose, const NavGroundRect* clip) {
    if (!mesh.Valid()) {
        Log::Warning("Walkable mesh data is malformed; it is left out");
        return;
    }
    int base = VertexCount();
    Reserve(mesh.vertices.size(), mesh.indices.size() / 3);
    // Every vertex is added even with a clip, which keeps the index shift a plain addition; the
    // clip drops triangles only.
    for (auto v : mesh.vertices) {
        Push(pose.position + pose.rotation * (pose.scale * v));
    }
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (clip) {
            // Starts inside out, so the first corner sets both min and max. The test uses the
            // triangle's bounding rectangle, so a slanted triangle may be kept though it only
            // passes near the clip.
            NavGroundRect footprint{glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (size_t k = 0; k < 3; ++k) {
                const float* p = &_vertices[static_cast<size_t>(base + static_cast<int>(mesh.indices[t + k])) * 3];
                footprint.min = glm::min(footprint.min, glm::vec2(p[0], p[2]));
                footprint.max = glm::max(footprint.max, glm::vec2(p[0], p[2]));
            }
            if (!footprint.Overlaps(*clip)) continue;
        }
        for (size_t k = 0; k < 3; ++k) _indices.push_back(base + static_cast<int>(mesh.indices[t + k]));
    }
}

void NavMeshSource::AddHeightField(const HeightFieldData& field, const Pose& pose, const NavGroundRect* clip) {
    if (!field.Valid()) {
        Log::Warning("Walkable terrain data is malformed; it is left out");
        return;
    }
    // The cells whose footprint meets the clip, and their corners.
    int x0 = 0, x1 = field.columns - 1, z0 = 0, z1 = field.rows - 1;
    if (clip) {
        const float stepX = field.cellSizeX * pose.scale.x, stepZ = field.cellSizeZ * pose.scale.z;
        // The divisions below need positive steps.
        if (stepX <= 0 || stepZ <= 0) return;
        // Rounds outwards to whole cells: with a step of 1, the terrain at 0 and a clip from 2.5
        // to 5.2, samples 2 to 6 are taken, which is four cells.
        x0 = std::max(0, static_cast<int>(std::floor((clip->min.x - pose.position.x) / stepX)));
        x1 = std::min(field.columns - 1, static_cast<int>(std::ceil((clip->max.x - pose.position.x) / stepX)));
        z0 = std::max(0, static_cast<int>(std::floor((clip->min.y - pose.position.z) / stepZ)));
        z1 = std::min(field.rows - 1, static_cast<int>(std::ceil((clip->max.y - pose.position.z) / stepZ)));
        // Fewer than two samples along a side make no cell; this is also where a clip beside the
        // terrain ends up.
        if (x1 <= x0 || z1 <= z0) return;
    }
    const int columns = x1 - x0 + 1, rows = z1 - z0 + 1;
    int base = VertexCount();
    Reserve(static_cast<size_t>(rows) * columns, static_cast<size_t>(rows - 1) * (columns - 1) * 2);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The pose's rotation is not applied, so the samples stay on a grid along the world
            // axes, as the clip arithmetic above assumes.
            glm::vec3 local(x * field.cellSizeX, field.At(x, z), z * field.cellSizeZ);
            Push(pose.position + pose.scale * local);
        }
    }
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            // Indices count within the clipped block: with base 0 and 3 columns, cell (1, 1) has
            // corners 4, 5, 7 and 8.
            int i00 = base + z * columns + x, i10 = i00 + 1;
            int i01 = i00 + columns, i11 = i01 + 1;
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
    // Same winding as the terrain cells, so the quad faces up.
    _indices.insert(_indices.end(), {a, d, c, a, c, b});
}

NavGroundRect NavGroundRect::United(const NavGroundRect& other) const {
    // An empty side is skipped, not merged: a default rectangle sits at (0, 0) and would stretch
    // the result to the world origin.
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

NavGroundRect NavMeshSource::Footprint(int firstVertex) const {
    NavGroundRect rect{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (size_t i = static_cast<size_t>(std::max(firstVertex, 0)) * 3; i + 2 < _vertices.size(); i += 3) {
        rect.min = glm::min(rect.min, glm::vec2(_vertices[i], _vertices[i + 2]));
        rect.max = glm::max(rect.max, glm::vec2(_vertices[i], _vertices[i + 2]));
    }
    return rect;
}

void NavMeshSource::Clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
