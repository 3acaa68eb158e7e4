#include "Engine/Rendering/Terrain.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/RenderContext.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Terrain, Terrain);

namespace {
const glm::vec3 SunDirection = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));
}

Terrain::Terrain() { _sortingOrder = -1000; }

void Terrain::Reflect(TypeBuilder& type) {
    RendererComponent::Reflect(type);
    type.Field("columns", &Terrain::_columns)
        .Field("rows", &Terrain::_rows)
        .Field("cellSize", &Terrain::_cellSize)
        .Field("heights", &Terrain::_heights)
        .Field("texture", &Terrain::_texture)
        .Field("textures", &Terrain::_textures)
        .Field("tiles", &Terrain::_tiles)
        .Field("color", &Terrain::_color)
        .Field("shade", &Terrain::_shade);
}

bool Terrain::Valid() const {
    bool valid = _columns >= 2 && _rows >= 2 && _cellSize.x > 0 && _cellSize.y > 0 &&
                 _heights.size() == static_cast<size_t>(_columns) * static_cast<size_t>(_rows);
    if (!valid && !_warned && (_columns != 0 || !_heights.empty())) {
        _warned = true;
        Log::Warning("Terrain on '" + GetGameObject().Name() + "': " + std::to_string(_heights.size()) +
                     " heights do not make a grid of " + std::to_string(_columns) + " x " + std::to_string(_rows) +
                     " with a positive cell size; it is not drawn");
    }
    return valid;
}

bool Terrain::SetHeights(int columns, int rows, glm::vec2 cellSize, std::vector<float> heights) {
    if (columns < 2 || rows < 2 || cellSize.x <= 0 || cellSize.y <= 0 ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Log::Warning("Terrain.SetHeights: " + std::to_string(heights.size()) + " heights do not make a grid of " +
                     std::to_string(columns) + " x " + std::to_string(rows));
        return false;
    }
    _columns = columns;
    _rows = rows;
    _cellSize = cellSize;
    _heights = std::move(heights);
    ++_heightsVersion;
    return true;
}

std::pair<float, float> Terrain::HeightRange() const {
    if (!_rangeKnown || !(_rangeKey == Key())) {
        auto [low, high] = std::minmax_element(_heights.begin(), _heights.end());
        _range = {*low, *high};
        _rangeKey = Key();
        _rangeKnown = true;
    }
    return _range;
}

bool Terrain::BoundsInputsChanged() {
    if (_boundsKey == Key()) return false;
    _boundsKey = Key();
    return true;
}

glm::vec3 Terrain::Sample(int column, int row) const {
    glm::vec3 origin = GetTransform().Position();
    glm::vec3 scale = GetTransform().LossyScale();
    float height = _heights[static_cast<size_t>(row) * _columns + column];
    return origin + glm::vec3(column * _cellSize.x * scale.x, height * scale.y, row * _cellSize.y * scale.z);
}

float Terrain::HeightAt(float worldX, float worldZ) const {
    glm::vec3 origin = GetTransform().Position();
    if (!Valid()) return origin.y;
    glm::vec3 scale = GetTransform().LossyScale();
    float gx = (worldX - origin.x) / (_cellSize.x * scale.x);
    float gz = (worldZ - origin.z) / (_cellSize.y * scale.z);
    if (!(gx >= 0 && gz >= 0 && gx <= _columns - 1 && gz <= _rows - 1)) return origin.y;
    int cx = std::min(static_cast<int>(gx), _columns - 2);
    int cz = std::min(static_cast<int>(gz), _rows - 2);
    float fx = gx - cx, fz = gz - cz;
    auto h = [&](int x, int z) { return _heights[static_cast<size_t>(z) * _columns + x]; };
    float near = h(cx, cz) + (h(cx + 1, cz) - h(cx, cz)) * fx;
    float far = h(cx, cz + 1) + (h(cx + 1, cz + 1) - h(cx, cz + 1)) * fx;
    return origin.y + (near + (far - near) * fz) * scale.y;
}

Bounds Terrain::GetBounds(const Camera*) const {
    if (!Valid()) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
    auto [low, high] = HeightRange();
    glm::vec3 a = Sample(0, 0), b = Sample(_columns - 1, _rows - 1);
    float scaleY = GetTransform().LossyScale().y;
    glm::vec3 origin = GetTransform().Position();
    Bounds bounds;
    bounds.SetMinMax({std::min(a.x, b.x), origin.y + low * scaleY, std::min(a.z, b.z)},
                     {std::max(a.x, b.x), origin.y + high * scaleY, std::max(a.z, b.z)});
    return bounds;
}

const std::shared_ptr<Texture>& Terrain::TileTexture(int cell) const {
    if (cell < static_cast<int>(_tiles.size())) {
        int tile = _tiles[cell];
        if (tile >= 0 && tile < static_cast<int>(_textures.size()) && _textures[tile]) return _textures[tile];
    }
    return _texture;
}

void Terrain::Submit(RenderContext& context) {
    if (!Valid()) return;
    const Camera& camera = context.GetCamera();
    Color tint = _color * PropertyColor("_Color", Color::White());
    bool lit = !SharedMaterial()->HasEffect(EffectUnlit);
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    DrawOptions options;
    options.sortingOrder = _sortingOrder;
    for (int row = 0; row + 1 < _rows; ++row) {
        for (int column = 0; column + 1 < _columns; ++column) {
            const glm::vec3 corners[4] = {Sample(column, row), Sample(column + 1, row), Sample(column, row + 1),
                                          Sample(column + 1, row + 1)};
            Bounds cell(corners[0], glm::vec3(0.0f));
            for (int i = 1; i < 4; ++i) cell.Encapsulate(corners[i]);
            if (!camera.IsVisible(cell)) continue;
            glm::vec3 normal = glm::cross(corners[2] - corners[0], corners[1] - corners[0]);
            normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
            if (normal.y < 0) normal = -normal;
            float light = 1.0f - _shade + _shade * std::max(0.0f, glm::dot(normal, SunDirection)) / SunDirection.y;
            Color color = tint * Color(light, light, light, 1);
            if (lit) color = color * context.LightAt(cell.center);
            options.depth = context.ToView(cell.center).z;
            int index = row * (_columns - 1) + column;
            context.AddWorldQuad(TileTexture(index), corners, uv, Color32::From(color), options);
        }
    }
}

}  // namespace engine
