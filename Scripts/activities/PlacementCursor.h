#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
struct InputActionContext;
}  // namespace engine

// The cursor that a build mode steers over a floor: the teashop area moves a
// furniture ghost with it, the tool shed a patch preview. It holds where the
// cursor is and how the pointer drags it, and answers whether a footprint
// there stands on the floor and how many pieces it touches. The owner moves
// its ghost, tints it and decides what Interact and Escape do.
class PlacementCursor {
public:
    // Full stick moves the cursor this many units a second.
    static constexpr float SteerSpeed = 15.0f;
    // Floor probes start at this world height, whatever the cursor's own y,
    // and reach this far down.
    static constexpr float ProbeHeight = 5.0f;
    static constexpr float ProbeLength = 10.0f;
    // Overlaps are counted up to this many; the ghost's own collider is one.
    static constexpr int MaxOverlaps = 2;

    enum class Tint { Valid, Invalid };
    // What an input action asks of the owner after the cursor took its part.
    enum class Command { None, Interact, Escape };

    glm::vec3 Position() const { return _cursorPosition; }
    void SetPosition(glm::vec3 position) { _cursorPosition = position; }
    // Where the cursor stood after the last pointer event; zero while no drag
    // runs.
    glm::vec3 LastPosition() const { return _lastCursorPosition; }
    void SetLastPosition(glm::vec3 position) { _lastCursorPosition = position; }
    glm::vec3 Offset() const { return _cursorOffset; }
    glm::vec3 Movement() const { return _movement; }
    bool TouchControl() const { return _touchControl; }
    bool PointerUp() const { return _pointerUp; }

    // "Move": the stick or keys as (x, 0, y).
    void OnMove(glm::vec2 input) { _movement = {input.x, 0, input.y}; }
    void ClearMovement() { _movement = glm::vec3(0); }
    // Called every frame, placing or not.
    void Steer(float deltaTime) { _cursorPosition += _movement * deltaTime * SteerSpeed; }

    // "Press" in any phase; `touch` is whether the player's scheme is "Touch".
    void OnPress(bool released, bool touch);
    // "Point" with the world point under the pointer. A touch drag keeps the
    // finger's distance to the ghost; stick moves made since the last pointer
    // event are kept too.
    void OnPointWorld(glm::vec3 world);
    // "Point" with a screen position, seen through `camera` at the depth of
    // the camera's height. (0, 0) and moves after a release are ignored.
    void OnPoint(glm::vec2 screen, const engine::Camera& camera);

    // Takes "Move", "Press" and "Point" and names what else the action asks:
    // "Interact" or "Tap" performed, "Escape" performed.
    Command Handle(const engine::InputActionContext& context, const engine::Camera* camera, bool touchScheme);

    // The four probe points around the cursor for a footprint of radius r:
    // +z, -z, -x, +x.
    static std::array<glm::vec3, 4> ProbeOffsets(float radius);
    // Whether all four downward rays hit a collider on `floorLayerMask`.
    bool OnFloor(float radius, std::uint32_t floorLayerMask) const;
    // Colliders on `layerMask` overlapping a sphere of `radius` at the cursor, at
    // most two.
    int CountOverlaps(float radius, std::uint32_t layerMask) const;
    // Colliders on `layerMask` that a sphere of `radius` meets cast straight
    // down from the cursor over `distance`, at most two.
    int CountSphereCastHits(float radius, float distance, std::uint32_t layerMask) const;
    // Invalid off the floor or touching another piece.
    static Tint TintFor(bool onFloor, int overlapCount) {
        return onFloor && overlapCount < MaxOverlaps ? Tint::Valid : Tint::Invalid;
    }

    // One frame's check for a footprint: the floor probes, then the overlap
    // count on the floor (0 off it), kept as CollisionHitsCount. Layers by name.
    Tint Check(float radius, std::string_view floorLayer = "FarmArea", std::string_view pieceLayer = "Pickable");
    int CollisionHitsCount() const { return _collisionHitsCount; }

private:
    glm::vec3 _cursorPosition{0};
    glm::vec3 _lastCursorPosition{0};
    glm::vec3 _cursorOffset{0};
    glm::vec3 _movement{0};
    bool _touchControl = false;
    bool _pointerUp = false;
    int _collisionHitsCount = 0;
};
