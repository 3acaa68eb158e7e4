#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Rendering/Bounds.h"

namespace engine {

class TypeBuilder;

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

// A view of the world: perspective (vertical field of view in degrees) or
// orthographic (half the view's height in world units). It looks along its
// transform's forward (+z) with its up (+y). Coordinates it converts between:
//   viewport: 0..1 across the screen from the bottom left, z = depth;
//   screen: pixels from the bottom left, z = depth in world units.
class Camera : public Component {
public:
    static void Reflect(TypeBuilder& type);

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order (lowest depth first).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool RendersLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask & (1 << layer)) != 0; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // The size of what it draws into: the render target, or the screen
    // settings when there is none.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Camera space: x right, y up, z forward from the camera, world units.
    glm::vec3 WorldToCameraPoint(const glm::vec3& world) const;
    glm::vec3 CameraToWorldPoint(const glm::vec3& local) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under a screen point at depth `screen.z`.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    // Whether any part of the box may be inside the view volume.
    bool IsVisible(const Bounds& bounds) const;
    // Rises whenever what the camera sees may have changed: it or a parent
    // moved, or its projection or the size it draws into changed.
    std::uint64_t ViewStamp() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Half the view's width and height at depth 1 (perspective) or in
    // world units (orthographic).
    glm::vec2 HalfExtent() const;

    float _fieldOfView = 60;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    int _cullingMask = -1;
    std::vector<std::string> _cullingLayers;
    float _depth = 0;

    struct ViewKey {
        std::uint64_t transform = 0;
        float fieldOfView = 0, orthographicSize = 0, nearClip = 0, farClip = 0;
        bool orthographic = false;
        int width = 0, height = 0;
        bool operator==(const ViewKey&) const = default;
    };
    mutable ViewKey _viewKey;
    mutable std::uint64_t _viewStamp = 0;
};

}  // namespace engine
