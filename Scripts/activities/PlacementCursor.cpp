/*
 * Turns input actions into a cursor position and checks the footprint there. Handle passes press,
 * point and move actions to the matching methods and returns a command for what the owner must
 * decide. A press and its release mark out a drag, which OnPointWorld follows using
 * _lastCursorPosition and _cursorOffset. Check then probes the floor and counts overlaps at the
 * resulting position.
 */
#include "Scripts/activities/PlacementCursor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Rendering/Camera.h"

namespace {

constexpr glm::vec3 Down{0, -1, 0};

std::uint32_t MaskOf(std::string_view layer) {
    return static_cast<std::uint32_t>(engine::LayerMask::GetMask({layer}));
}

}  // namespace

void PlacementCursor::OnPress(bool released, bool touch) {
    _touchControl = touch;
    if (released) {
        // Zero ends the drag, so the next touch measures its offset afresh; _pointerUp makes
        // OnPoint ignore moves until the next press.
        _lastCursorPosition = glm::vec3(0);
        _pointerUp = true;
    } else {
        _pointerUp = false;
    }
}

void PlacementCursor::OnPointWorld(glm::vec3 world) {
    if (_lastCursorPosition != glm::vec3(0)) {
        // With the cursor at x 5 and a first touch at 2, the offset is 3. Moving the finger to 4
        // puts the cursor at 7, or at 8 if the stick added 1 in between.
        _cursorPosition = world + _cursorOffset + (_cursorPosition - _lastCursorPosition);
    } else if (_touchControl) {
        _cursorOffset = _cursorPosition - world;
    }
    _lastCursorPosition = _cursorPosition;
}

void PlacementCursor::OnPoint(glm::vec2 screen, const engine::Camera& camera) {
    if (screen == glm::vec2(0) || _pointerUp) return;
    float depth = camera.GetGameObject().GetTransform().Position().y;
    OnPointWorld(camera.ScreenToWorldPoint({screen.x, screen.y, depth}));
}

PlacementCursor::Command PlacementCursor::Handle(const engine::InputActionContext& context,
                                                 const engine::Camera* camera, bool touchScheme) {
    const std::string& action = context.actionName;
    if (action == "Press") {
        if (context.Canceled()) {
            OnPress(true, touchScheme);
        } else if (context.Started() || context.Performed()) {
            OnPress(false, touchScheme);
        } else {
            _touchControl = touchScheme;
        }
    } else if (action == "Point") {
        if (camera != nullptr) OnPoint(context.ReadVector2(), *camera);
    } else if (action == "Move") {
        OnMove(context.ReadVector2());
    } else if ((action == "Interact" || action == "Tap") && context.Performed()) {
        return Command::Interact;
    } else if (action == "Escape" && context.Performed()) {
        return Command::Escape;
    }
    return Command::None;
}

std::array<glm::vec3, 4> PlacementCursor::ProbeOffsets(float radius) {
    return {glm::vec3{0, 0, radius}, glm::vec3{0, 0, -radius}, glm::vec3{-radius, 0, 0}, glm::vec3{radius, 0, 0}};
}

bool PlacementCursor::OnFloor(float radius, std::uint32_t floorLayerMask) const {
    for (const glm::vec3& offset : ProbeOffsets(radius)) {
        glm::vec3 origin{_cursorPosition.x + offset.x, ProbeHeight, _cursorPosition.z + offset.z};
        // One miss is enough to refuse the place. The rays run from height 5 down to -5, so the
        // cursor's own height plays no part.
        if (!engine::Physics::Raycast(origin, Down, nullptr, ProbeLength, floorLayerMask)) return false;
    }
    return true;
}

int PlacementCursor::CountOverlaps(float radius, std::uint32_t layerMask) const {
    engine::Collider* hits[MaxOverlaps] = {};
    return engine::Physics::OverlapSphereNonAlloc(_cursorPosition, radius, hits, MaxOverlaps, layerMask);
}

int PlacementCursor::CountSphereCastHits(float radius, float distance, std::uint32_t layerMask) const {
    engine::RaycastHit hits[MaxOverlaps];
    return engine::Physics::SphereCastNonAlloc(_cursorPosition, radius, Down, hits, MaxOverlaps, distance, layerMask);
}

PlacementCursor::Tint PlacementCursor::Check(float radius, std::string_view floorLayer, std::string_view pieceLayer) {
    bool onFloor = OnFloor(radius, MaskOf(floorLayer));
    // The ghost alone counts 1 and passes; a second collider makes 2 and is refused. Off the floor
    // the count is 0, yet the tint is still Invalid because TintFor needs the floor as well.
    _collisionHitsCount = onFloor ? CountOverlaps(radius, MaskOf(pieceLayer)) : 0;
    return TintFor(onFloor, _collisionHitsCount);
}
