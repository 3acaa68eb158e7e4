#pragma once

#include <glm/vec3.hpp>

#include "Engine/Tween/Tween.h"
#include "Engine/Tween/ValueTween.h"  // for From(value) on the tweens made here

namespace engine {

class Transform;

// Shortcuts for tweening a transform. Each tween is bound to the transform's
// object: destroying the object kills it without another write or callback.
// Rotations take the shortest way round.
class TransformTweens {
public:
    static Tween Move(Transform& transform, glm::vec3 to, double duration);
    static Tween MoveX(Transform& transform, float to, double duration);
    static Tween MoveY(Transform& transform, float to, double duration);
    static Tween MoveZ(Transform& transform, float to, double duration);
    static Tween LocalMove(Transform& transform, glm::vec3 to, double duration);
    static Tween LocalMoveX(Transform& transform, float to, double duration);
    static Tween LocalMoveY(Transform& transform, float to, double duration);
    static Tween LocalMoveZ(Transform& transform, float to, double duration);
    // To Euler angles in degrees.
    static Tween LocalRotate(Transform& transform, glm::vec3 degrees, double duration);
    // Turns by Euler angles in degrees from wherever the rotation is when it starts.
    static Tween LocalRotateBy(Transform& transform, glm::vec3 degrees, double duration);
    static Tween LocalScale(Transform& transform, glm::vec3 to, double duration);
    static Tween LocalScale(Transform& transform, float to, double duration);

    // Moves that add up: several on one transform at once sum their offsets
    // (a lift, a throw and a fly-in together), and other writes to the
    // position between frames are kept.
    static Tween BlendableMoveBy(Transform& transform, glm::vec3 by, double duration);
    static Tween BlendableLocalMoveBy(Transform& transform, glm::vec3 by, double duration);

private:
    static Tween Axis(Transform& transform, int axis, bool local, float to, double duration);
};

}  // namespace engine
