/*
 * Describes an object's blocking shape to the navigation world. Enabling adds an obstacle built
 * from Desc() and registers the component; SyncPose then sends a fresh Desc() so the obstacle
 * follows its object, and disabling withdraws both. An _id of 0 means no obstacle stands.
 */
#include "Engine/Navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Navigation/NavigationSystem.h"

namespace engine {

TEATIME_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::Reflect(TypeBuilder& type) {
    type.Field("shape", &NavMeshObstacle::_shape)
        .Field("center", &NavMeshObstacle::_center)
        .Field("size", &NavMeshObstacle::_size)
        .Field("radius", &NavMeshObstacle::_radius)
        .Field("height", &NavMeshObstacle::_height);
}

NavObstacleDesc NavMeshObstacle::Desc() const {
    const Transform& transform = GetTransform();
    glm::vec3 scale = glm::abs(transform.LossyScale());
    glm::quat rotation = transform.Rotation();
    NavObstacleDesc desc;
    // The offset keeps the sign of the scale, so a mirrored object mirrors it too, while the sizes
    // below use absolute values.
    desc.center = transform.Position() + rotation * (transform.LossyScale() * _center);
    if (_shape == "Capsule") {
        desc.shape = NavObstacleShape::Capsule;
        // The wider horizontal scale wins, as the footprint stays round: radius 0.5 under scale
        // (2, 1, 3) gives 1.5.
        desc.radius = std::abs(_radius) * std::max(scale.x, scale.z);
        desc.height = std::abs(_height) * scale.y;
    } else {
        desc.shape = NavObstacleShape::Box;
        desc.size = glm::abs(_size) * scale;
        glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        // Only the turn about y is kept, read from where local z points: a forward of (1, 0, 0)
        // gives a quarter turn, about 1.57.
        desc.yawRadians = std::atan2(forward.x, forward.z);
    }
    return desc;
}

void NavMeshObstacle::OnEnable() {
    // This only warns; the box itself comes from Desc(), which takes any name but "Capsule" as
    // one.
    if (_shape != "Box" && _shape != "Capsule") {
        Log::Warning("NavMeshObstacle on '" + GetGameObject().Name() + "': unknown shape \"" + _shape +
                     "\"; treated as a box");
    }
    NavigationSystem& system = NavigationSystem::Current();
    _id = system.World().AddObstacle(Desc());
    system.Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (_id == 0) {
        return;
    }
    NavigationSystem& system = NavigationSystem::Current();
    system.Unregister(*this);
    system.World().RemoveObstacle(_id);
    _id = 0;
}

void NavMeshObstacle::OnDestroy() { OnDisable(); }

void NavMeshObstacle::SyncPose() {
    if (_id != 0) {
        NavigationSystem::Current().World().SetObstacle(_id, Desc());
    }
}

}  // namespace engine
