#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Physics/Collider.h"

namespace engine {

// Ground as a height field: `columns` × `rows` samples `cellSize` apart
// (x along world x, y along world z), starting at the object's position.
// Follows its object's position and scale, never its rotation.
class TerrainCollider : public Collider {
public:
    TerrainCollider() = default;
    static void Reflect(TypeBuilder& type);

    void SetHeightField(std::shared_ptr<const HeightFieldData> data);
    // Null when the content's samples do not make a grid.
    std::shared_ptr<const HeightFieldData> Data() const;
    bool Walkable() const override { return _walkable; }
    ColliderShape Shape() const override;

private:
    int _columns = 0;
    int _rows = 0;
    glm::vec2 _cellSize{1.0f};
    std::vector<float> _heights;
    bool _walkable = true;
    mutable std::shared_ptr<const HeightFieldData> _data;
    mutable bool _built = false;
};

}  // namespace engine
