/*
 * Stores only the local pose and works out world values by walking up the parents on each call.
 * World setters convert into the parent's space and go through the local setters, which raise the
 * change stamp. Changes of parent keep three things in step: the parent's child list, the scene's
 * root list and the stamps that caches compare.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -450 gives -90 here and 270 after the next line.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Values a hair below 360 read as 0, as the rounding noise they are.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0;
    return wrapped;
}
}  // namespace

glm::quat Transform::EulerToQuaternion(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The product Y*X*Z acts on a vector from the right, so z turns first. The angles (0, 90, 0)
    // turn forward (0, 0, 1) into (1, 0, 0).
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::QuaternionToEuler(const glm::quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    // The angles come out in the order y, x, z and are put back into x, y, z below. A quaternion
    // that isn't of unit length would not give a pure rotation matrix, hence the normalize.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // No direction to look along: the result is the identity rotation.
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // `up` is parallel to `forward`, so their cross product vanishes and world z stands in for
    // `up`. Looking straight up, (0, 1, 0), gives x = (-1, 0, 0) and y = (0, 0, 1). If `forward`
    // lies along z as well, x is fixed to (1, 0, 0).
    if (glm::length(x) < 1e-6f) {
        x = glm::cross(glm::vec3(0, 0, 1), z);
        if (glm::length(x) < 1e-6f) x = glm::vec3(1, 0, 0);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 Transform::LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

std::uint64_t Transform::ChangeStamp() const {
    std::uint64_t newest = _stamp;
    // Moving a parent changes this world pose without touching this stamp, so the parents count
    // too: an own stamp of 5 under a parent stamped 9 gives 9.
    for (const Transform* at = _parent; at; at = at->_parent) newest = std::max(newest, at->_stamp);
    return newest;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Read from the right: scale, then rotate, then translate.
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    // The local position is a point in the parent's space, so the parent's matrix, not this one's,
    // takes it to the world.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuaternionToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

// A product per axis that ignores rotation: 2 on the parent's x and 3 here give 6, even if this
// object is turned against its parent.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    // The 1 in w makes the translation apply.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1));
}

// Rotation only: neither position nor scale changes the result, so the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

Transform& Transform::Root() {
    Transform* at = this;
    while (at->_parent) at = at->_parent;
    return *at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Goes down one level for each name in the path. The first living child with the name is taken for
// good: if "a/b" finds no "b" under the first "a", a second "a" is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->_children) {
            if (!child->GetGameObject().IsDestroyed() && child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Still being at the start means the path was empty, which counts as not found.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::SiblingIndex() const {
    if (_parent) {
        auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (Scene* scene = _owner->GetScene()) {
        // Objects without a parent are ordered by the scene's root list instead.
        auto& roots = scene->RootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), _owner) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the last valid place is the count of the others: among three
    // siblings, an index of 3 becomes 2. SetAsLastSibling relies on this by passing the full child
    // count.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    ++_hierarchyStamps;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->ChildCount() : 0); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at; at = at->_parent) {
        if (at == &other) return true;
    }
    return false;
}

// Only unlinks from the parent. Listing the object among the scene's roots is left to the caller,
// as SetParent does.
void Transform::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
        Touch();
        ++_hierarchyStamps;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    // The world pose must be read while the old parent is still linked.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    Scene* oldScene = _owner->GetScene();
    // Has to come before DetachFromParent, which clears `_parent` and would make every object look
    // like a root here.
    if (!_parent && oldScene) oldScene->RemoveRoot(_owner);
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        _owner->MoveToScene(parent->_owner->GetScene());
    } else if (oldScene) {
        oldScene->AddRoot(_owner);
    }
    if (worldPositionStays) {
        // The new parent is already linked, so these setters convert into its space.
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // Divides out the parent's scale: a world scale of 6 under a parent of 2 becomes 3. On an
        // axis where the parent's scale is 0 the world value is taken as it is.
        _localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    // Needed even if no local value changed, because a new parent alone can change the world pose.
    Touch();
    ++_hierarchyStamps;
    _owner->RefreshActiveInHierarchy();
}

}  // namespace engine
