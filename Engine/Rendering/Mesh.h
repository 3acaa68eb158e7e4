#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Rendering/Bounds.h"

namespace engine {

// Triangles made at run time or in content: vertices in the owner's local
// space, three indices a triangle, optional texture coordinates (v up) and
// vertex colours, one per vertex.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetVertices(std::vector<glm::vec3> vertices);
    void SetTriangles(std::vector<int> triangles);
    void SetUV(std::vector<glm::vec2> uv);
    void SetColors(std::vector<Color> colors);
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    const std::vector<glm::vec2>& UV() const { return _uv; }
    const std::vector<Color>& Colors() const { return _colors; }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    void Clear();

    // False with the reason when an index is out of range, the index count
    // is not a multiple of three, or UVs or colours do not match the vertices.
    bool Validate(std::string& why) const;
    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();
    std::uint64_t Version() const { return _version; }

    // {"name", "vertices": [[x, y, z]...], "triangles": [...], "uv": [[u, v]...],
    //  "colors": ["#rrggbb" | [r, g, b, a]...]}
    static std::shared_ptr<Mesh> Read(const nlohmann::json& data, std::string& error);

private:
    std::string _name = "Mesh";
    std::vector<glm::vec3> _vertices;
    std::vector<int> _triangles;
    std::vector<glm::vec2> _uv;
    std::vector<Color> _colors;
    Bounds _bounds;
    std::uint64_t _version = 1;
};

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<Mesh>& out, FieldContext& context);
};

}  // namespace engine
