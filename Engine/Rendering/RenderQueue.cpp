/*
 * Keeps all draws of a queue in two shared arrays, vertices and indices, and records each draw as
 * a command holding its ranges. AddTriangles and AddQuad both get their room from Reserve and then
 * fill it. A separate order list names commands by position, so sorting moves only those numbers
 * and the ranges stay valid.
 */
#include "Engine/Rendering/RenderQueue.h"

#include <algorithm>
#include <numeric>

namespace engine {

Color32 Color32::From(const Color& color) {
    // Adding a half before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Both returned pointers aim into the queue's vectors, so they last only until the next Reserve,
// which may reallocate.
RenderVertex* RenderQueue::Reserve(std::shared_ptr<const Texture> texture, int vertexCount, int indexCount,
                                   const DrawOptions& options, int*& indices) {
    DrawCommand command;
    command.texture = std::move(texture);
    command.options = options;
    command.firstVertex = static_cast<int>(_vertices.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<int>(_indices.size());
    command.indexCount = indexCount;
    _vertices.resize(_vertices.size() + vertexCount);
    _indices.resize(_indices.size() + indexCount);
    _order.push_back(static_cast<int>(_commands.size()));
    _commands.push_back(std::move(command));
    indices = _indices.data() + _commands.back().firstIndex;
    return _vertices.data() + _commands.back().firstVertex;
}

bool RenderQueue::AddTriangles(std::shared_ptr<const Texture> texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices, const DrawOptions& options) {
    if (indices.size() % 3 != 0) return false;
    // Checked before anything is reserved, so a refused draw leaves the queue as it was.
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) return false;
    }
    if (indices.empty()) return true;
    int* outIndices = nullptr;
    RenderVertex* out = Reserve(std::move(texture), static_cast<int>(vertices.size()),
                                static_cast<int>(indices.size()), options, outIndices);
    std::copy(vertices.begin(), vertices.end(), out);
    std::copy(indices.begin(), indices.end(), outIndices);
    return true;
}

void RenderQueue::AddQuad(std::shared_ptr<const Texture> texture, const glm::vec2 (&corners)[4],
                          const glm::vec2 (&uv)[4], Color32 color, const DrawOptions& options) {
    int* indices = nullptr;
    RenderVertex* out = Reserve(std::move(texture), 4, 6, options, indices);
    for (int i = 0; i < 4; ++i) out[i] = {corners[i], color, uv[i]};
    // The triangles share the diagonal 1-2. AsScreenCopy in Renderer.cpp looks for exactly this
    // index order; another would send quads down the slower triangle path.
    const int quad[6] = {0, 1, 2, 2, 1, 3};
    std::copy(quad, quad + 6, indices);
}

void RenderQueue::SortForWorld() {
    std::stable_sort(_order.begin(), _order.end(), [this](int a, int b) {
        const DrawOptions& x = _commands[a].options;
        const DrawOptions& y = _commands[b].options;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        return x.depth > y.depth;
    });
}

void RenderQueue::Clear() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _order.clear();
}

}  // namespace engine
