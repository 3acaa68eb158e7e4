#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/CanvasCamera.h"

namespace engine {

// A renderer camera as a canvas sees it: its whole render target, and its
// own conversions between screen and world.
class CameraCanvasView : public CanvasCamera {
public:
    explicit CameraCanvasView(Camera& camera) : _camera(&camera) {}

    bool Alive() const { return _camera.Alive(); }
    UiRect PixelRect() const override;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const override;
    void ScreenPointToRay(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const override;

private:
    Ref<Camera> _camera;
};

}  // namespace engine
