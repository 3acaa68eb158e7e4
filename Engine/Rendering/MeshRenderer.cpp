/*
 * Draws the mesh held by the MeshFilter on the same object. Submit fetches the mesh, moves its
 * vertices to world space, tints its colours and queues the triangles, while GetBounds supplies
 * the centre used for both light and depth. The reflection of MeshFilter is defined here too.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/RenderContext.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::MeshFilter, MeshFilter);
TEATIME_COMPONENT_AS(engine::MeshRenderer, MeshRenderer);

void MeshFilter::Reflect(TypeBuilder& type) { type.Field("mesh", &MeshFilter::_mesh); }

void MeshRenderer::Reflect(TypeBuilder& type) { RendererComponent::Reflect(type); }

// The result is borrowed from the filter's shared pointer, so use it only while the filter keeps
// that mesh. It is null without a filter or without a mesh.
const Mesh* MeshRenderer::CurrentMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter && filter->GetMesh() ? filter->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::GetBounds(const Camera*) const {
    const Mesh* mesh = CurrentMesh();
    glm::vec3 position = GetTransform().Position();
    if (!mesh || mesh->VertexCount() == 0) return Bounds(position, glm::vec3(0.0f));
    glm::mat4 matrix = GetTransform().LocalToWorldMatrix();
    const Bounds& local = mesh->GetBounds();
    glm::vec3 min = local.Min(), max = local.Max();
    Bounds world(glm::vec3(matrix * glm::vec4(min, 1)), glm::vec3(0.0f));
    // A rotated box can reach furthest at any corner, so all eight are transformed. The bits of i
    // pick max or min per axis: i = 5 is max x, min y, max z. Corner 0 seeds the box above.
    for (int i = 1; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        world.Encapsulate(glm::vec3(matrix * glm::vec4(corner, 1)));
    }
    return world;
}

void MeshRenderer::Submit(RenderContext& context) {
    const Mesh* mesh = CurrentMesh();
    if (!mesh || mesh->Triangles().empty()) return;
    std::string why;
    // Mesh setters accept mismatched arrays, so a mesh that fails the check is skipped before its
    // indices are used.
    if (!mesh->Validate(why)) return;
    glm::mat4 matrix = GetTransform().LocalToWorldMatrix();
    const auto& vertices = mesh->Vertices();
    // The member buffers keep their capacity between calls, which saves allocations.
    _world.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) _world[i] = glm::vec3(matrix * glm::vec4(vertices[i], 1));
    _uv.resize(mesh->UV().size());
    // Mesh coordinates have v pointing up; the flip turns 0.25 into 0.75.
    for (size_t i = 0; i < _uv.size(); ++i) _uv[i] = {mesh->UV()[i].x, 1.0f - mesh->UV()[i].y};

    Color tint = PropertyColor("_Color", Color::White());
    if (!SharedMaterial()->HasEffect(EffectUnlit)) tint = tint * context.LightAt(GetBounds().center);
    _colors.resize(mesh->Colors().size());
    for (size_t i = 0; i < _colors.size(); ++i) _colors[i] = Color32::From(mesh->Colors()[i] * tint);

    DrawOptions options;
    options.sortingOrder = _sortingOrder;
    options.depth = context.ToView(GetBounds().center).z;
    // The tint is passed on its own as well, because _colors is empty for a mesh without vertex
    // colours.
    context.AddWorldTriangles(PropertyTexture("_MainTex"), _world, _uv, _colors, Color32::From(tint),
                              mesh->Triangles(), options, true);
}

}  // namespace engine
