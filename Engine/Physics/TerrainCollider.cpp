/*
 * Supplies terrain as a height field, either handed over through SetHeightField or built on the
 * first call to Data from the reflected fields. Both ways set one built flag, so the fields are
 * read at most once and not at all after SetHeightField. Shape goes through Data and so can
 * trigger that build.
 */
#include "Engine/Physics/TerrainCollider.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT(TerrainCollider);

void TerrainCollider::Reflect(TypeBuilder& type) {
    Collider::Reflect(type);
    type.Field("columns", &TerrainCollider::_columns)
        .Field("rows", &TerrainCollider::_rows)
        .Field("cellSize", &TerrainCollider::_cellSize)
        .Field("heights", &TerrainCollider::_heights)
        .Field("walkable", &TerrainCollider::_walkable);
}

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightFieldData> data) {
    _data = std::move(data);
    _built = true;
    ShapeChanged();
}

std::shared_ptr<const HeightFieldData> TerrainCollider::Data() const {
    if (!_built) {
        // Set before the samples are checked, so bad content warns once and not on each call.
        _built = true;
        auto data = std::make_shared<HeightFieldData>();
        data->columns = _columns;
        data->rows = _rows;
        data->cellSizeX = _cellSize.x;
        data->cellSizeZ = _cellSize.y;
        data->heights = _heights;
        // A terrain without columns, rows or heights counts as not filled in and yields null
        // without a warning.
        bool empty = _columns == 0 && _rows == 0 && _heights.empty();
        if (data->Valid()) {
            _data = std::move(data);
        } else if (!empty) {
            Log::Warning("TerrainCollider on '" + GetGameObject().Name() + "': " + std::to_string(_heights.size()) +
                         " heights do not make a grid of " + std::to_string(_columns) + " x " +
                         std::to_string(_rows) + " with a positive cell size; it is left out");
        }
    }
    // SetHeightField stores its data unchecked, so validity is tested on the way out.
    return _data && _data->Valid() ? _data : nullptr;
}

ColliderShape TerrainCollider::Shape() const {
    ColliderShape shape = ColliderShape::HeightField(Data());
    shape.center = _center;
    return shape;
}

}  // namespace engine
