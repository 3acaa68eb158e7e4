#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Mesh.h"

namespace engine {

class TypeBuilder;

// Holds the mesh that a mesh renderer on the same object draws. Content
// gives the mesh inline (see Mesh::Read).
class MeshFilter : public Component {
public:
    static void Reflect(TypeBuilder& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
