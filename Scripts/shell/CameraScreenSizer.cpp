/*
 * Sets the orthographic size of the camera on the same object once, on Awake, from the screen's
 * height divided by its width.
 */
#include "Scripts/shell/CameraScreenSizer.h"

#include <algorithm>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"

TEATIME_COMPONENT(CameraScreenSizer);

void CameraScreenSizer::Reflect(engine::TypeBuilder& type) {
    type.Field("HeightByWidthFactor", &CameraScreenSizer::HeightByWidthFactor);
}

void CameraScreenSizer::Awake() {
    _camera = GetComponent<engine::Camera>();
    if (!_camera) return;
    const auto& screen = engine::Application::Screen();
    // A 1080 by 1920 screen gives about 1.78, so the default factor of 8 makes the size about
    // 14.2. The max keeps a width of 0 from being the divisor.
    float shape = static_cast<float>(screen.height) / static_cast<float>(std::max(screen.width, 1));
    _camera->SetOrthographicSize(shape * HeightByWidthFactor);
}
