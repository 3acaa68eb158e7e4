#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace engine {

class TypeBuilder;

// Base of the colliders that sit on objects. A collider is in the physics
// world while it is enabled on an active object, on its object's layer and at
// its object's pose.
class Collider : public Component {
public:
    Collider() = default;

    static void Reflect(TypeBuilder& type);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    ColliderId Id() const { return _id; }
    // What content marked as ground the navigation mesh is built from.
    virtual bool Walkable() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Brings the world's copy up to the object's transform and layer.
    void SyncPose();
    Pose CurrentPose() const;
    virtual ColliderShape Shape() const = 0;

protected:
    void ShapeChanged();

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};

private:
    ColliderId _id = 0;
    Pose _pose;
    int _layer = 0;
};

}  // namespace engine
