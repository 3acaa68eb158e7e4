/*
 * Stores triangle data, keeps its bounds and version up to date, and loads it from JSON. Each
 * setter replaces one array and raises the version, so a holder of an older number can tell that
 * the mesh changed. Setters do not compare the arrays with each other, because they are filled one
 * after another; Validate does that once all are in place, and Read calls it before handing a mesh
 * out.
 */
#include "Engine/Rendering/Mesh.h"

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    // This also raises the version, which is why there is no separate increment here or in Clear.
    RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    _triangles = std::move(triangles);
    ++_version;
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
    _uv = std::move(uv);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    ++_version;
}

// Drops the geometry but keeps the name.
void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _uv.clear();
    _colors.clear();
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    ++_version;
    // An empty mesh gets default bounds and returns early, as front() needs at least one vertex.
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box: x values 2 and 5
    // give 2 to 5, not 0 to 5.
    glm::vec3 min = _vertices.front(), max = _vertices.front();
    for (const auto& v : _vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    _bounds.SetMinMax(min, max);
}

// Stops at the first problem and leaves `why` alone on success. Empty UV or colour arrays pass
// because both are optional, and a mesh with no data at all is valid.
bool Mesh::Validate(std::string& why) const {
    if (_triangles.size() % 3 != 0) {
        why = "the index count " + std::to_string(_triangles.size()) + " is not a multiple of 3";
        return false;
    }
    for (int index : _triangles) {
        if (index < 0 || index >= VertexCount()) {
            why = "index " + std::to_string(index) + " is outside the " + std::to_string(VertexCount()) + " vertices";
            return false;
        }
    }
    if (!_uv.empty() && _uv.size() != _vertices.size()) {
        why = "there are " + std::to_string(_uv.size()) + " UVs for " + std::to_string(_vertices.size()) + " vertices";
        return false;
    }
    if (!_colors.empty() && _colors.size() != _vertices.size()) {
        why = "there are " + std::to_string(_colors.size()) + " colours for " + std::to_string(_vertices.size()) +
              " vertices";
        return false;
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Read(const nlohmann::json& data, std::string& error) {
    if (!data.is_object()) {
        error = "a mesh is an object with \"vertices\" and \"triangles\"";
        return nullptr;
    }
    FieldContext context("mesh");
    auto mesh = std::make_shared<Mesh>(data.value("name", std::string("Mesh")));
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    // Missing members read as empty arrays. The && chain stops at the first array that fails, so
    // later ones are not read.
    bool ok = FieldCodec<std::vector<glm::vec3>>::Read(data.value("vertices", nlohmann::json::array()), vertices, context) &&
              FieldCodec<std::vector<int>>::Read(data.value("triangles", nlohmann::json::array()), triangles, context) &&
              FieldCodec<std::vector<glm::vec2>>::Read(data.value("uv", nlohmann::json::array()), uv, context) &&
              FieldCodec<std::vector<Color>>::Read(data.value("colors", nlohmann::json::array()), colors, context);
    if (!ok) {
        error = context.Errors().empty() ? "bad mesh" : context.Errors().front();
        return nullptr;
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    std::string why;
    if (!mesh->Validate(why)) {
        error = "mesh \"" + mesh->Name() + "\": " + why;
        return nullptr;
    }
    return mesh;
}

// JSON null is a valid way to say "no mesh" and clears `out`. On an error `out` keeps its previous
// mesh and the message goes to the context.
bool FieldCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& value, std::shared_ptr<Mesh>& out,
                                             FieldContext& context) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    std::string error;
    auto mesh = Mesh::Read(value, error);
    if (!mesh) {
        context.Error(error);
        return false;
    }
    out = std::move(mesh);
    return true;
}

}  // namespace engine
