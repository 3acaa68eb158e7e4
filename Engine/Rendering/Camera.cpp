/*
 * Turns a camera's transform and projection settings into conversions between world, camera,
 * viewport and screen space, and into a visibility test for boxes. The conversions are chained:
 * screen points pass through viewport space and viewport points through camera space, and a ray is
 * drawn through two converted points. HalfExtent() holds the projection they share. Enabling and
 * disabling add the camera to the renderer and take it out again, and the renderer also answers
 * which cameras are active.
 */
#include "Engine/Rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Renderer.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Camera, Camera);

void Camera::Reflect(TypeBuilder& type) {
    type.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("orthographic", &Camera::_orthographic)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Field("clearFlags", &Camera::_clearFlags)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("cullingLayers", &Camera::_cullingLayers)
        .Field("depth", &Camera::_depth);
}

Camera* Camera::Main() {
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->ActiveCameras() : std::vector<Camera*>{};
}

void Camera::Awake() {
    // Layer names, when given, replace the numeric mask. With none the mask stays as it is, by
    // default -1 with every bit set.
    if (!_cullingLayers.empty()) _cullingMask = LayerMask::GetMask(_cullingLayers);
}

void Camera::OnEnable() { Renderer::Current().Register(*this); }

void Camera::OnDisable() {
    // Find() may give null, and then there is nothing to unregister from. OnDestroy() also comes
    // through here, so one camera can be unregistered twice.
    if (Renderer* renderer = Renderer::Find()) renderer->Unregister(*this);
}

void Camera::OnDestroy() { OnDisable(); }

int Camera::PixelWidth() const {
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->Width() : Application::Screen().width;
}

int Camera::PixelHeight() const {
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->Height() : Application::Screen().height;
}

float Camera::Aspect() const {
    int height = PixelHeight();
    // A target without height counts as square, which avoids a division by zero.
    return height > 0 ? static_cast<float>(PixelWidth()) / height : 1.0f;
}

glm::vec2 Camera::HalfExtent() const {
    // With a 60 degree field of view the half height is tan(30°), about 0.577 at depth 1. A
    // 1920x1080 target then gives a half width of about 1.026.
    float halfHeight = _orthographic ? _orthographicSize : std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToCameraPoint(const glm::vec3& world) const {
    const Transform& transform = GetTransform();
    // Position is taken off before the rotation is undone. Scale plays no part, so z remains a
    // distance in world units.
    return glm::inverse(transform.Rotation()) * (world - transform.Position());
}

glm::vec3 Camera::CameraToWorldPoint(const glm::vec3& local) const {
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 view = WorldToCameraPoint(world);
    glm::vec2 half = HalfExtent();
    float scale = _orthographic ? 1.0f : view.z;
    // A point level with the eye has no perspective image. The tiny depth avoids a division by
    // zero and sends an off-axis point far outside 0..1.
    if (scale == 0) scale = 1e-6f;
    // The view spans -half to +half, mapped to 0..1. With an orthographic size of 5, a point 2.5
    // above the centre gets y = 0.5 + 0.5 * 2.5 / 5 = 0.75.
    return {0.5f + 0.5f * view.x / (half.x * scale), 0.5f + 0.5f * view.y / (half.y * scale), view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 half = HalfExtent();
    // In perspective the offset grows with depth, so at depth 0 each viewport point lands on the
    // eye itself.
    float scale = _orthographic ? 1.0f : viewport.z;
    glm::vec3 view((viewport.x * 2 - 1) * half.x * scale, (viewport.y * 2 - 1) * half.y * scale, viewport.z);
    return CameraToWorldPoint(view);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    // At least one pixel is assumed, so that an empty target does not divide by zero.
    float width = static_cast<float>(std::max(PixelWidth(), 1));
    float height = static_cast<float>(std::max(PixelHeight(), 1));
    return {screen.x / width, screen.y / height, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
    // A second point one unit deeper gives the direction. In perspective the rays fan out from the
    // eye, while in orthographic view they all run along the camera's forward.
    glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::IsVisible(const Bounds& bounds) const {
    glm::vec3 min = bounds.Min(), max = bounds.Max();
    glm::vec2 half = HalfExtent();
    const Transform& transform = GetTransform();
    glm::mat3 toView = glm::mat3_cast(glm::inverse(transform.Rotation()));
    glm::vec3 eye = transform.Position();
    // A box is out when all eight corners are beyond the same plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        glm::vec3 v = toView * (corner - eye);
        // The side planes open with depth in perspective: with half.x = 1, a corner at z = 10 is
        // beyond the right plane only when x > 10.
        float reach = _orthographic ? 1.0f : v.z;
        outside[0] += v.z < _nearClipPlane;
        outside[1] += v.z > _farClipPlane;
        outside[2] += v.x < -half.x * reach;
        outside[3] += v.x > half.x * reach;
        outside[4] += v.y < -half.y * reach;
        outside[5] += v.y > half.y * reach;
    }
    // The answer leans towards visible. A box outside near an edge of the volume can have its
    // corners split between two planes, and it still passes.
    return std::none_of(outside, outside + 6, [](int count) { return count == 8; });
}

std::uint64_t Camera::ViewStamp() const {
    ViewKey key{GetTransform().ChangeStamp(), _fieldOfView, _orthographicSize, _nearClipPlane, _farClipPlane,
                _orthographic, PixelWidth(), PixelHeight()};
    // One count for all cameras, so that no two views ever share a stamp.
    static std::uint64_t views = 0;
    // A stamp of 0 means none was given yet, so the first call takes one even if the key equals
    // the default. After that the stamp changes only when a part of the key does; colour, mask and
    // depth are not in it.
    if (!(key == _viewKey) || _viewStamp == 0) {
        _viewKey = key;
        _viewStamp = ++views;
    }
    return _viewStamp;
}

}  // namespace engine
