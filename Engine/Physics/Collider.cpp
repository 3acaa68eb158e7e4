#include "Engine/Physics/Collider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Physics/PhysicsSystem.h"

namespace engine {

namespace {

bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

void Collider::Reflect(TypeBuilder& type) {
    type.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
}

Pose Collider::CurrentPose() const {
    const Transform& transform = GetTransform();
    return Pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
}

void Collider::OnEnable() {
    PhysicsSystem& system = PhysicsSystem::Current();
    ColliderDesc desc;
    desc.shape = Shape();
    desc.pose = _pose = CurrentPose();
    desc.layer = _layer = GetGameObject().Layer();
    desc.isTrigger = _isTrigger;
    desc.owner = this;
    _id = system.World().Add(desc);
    system.Register(*this);
}

void Collider::OnDisable() {
    if (_id == 0) {
        return;
    }
    PhysicsSystem& system = PhysicsSystem::Current();
    system.Unregister(*this);
    system.World().Remove(_id);
    _id = 0;
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SyncPose() {
    if (_id == 0) {
        return;
    }
    PhysicsWorld& world = PhysicsSystem::Current().World();
    Pose pose = CurrentPose();
    if (!SamePose(pose, _pose)) {
        _pose = pose;
        world.SetPose(_id, pose);
    }
    int layer = GetGameObject().Layer();
    if (layer != _layer) {
        _layer = layer;
        world.SetLayer(_id, layer);
    }
}

void Collider::ShapeChanged() {
    if (_id != 0) {
        PhysicsSystem& system = PhysicsSystem::Current();
        system.World().SetShape(_id, Shape());
        if (Walkable()) {
            system.WalkableChanged.Raise(*this, true);
        }
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (_id != 0) {
        PhysicsSystem::Current().World().SetTrigger(_id, isTrigger);
    }
}

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

}  // namespace engine
