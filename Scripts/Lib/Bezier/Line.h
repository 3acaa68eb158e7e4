#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// Two points kept in content; nothing reads them while the game runs.
class Line : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    glm::vec3 p0{0};
    glm::vec3 p1{0};
};
