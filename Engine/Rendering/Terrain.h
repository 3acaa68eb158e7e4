#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Rendering/RendererComponent.h"
#include "Engine/Rendering/Texture.h"

namespace engine {

// Ground drawn from a height field: `columns` x `rows` samples `cellSize`
// apart (x along world x, y along world z) from the object's position,
// heights[row * columns + column], as the TerrainCollider reads them. Each
// cell shows one tile texture: `textures[tiles[cell]]` when tiles are given,
// else `texture`; slopes facing away from the sun are shaded darker. It
// follows its object's position and scale, never its rotation, and draws
// behind everything with the default sorting order of -1000.
class Terrain : public RendererComponent {
public:
    Terrain();
    static void Reflect(TypeBuilder& type);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    glm::vec2 CellSize() const { return _cellSize; }
    const std::vector<float>& Heights() const { return _heights; }
    // False (logged, nothing changed) when the samples do not make the grid.
    bool SetHeights(int columns, int rows, glm::vec2 cellSize, std::vector<float> heights);
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    bool Valid() const;

    // The ground's world height under a world point, between the samples;
    // the object's height outside the grid.
    float HeightAt(float worldX, float worldZ) const;

    Bounds GetBounds(const Camera* camera = nullptr) const override;
    void Submit(RenderContext& context) override;

protected:
    bool BoundsInputsChanged() override;

private:
    // Level ground seen by a camera that neither turns nor tilts sideways:
    // each row of texels lies at one depth, so it is drawn as one scaled
    // copy of a row of the whole ground's picture. False when it does not
    // apply; the cells are then drawn one by one.
    bool SubmitLevel(RenderContext& context);
    // The tiles of every cell in one picture, tinted; null when the tiles differ in size.
    const std::shared_ptr<Texture>& GroundPicture(const Color& tint);
    // The lowest and highest sample, kept until the heights change.
    std::pair<float, float> HeightRange() const;
    glm::vec3 Sample(int column, int row) const;
    const std::shared_ptr<Texture>& TileTexture(int cell) const;

    int _columns = 0;
    int _rows = 0;
    glm::vec2 _cellSize{1.0f};
    std::vector<float> _heights;
    std::shared_ptr<Texture> _texture;
    std::vector<std::shared_ptr<Texture>> _textures;
    std::vector<int> _tiles;
    Color _color = Color::White();
    float _shade = 0.35f;
    mutable bool _warned = false;

    // Which heights the kept range and bounds were made from.
    struct HeightsKey {
        const float* data = nullptr;
        size_t size = 0;
        std::uint64_t version = 0;
        int columns = 0, rows = 0;
        glm::vec2 cellSize{0.0f};
        bool operator==(const HeightsKey&) const = default;
    };
    HeightsKey Key() const { return {_heights.data(), _heights.size(), _heightsVersion, _columns, _rows, _cellSize}; }
    std::uint64_t _heightsVersion = 0;
    mutable HeightsKey _rangeKey;
    mutable std::pair<float, float> _range{0.0f, 0.0f};
    mutable bool _rangeKnown = false;
    HeightsKey _boundsKey;

    // What the ground picture was made from.
    struct PictureKey {
        HeightsKey heights;
        std::vector<std::pair<const Texture*, std::uint64_t>> textures;
        const int* tiles = nullptr;
        size_t tileCount = 0;
        std::uint32_t tint = 0;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey PictureSource(const Color& tint) const;
    PictureKey _pictureKey;
    std::shared_ptr<Texture> _picture;
    bool _pictureOpaque = false;
};

}  // namespace engine
