#pragma once

#include "Engine/Rendering/RenderQueue.h"
#include "Engine/Rendering/RendererComponent.h"

namespace engine {

class Mesh;

// Draws its object's MeshFilter mesh through the object's transform, with
// the texture "_MainTex" and the colour "_Color" of its property block or
// material, times the vertex colours and the lights. Triangles are drawn
// farthest first.
class MeshRenderer : public RendererComponent {
public:
    static void Reflect(TypeBuilder& type);

    Bounds GetBounds(const Camera* camera = nullptr) const override;
    void Submit(RenderContext& context) override;

private:
    const Mesh* CurrentMesh() const;
    std::vector<glm::vec3> _world;
    std::vector<glm::vec2> _uv;
    std::vector<Color32> _colors;
};

}  // namespace engine
