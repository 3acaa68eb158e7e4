/*
 * Turns a grid of height samples into drawn ground and answers height queries on the same grid.
 * Submit is the entry for drawing: it stops on an invalid grid, tries SubmitLevel, and falls back
 * to one lit, shaded quad per visible cell. SubmitLevel queues nothing before it has ruled out
 * returning false, so the ground is not drawn twice. The height range, the bounds and the ground
 * picture are each kept beside a key of their inputs and count as current while that key compares
 * equal. Sampling code assumes a grid that Valid has accepted, so callers check it first.
 */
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
// Points from the ground towards the light. Its y is about 0.81 after normalizing, and Submit
// divides by it so that level ground keeps full brightness.
const glm::vec3 SunDirection = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));
}

Terrain::Terrain() { _sortingOrder = -1000; }

// The fields bind straight to the members, so values set this way bypass the checks in SetHeights.
// That is why Valid is asked again before the samples are used.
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
    // The signs are tested before the casts, since a negative count would become a huge size_t.
    // Multiplying as size_t also keeps a large grid from overflowing int.
    bool valid = _columns >= 2 && _rows >= 2 && _cellSize.x > 0 && _cellSize.y > 0 &&
                 _heights.size() == static_cast<size_t>(_columns) * static_cast<size_t>(_rows);
    // Warns once per component, and stays silent for a terrain with zero columns and no heights,
    // which is merely not set up yet.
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
    // A new array may reuse the old one's address and size, so the version is what reliably tells
    // the keys that the heights changed.
    ++_heightsVersion;
    return true;
}

// The samples must not be empty, because both iterators are dereferenced. GetBounds and Submit
// make sure of that through Valid.
std::pair<float, float> Terrain::HeightRange() const {
    if (!_rangeKnown || !(_rangeKey == Key())) {
        auto [low, high] = std::minmax_element(_heights.begin(), _heights.end());
        _range = {*low, *high};
        _rangeKey = Key();
        _rangeKnown = true;
    }
    return _range;
}

// Stores the new key as it reports the change, so a second call without further changes returns
// false.
bool Terrain::BoundsInputsChanged() {
    if (_boundsKey == Key()) return false;
    _boundsKey = Key();
    return true;
}

// Does no range check: column and row must lie inside the grid. With a cell width of 0.5 and an x
// scale of 3, column 2 lies 3 units from the origin.
glm::vec3 Terrain::Sample(int column, int row) const {
    glm::vec3 origin = GetTransform().Position();
    glm::vec3 scale = GetTransform().LossyScale();
    float height = _heights[static_cast<size_t>(row) * _columns + column];
    return origin + glm::vec3(column * _cellSize.x * scale.x, height * scale.y, row * _cellSize.y * scale.z);
}

// Blends the four samples around the point, first along x on both cell edges, then along z. With
// near samples 0 and 2, far samples 4 and 6, fx 0.5 and fz 0.25, the edges give 1 and 5 and the
// result is 2, before scale and origin.
float Terrain::HeightAt(float worldX, float worldZ) const {
    glm::vec3 origin = GetTransform().Position();
    if (!Valid()) return origin.y;
    glm::vec3 scale = GetTransform().LossyScale();
    float gx = (worldX - origin.x) / (_cellSize.x * scale.x);
    float gz = (worldZ - origin.z) / (_cellSize.y * scale.z);
    // Written as a negated test so that NaN, as from 0 / 0 with a zero scale, also ends here
    // instead of being cast to an index.
    if (!(gx >= 0 && gz >= 0 && gx <= _columns - 1 && gz <= _rows - 1)) return origin.y;
    // A point on the far edge belongs to the last cell: with 3 columns, gx = 2 gives cx = 1 and fx
    // = 1, so cx + 1 stays inside the grid.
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
    // A negative x or z scale puts the last sample before the first, hence the min and max of both
    // corners.
    bounds.SetMinMax({std::min(a.x, b.x), origin.y + low * scaleY, std::min(a.z, b.z)},
                     {std::max(a.x, b.x), origin.y + high * scaleY, std::max(a.z, b.z)});
    return bounds;
}

// Falls back to the common texture when the tile list is too short, the index is out of range or
// the slot is null. The result can still be null, and cell must not be negative.
const std::shared_ptr<Texture>& Terrain::TileTexture(int cell) const {
    if (cell < static_cast<int>(_tiles.size())) {
        int tile = _tiles[cell];
        if (tile >= 0 && tile < static_cast<int>(_textures.size()) && _textures[tile]) return _textures[tile];
    }
    return _texture;
}

Terrain::PictureKey Terrain::PictureSource(const Color& tint) const {
    PictureKey key{Key(), {}, _tiles.data(), _tiles.size(), 0};
    Color32 c = Color32::From(tint);
    // Packed to 8 bits a channel, so tint changes too small to alter a byte do not cause a
    // rebuild.
    key.tint = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    int cells = (_columns - 1) * (_rows - 1);
    for (int cell = 0; cell < cells; ++cell) {
        const auto& texture = TileTexture(cell);
        std::pair<const Texture*, std::uint64_t> entry{texture.get(), texture ? texture->Version() : 0};
        // Each texture is listed once with its version, so editing its pixels changes the key. A
        // missing texture enters as null, which GroundPicture then rejects.
        if (std::find(key.textures.begin(), key.textures.end(), entry) == key.textures.end()) {
            key.textures.push_back(entry);
        }
    }
    return key;
}

const std::shared_ptr<Texture>& Terrain::GroundPicture(const Color& tint) {
    PictureKey key = PictureSource(tint);
    if (key == _pictureKey) return _picture;
    // The key is stored before the checks, so a refusal is remembered too: the same inputs return
    // null at once without another attempt.
    _pictureKey = key;
    _picture.reset();
    const auto& first = TileTexture(0);
    if (!first) return _picture;
    int tileWidth = first->Width(), tileHeight = first->Height();
    for (const auto& [texture, version] : key.textures) {
        if (!texture || texture->Width() != tileWidth || texture->Height() != tileHeight) return _picture;
    }
    int cellsX = _columns - 1, cellsZ = _rows - 1;
    // Neither side may exceed 8192 texels: 128 cells of 64 texels just fit, 129 do not.
    if (tileWidth <= 0 || tileHeight <= 0 || cellsX * tileWidth > 8192 || cellsZ * tileHeight > 8192) return _picture;
    // Row k of the picture lies k texels along z from the ground's origin;
    // a tile's top row is its far edge.
    Image picture(cellsX * tileWidth, cellsZ * tileHeight);
    _pictureOpaque = true;
    for (int row = 0; row < cellsZ; ++row) {
        for (int column = 0; column < cellsX; ++column) {
            const Image& tile = TileTexture(row * cellsX + column)->GetImage();
            for (int y = 0; y < tileHeight; ++y) {
                for (int x = 0; x < tileWidth; ++x) {
                    Pixel p = tile.GetPixel(x, y);
                    // Adding 0.5 rounds to nearest, so 255 at a tint of 0.5 becomes 128. The tint
                    // must be within 0 to 1 or the result would not fit a byte; SubmitLevel clamps
                    // it.
                    p = {static_cast<std::uint8_t>(p.r * tint.r + 0.5f), static_cast<std::uint8_t>(p.g * tint.g + 0.5f),
                         static_cast<std::uint8_t>(p.b * tint.b + 0.5f), static_cast<std::uint8_t>(p.a * tint.a + 0.5f)};
                    _pictureOpaque = _pictureOpaque && p.a == 255;
                    // Flips each tile vertically: with 16-texel tiles, y = 0 of cell row 1 lands
                    // in picture row 31.
                    picture.SetPixel(column * tileWidth + x, row * tileHeight + (tileHeight - 1 - y), p);
                }
            }
        }
    }
    _picture = std::make_shared<Texture>(std::move(picture));
    _picture->SetFilter(first->Filter());
    return _picture;
}

bool Terrain::SubmitLevel(RenderContext& context) {
    auto [low, high] = HeightRange();
    glm::vec3 right = context.CameraRight();
    // Pitch is allowed, but the camera's right must be world x, otherwise a row of texels would
    // not keep one depth.
    if (low != high || context.LightVaries() || std::abs(right.x - 1) > 1e-5f) return false;
    bool lit = !SharedMaterial()->HasEffect(EffectUnlit);
    Color tint = _color * PropertyColor("_Color", Color::White());
    glm::vec3 origin = GetTransform().Position();
    // One light reading serves the whole ground because varying light was refused above. Shade is
    // left out since its factor is 1 on level ground.
    if (lit) tint = tint * context.LightAt(origin);
    tint = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f), std::clamp(tint.b, 0.0f, 1.0f),
            std::clamp(tint.a, 0.0f, 1.0f)};
    const std::shared_ptr<Texture>& picture = GroundPicture(tint);
    if (!picture) return false;

    glm::vec3 scale = GetTransform().LossyScale();
    float ground = origin.y + low * scale.y;
    int texelsX = picture->Width(), texelsZ = picture->Height();
    float texelX = (_columns - 1) * _cellSize.x * scale.x / texelsX;
    float texelZ = (_rows - 1) * _cellSize.y * scale.z / texelsZ;
    // Mirrored or zero scales are left to the cell path.
    if (texelX <= 0 || texelZ <= 0) return false;
    float width = static_cast<float>(context.Width()), height = static_cast<float>(context.Height());
    float cameraX = context.CameraPosition().x;
    float nearClip = context.GetCamera().NearClipPlane(), farClip = context.GetCamera().FarClipPlane();
    DrawOptions options;
    options.sortingOrder = _sortingOrder;
    if (_pictureOpaque) options.blend = BlendMode::Opaque;
    Color32 white;
    auto screenOf = [&](float x, float z) { return context.ViewToScreen(context.ToView({x, ground, z})); };
    auto copy = [&](int column0, int column1, int row, float x0, float x1, float y0, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const glm::vec2 corners[4] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
        float u0 = static_cast<float>(column0) / texelsX, u1 = static_cast<float>(column1) / texelsX;
        float v0 = static_cast<float>(row) / texelsZ, v1 = static_cast<float>(row + 1) / texelsZ;
        const glm::vec2 uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        context.Queue().AddQuad(picture, corners, uv, white, options);
    };
    for (int row = 0; row < texelsZ; ++row) {
        float z0 = origin.z + row * texelZ, z1 = z0 + texelZ, middle = (z0 + z1) * 0.5f;
        float depth0 = context.ToView({cameraX, ground, z0}).z, depth1 = context.ToView({cameraX, ground, z1}).z;
        // A row with either edge outside the clip planes is dropped whole, not cut.
        if (std::min(depth0, depth1) < nearClip || std::max(depth0, depth1) > farClip) continue;
        float yA = screenOf(cameraX, z0).y, yB = screenOf(cameraX, z1).y;
        // Whole-pixel edges let neighbouring rows meet without a partly covered line. Distant rows
        // can round to no height, as 100.6 and 101.3 both give 101, and are skipped.
        float top = std::round(std::clamp(std::min(yA, yB), 0.0f, height));
        float bottom = std::round(std::clamp(std::max(yA, yB), 0.0f, height));
        if (bottom <= top) continue;
        // Along the row, screen x follows world x in a straight line.
        float screenAtOrigin = screenOf(origin.x, middle).x;
        float pixelsPerTexel = screenOf(origin.x + texelX, middle).x - screenAtOrigin;
        if (pixelsPerTexel <= 0) continue;
        auto edge = [&](int column) { return screenAtOrigin + column * pixelsPerTexel; };
        // Texel columns at the screen's two sides. With the origin at -50, 20 pixels per texel and
        // a width of 320, these are 2.5 and 18.5: columns 2 to 18 show, and 3 to 17 show whole,
        // from pixel 10 to 310.
        float first = -screenAtOrigin / pixelsPerTexel, last = (width - screenAtOrigin) / pixelsPerTexel;
        int visible0 = std::max(0, static_cast<int>(std::floor(first)));
        int visible1 = std::min(texelsX, static_cast<int>(std::ceil(last)));
        if (visible1 <= visible0) continue;
        int whole0 = std::clamp(static_cast<int>(std::ceil(first)), visible0, visible1);
        int whole1 = std::clamp(static_cast<int>(std::floor(last)), visible0, visible1);
        // The copy lambda reads options by reference, so the depth must be set before the row's
        // first copy.
        options.depth = context.ToView({cameraX, ground, middle}).z;
        if (whole1 < whole0) {  // one texel wider than the screen
            copy(visible0, visible0 + 1, row, 0, width, top, bottom);
            continue;
        }
        float left = std::round(edge(whole0)), right = std::round(edge(whole1));
        copy(whole0, whole1, row, left, right, top, bottom);
        // Texels cut by the screen's sides are stretched over what shows of them.
        if (visible0 < whole0) copy(visible0, whole0, row, 0, left, top, bottom);
        if (whole1 < visible1) copy(whole1, visible1, row, right, width, top, bottom);
        // Rows are reported as covered only if opaque ground spans the full width; a ground edge
        // inside the screen leaves something else visible beside it.
        bool sideToSide = (visible0 < whole0 || left <= 0) && (whole1 < visible1 || right >= width);
        if (_pictureOpaque && sideToSide) context.CoverRows(static_cast<int>(top), static_cast<int>(bottom));
    }
    return true;
}

void Terrain::Submit(RenderContext& context) {
    if (!Valid()) return;
    if (SubmitLevel(context)) return;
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
            // The z edge crossed with the x edge points up for positive scales; mirroring one axis
            // turns it down, which the sign test below undoes. A cell of no area gets a
            // straight-up normal, as normalizing zero would give NaN.
            glm::vec3 normal = glm::cross(corners[2] - corners[0], corners[1] - corners[0]);
            normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
            if (normal.y < 0) normal = -normal;
            // With the default shade of 0.35, level cells get 1, cells facing away 0.65, and cells
            // facing the sun squarely about 1.08.
            float light = 1.0f - _shade + _shade * std::max(0.0f, glm::dot(normal, SunDirection)) / SunDirection.y;
            Color color = tint * Color(light, light, light, 1);
            if (lit) color = color * context.LightAt(cell.center);
            options.depth = context.ToView(cell.center).z;
            // Cells per row are one fewer than samples: with 4 columns, row 1 starts at cell 3 but
            // at sample 4.
            int index = row * (_columns - 1) + column;
            context.AddWorldQuad(TileTexture(index), corners, uv, Color32::From(color), options);
        }
    }
}

}  // namespace engine
