#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. The world
// is y-up and left-handed: x right, z forward. Euler angles are degrees,
// applied z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner), _stamp(++_stamps) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        if (_localPosition == position) return;
        _localPosition = position;
        Touch();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) {
        if (_localRotation == rotation) return;
        _localRotation = rotation;
        Touch();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        if (_localScale == scale) return;
        _localScale = scale;
        Touch();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void Translate(const glm::vec3& offset) { SetPosition(Position() + offset); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;

    Transform* Parent() const { return _parent; }
    // Keeps the world pose by default, as moving an object under another does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // A direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

    // Caches of world-space results (bounds, views) keep the stamp they were
    // made at: they still hold while ChangeStamp() is not newer, the newest
    // change of this transform and its parents. Stamps only rise.
    std::uint64_t ChangeStamp() const;
    static std::uint64_t CurrentStamp() { return _stamps; }
    // Rises whenever any transform changes parent or place among its siblings.
    static std::uint64_t HierarchyStamp() { return _hierarchyStamps; }

    static glm::quat EulerToQuaternion(const glm::vec3& degrees);
    // Euler angles in degrees, each in [0, 360).
    static glm::vec3 QuaternionToEuler(const glm::quat& rotation);
    // The rotation that looks along `forward` with `up` roughly up.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
    friend class GameObject;
    friend class ObjectBuilder;
    friend class World;
    void DetachFromParent();
    void Touch() { _stamp = ++_stamps; }
    static inline std::uint64_t _stamps = 0;
    static inline std::uint64_t _hierarchyStamps = 0;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    std::uint64_t _stamp;
};

}  // namespace engine
