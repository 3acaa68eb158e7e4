#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    static void Reflect(TypeBuilder& type);
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);
    ColliderShape Shape() const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
