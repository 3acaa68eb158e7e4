#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/UI/UiDrawList.h"

namespace engine {

class Canvas;
class CanvasCamera;
class EventSystem;
class GameObject;
class Image;
class Selectable;

// Whatever draws the UI's quads over the world (the renderer); without one
// the UI draws into a software target when it has one.
class UiRenderBackend {
public:
    virtual ~UiRenderBackend() = default;
    virtual void DrawUi(const UiDrawList& list) = 0;
};

// The UI's part of the frame: the current event system reads input at the
// start of the frame; layout runs after the late updates; before drawing the
// canvases hear WillRenderCanvases, then they are laid out again and drawn
// in sorting order. It runs late in each phase so that it draws after the world.
class UiSystem : public System {
public:
    static UiSystem& Current();
    // Null when the current engine has no UI yet.
    static UiSystem* Find();

    int Order() const override { return 100; }
    void BeginFrame() override;
    void LateUpdate() override;
    void Render() override;

    Event<> WillRenderCanvases;

    // The screen that overlay canvases fill; the application's window size
    // unless set.
    glm::vec2 ScreenSize() const;
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    // Dots per inch of the screen; 0 when it does not say.
    float ScreenDpi() const { return _screenDpi; }
    void SetScreenDpi(float dpi) { _screenDpi = dpi; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Root canvases, enabled and active, in drawing order (lower sorting first).
    std::vector<Canvas*> RootCanvases() const;
    void Register(Selectable& selectable);
    void Unregister(Selectable& selectable);
    const std::vector<Selectable*>& Selectables() const { return _selectables; }

    EventSystem* CurrentEventSystem() const;
    void SetCurrentEventSystem(EventSystem* system);

    // Runs the layout groups and size fitters of every canvas now.
    void UpdateLayout();
    // The quads of every canvas, back to front.
    void BuildDrawList(UiDrawList& out);
    const UiDrawList& LastDrawList() const { return _drawList; }
    // One whole UI frame into `target` (which stands for the screen): the
    // before-render event, layout and drawing.
    void DrawTo(Image& target);

    void SetBackend(UiRenderBackend* backend) { _backend = backend; }
    // Render() draws each frame into `target` when there is no backend.
    void SetSoftwareTarget(Image* target) { _softwareTarget = target; }

    using CameraResolver = std::function<const CanvasCamera*(GameObject&)>;
    void SetCameraResolver(CameraResolver resolver) { _cameraResolver = std::move(resolver); }
    const CanvasCamera* ResolveCamera(GameObject& object) const;

private:
    void PrepareFrame();

    std::vector<Canvas*> _canvases;
    std::vector<Selectable*> _selectables;
    EventSystem* _eventSystem = nullptr;
    std::vector<EventSystem*> _eventSystems;
    UiDrawList _drawList;
    UiRenderBackend* _backend = nullptr;
    Image* _softwareTarget = nullptr;
    CameraResolver _cameraResolver;
    glm::vec2 _screenSize{0, 0};
    float _screenDpi = 96;

    friend class EventSystem;
};

}  // namespace engine
