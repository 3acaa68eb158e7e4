#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/Texture.h"

namespace engine {

// A colour as the renderer hands it to SDL: four bytes r, g, b, a.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& color);
};

// One vertex in screen space: pixels from the top left (y down), a colour
// that multiplies the texture, and texture coordinates from the top left.
struct RenderVertex {
    glm::vec2 position{0.0f};
    Color32 color;
    glm::vec2 uv{0.0f};
};

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

struct DrawOptions {
    int sortingOrder = 0;
    // Distance along the camera's view; farther draws first within an order.
    float depth = 0;
    BlendMode blend = BlendMode::Alpha;
    // Pixels outside this rectangle (from the top left) are left alone.
    std::optional<PixelRect> clip;
};

// One submitted draw: a range of the queue's vertices and indices.
struct DrawCommand {
    std::shared_ptr<const Texture> texture;
    DrawOptions options;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

// Triangles waiting to be drawn. The world pass sorts them by sorting order,
// then farthest first; the overlay (UI) keeps the order they came in.
class RenderQueue {
public:
    // Adds triangles; indices count from the first of `vertices`. A null
    // texture draws the vertex colours alone. Out-of-range indices drop the
    // whole draw (false).
    bool AddTriangles(std::shared_ptr<const Texture> texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices, const DrawOptions& options = {});
    // A quad from corners bottom-left, bottom-right, top-left, top-right.
    void AddQuad(std::shared_ptr<const Texture> texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4],
                 Color32 color, const DrawOptions& options = {});
    // Room for a draw filled in place: the returned vertices and indices
    // (relative to the first vertex) must all be written.
    RenderVertex* Reserve(std::shared_ptr<const Texture> texture, int vertexCount, int indexCount,
                          const DrawOptions& options, int*& indices);

    // By sorting order, then depth (farthest first), then submission order.
    void SortForWorld();
    void Clear();

    bool Empty() const { return _commands.empty(); }
    size_t Size() const { return _commands.size(); }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    const std::vector<RenderVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    // Commands in drawing order (after SortForWorld, the sorted order).
    const std::vector<int>& Order() const { return _order; }

private:
    std::vector<DrawCommand> _commands;
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    std::vector<int> _order;
};

}  // namespace engine
