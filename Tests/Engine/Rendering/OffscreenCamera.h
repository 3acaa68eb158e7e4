#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"

namespace engine {

// An orthographic main camera 4 units high over a 40 x 40 off-screen target
// (10 pixels a unit, looking along +z from z = -10), clearing to black.
inline Camera* MakeOffscreenCamera() {
    if (!Renderer::Current().CreateOffscreen(40, 40)) return nullptr;
    GameObject* object = GameObject::Create("Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(Color::Black());
    return camera;
}

}  // namespace engine
