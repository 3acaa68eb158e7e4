#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace engine {

class TypeBuilder;

// Cuts its footprint out of the navigation mesh while enabled on an active
// object, so agents path around it; follows its object when it moves.
// `shape` is "Box" (size, turned about y with its object) or "Capsule"
// (radius and height, upright).
class NavMeshObstacle : public Component {
public:
    NavMeshObstacle() = default;
    static void Reflect(TypeBuilder& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetSize(glm::vec3 size) { _size = size; }
    void SetCenter(glm::vec3 center) { _center = center; }
    NavObstacleDesc Desc() const;
    // Called by the navigation system each frame.
    void SyncPose();

private:
    std::string _shape = "Box";
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    NavObstacleId _id = 0;
};

}  // namespace engine
