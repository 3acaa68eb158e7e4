#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/UI/UiDrawList.h"

namespace engine {

class CameraCanvasView;
class Canvas;
class CanvasCamera;
class Renderer;
class Window;
class EventSystem;
class GameObject;
class Image;
class Selectable;

// Whatever else should draw the UI's quads; with the engine's renderer
// present the UI goes into its overlay pass, and without either the UI
// draws into a software target when it has one.
class UiRenderBackend {
public:
    virtual ~UiRenderBackend() = default;
    virtual void DrawUi(const UiDrawList& list) = 0;
};

// The UI's part of the frame: the current event system reads input at the
// start of the frame; layout runs after the late updates; before drawing the
// canvases hear WillRenderCanvases, then they are laid out again and drawn
// in sorting order. With the engine's renderer this happens when the
// renderer announces the canvases (after the world pass), as triangles of
// its overlay queue.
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

    // The screen that overlay canvases fill: as set, else the renderer's
    // target, else the application's window size.
    glm::vec2 ScreenSize() const;
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    // Dots per inch of the screen; 0 when it does not say. A window reports
    // its display's (AttachWindow); headless runs and tests set it.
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

    // Runs the layout groups and size fitters of every canvas now, changed or
    // not; the frame itself lays out only after something it reads changed.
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

    // Submits the list to the renderer's overlay queue (screen y flipped).
    static void Submit(const UiDrawList& list, Renderer& renderer);

    // A canvas's camera object to its view: the renderer's Camera on it
    // unless a resolver says otherwise.
    using CameraResolver = std::function<const CanvasCamera*(GameObject&)>;
    // Typed text and backspace from the window reach the selected input field.
    void AttachWindow(Window& window);
    void DetachWindow() { _windowText.Reset(); }
    void SetCameraResolver(CameraResolver resolver) { _cameraResolver = std::move(resolver); }
    const CanvasCamera* ResolveCamera(GameObject& object) const;

    UiSystem();
    ~UiSystem() override;

private:
    void PrepareFrame();
    // The frame's layout: only when something it reads changed since the last.
    void LayOutChanged();
    void HookRenderer();
    void DrawOverlay();

    std::vector<Canvas*> _canvases;
    std::vector<Selectable*> _selectables;
    EventSystem* _eventSystem = nullptr;
    std::vector<EventSystem*> _eventSystems;
    UiDrawList _drawList;
    UiRenderBackend* _backend = nullptr;
    Image* _softwareTarget = nullptr;
    CameraResolver _cameraResolver;
    mutable std::map<std::uint64_t, std::unique_ptr<CameraCanvasView>> _cameraViews;
    Renderer* _renderer = nullptr;
    Subscription _rendererHook;
    Subscription _windowText;
    // What the last layout was made from: it runs again when any of it changes.
    // Marks cover every root's mode, factor and camera, so besides them only
    // the screen and the views of the roots that a camera shows are read.
    struct LayoutInputs {
        std::uint64_t generation = 0;
        std::uint64_t hierarchy = 0;
        glm::vec2 screen{0, 0};
        std::vector<std::pair<Canvas*, glm::vec2>> views;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs _laidOut;
    LayoutInputs _layoutInputs;
    std::vector<Canvas*> _layoutRoots;
    std::vector<Canvas*> _cameraRoots;
    glm::vec2 _screenSize{0, 0};
    float _screenDpi = 96;

    friend class EventSystem;
};

}  // namespace engine
