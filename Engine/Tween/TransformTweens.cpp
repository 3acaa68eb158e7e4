#include "Engine/Tween/TransformTweens.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tweens.h"

namespace engine {

namespace {

Ref<GameObject> OwnerOf(Transform& transform) { return Ref<GameObject>(&transform.GetGameObject()); }

// Reads and writes of one transform property through the object's Ref, so a
// destroyed object is never touched.
template <class Get, class Set>
Tween Bound(Transform& transform, Get get, Set set, std::invoke_result_t<Get, Transform&> to, double duration) {
    using T = std::invoke_result_t<Get, Transform&>;
    Ref<GameObject> owner = OwnerOf(transform);
    return Tweens::To([owner, get] { return owner ? get(owner->GetTransform()) : T{}; },
                      [owner, set](T value) {
                          if (owner) {
                              set(owner->GetTransform(), value);
                          }
                      },
                      to, duration)
        .SetTarget(owner);
}

// Rotations ease from the start (taken when the tween starts) to the end
// along the shorter arc; `relative` turns by `degrees` instead.
Tween Rotation(Transform& transform, glm::vec3 degrees, bool relative, double duration) {
    struct Arc {
        glm::quat from{1, 0, 0, 0};
        glm::quat to{1, 0, 0, 0};
    };
    auto arc = std::make_shared<Arc>();
    glm::quat turn = Transform::EulerToQuaternion(degrees);
    Ref<GameObject> owner = OwnerOf(transform);
    return Tweens::To(
               [owner, arc, turn, relative] {
                   if (owner) {
                       arc->from = owner->GetTransform().LocalRotation();
                       arc->to = relative ? arc->from * turn : turn;
                       if (glm::dot(arc->from, arc->to) < 0) {
                           arc->to = -arc->to;
                       }
                   }
                   return 0.0f;
               },
               [owner, arc](float t) {
                   if (owner) {
                       owner->GetTransform().SetLocalRotation(glm::normalize(glm::slerp(arc->from, arc->to, t)));
                   }
               },
               1.0f, duration)
        .SetTarget(owner);
}

Tween Blendable(Transform& transform, bool local, glm::vec3 by, double duration) {
    Ref<GameObject> owner = OwnerOf(transform);
    return Tweens::BlendableBy(
               [owner, local] {
                   if (!owner) {
                       return glm::vec3(0);
                   }
                   return local ? owner->GetTransform().LocalPosition() : owner->GetTransform().Position();
               },
               [owner, local](glm::vec3 position) {
                   if (!owner) {
                       return;
                   }
                   if (local) {
                       owner->GetTransform().SetLocalPosition(position);
                   } else {
                       owner->GetTransform().SetPosition(position);
                   }
               },
               by, duration)
        .SetTarget(owner);
}

}  // namespace

Tween TransformTweens::Move(Transform& transform, glm::vec3 to, double duration) {
    return Bound(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, glm::vec3 p) { t.SetPosition(p); }, to,
        duration);
}

Tween TransformTweens::LocalMove(Transform& transform, glm::vec3 to, double duration) {
    return Bound(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 p) { t.SetLocalPosition(p); }, to, duration);
}

Tween TransformTweens::Axis(Transform& transform, int axis, bool local, float to, double duration) {
    return Bound(
        transform, [axis, local](Transform& t) { return (local ? t.LocalPosition() : t.Position())[axis]; },
        [axis, local](Transform& t, float v) {
            glm::vec3 p = local ? t.LocalPosition() : t.Position();
            p[axis] = v;
            if (local) {
                t.SetLocalPosition(p);
            } else {
                t.SetPosition(p);
            }
        },
        to, duration);
}

Tween TransformTweens::MoveX(Transform& transform, float to, double duration) { return Axis(transform, 0, false, to, duration); }
Tween TransformTweens::MoveY(Transform& transform, float to, double duration) { return Axis(transform, 1, false, to, duration); }
Tween TransformTweens::MoveZ(Transform& transform, float to, double duration) { return Axis(transform, 2, false, to, duration); }
Tween TransformTweens::LocalMoveX(Transform& transform, float to, double duration) { return Axis(transform, 0, true, to, duration); }
Tween TransformTweens::LocalMoveY(Transform& transform, float to, double duration) { return Axis(transform, 1, true, to, duration); }
Tween TransformTweens::LocalMoveZ(Transform& transform, float to, double duration) { return Axis(transform, 2, true, to, duration); }

Tween TransformTweens::LocalRotate(Transform& transform, glm::vec3 degrees, double duration) {
    return Rotation(transform, degrees, false, duration);
}

Tween TransformTweens::LocalRotateBy(Transform& transform, glm::vec3 degrees, double duration) {
    return Rotation(transform, degrees, true, duration);
}

Tween TransformTweens::LocalScale(Transform& transform, glm::vec3 to, double duration) {
    return Bound(
        transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, glm::vec3 s) { t.SetLocalScale(s); },
        to, duration);
}

Tween TransformTweens::LocalScale(Transform& transform, float to, double duration) {
    return LocalScale(transform, glm::vec3(to), duration);
}

Tween TransformTweens::BlendableMoveBy(Transform& transform, glm::vec3 by, double duration) {
    return Blendable(transform, false, by, duration);
}

Tween TransformTweens::BlendableLocalMoveBy(Transform& transform, glm::vec3 by, double duration) {
    return Blendable(transform, true, by, duration);
}

}  // namespace engine
