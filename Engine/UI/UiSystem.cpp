/*
 * Drives the UI through a frame and sends its quads to a backend, the renderer's overlay or a
 * software image. Render looks for the renderer first: when there is one, drawing waits for its
 * callback into DrawOverlay, otherwise it happens at once. Either way PrepareFrame raises the
 * notice, lays out and updates selectables before BuildDrawList turns graphics into screen-space
 * quads. Layout compares a snapshot of its inputs with that of the last pass and does nothing
 * while they match. Canvases and selectables are held as raw pointers, so they must unregister
 * before they go away.
 */
#include "Engine/UI/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Window.h"
#include "Engine/UI/CameraCanvasView.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasWalker.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiLayout.h"
#include "Engine/UI/UiSoftwareRenderer.h"

namespace engine {

// Defined here, where CameraCanvasView is a complete type; the header only declares it, and the
// map of unique_ptr needs the full type to destroy its views.
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() { return Engine::Current().GetSystem<UiSystem>(); }

UiSystem* UiSystem::Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<UiSystem>() : nullptr; }

glm::vec2 UiSystem::ScreenSize() const {
    // Both sides must be positive for the set size to count; a zero in either one hands the choice
    // back to the renderer or the application.
    if (_screenSize.x > 0 && _screenSize.y > 0) return _screenSize;
    // The hooked renderer lives as long as this system: both are the engine's.
    if (Renderer* renderer = _renderer ? _renderer : Renderer::Find(); renderer && renderer->HasTarget()) {
        return {static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())};
    }
    const auto& screen = Application::Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void UiSystem::Register(Canvas& canvas) {
    // Registering again keeps the single entry and its place in the list, but still marks the
    // layout.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
    UiLayout::MarkDirty();
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    UiLayout::MarkDirty();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _canvases) {
        if (canvas->IsDestroyed() || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        roots.push_back(canvas);
    }
    // The sort is stable, so canvases with equal sorting order keep the order in which they
    // registered.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void UiSystem::Register(Selectable& selectable) {
    if (std::find(_selectables.begin(), _selectables.end(), &selectable) == _selectables.end()) {
        _selectables.push_back(&selectable);
    }
}

void UiSystem::Unregister(Selectable& selectable) { std::erase(_selectables, &selectable); }

EventSystem* UiSystem::CurrentEventSystem() const {
    // The chosen system counts only while it is still in the list. The pointer is compared, not
    // dereferenced, so one that has left the list falls through to the first remaining system, or
    // to null.
    if (_eventSystem && std::find(_eventSystems.begin(), _eventSystems.end(), _eventSystem) != _eventSystems.end()) {
        return _eventSystem;
    }
    return _eventSystems.empty() ? nullptr : _eventSystems.front();
}

void UiSystem::SetCurrentEventSystem(EventSystem* system) { _eventSystem = system; }

const CanvasCamera* UiSystem::ResolveCamera(GameObject& object) const {
    // A resolver replaces the lookup entirely, even when it returns null.
    if (_cameraResolver) return _cameraResolver(object);
    Camera* camera = object.GetComponent<Camera>();
    if (!camera) return nullptr;
    // Views are cached by camera instance, so repeated calls return the same pointer while the
    // camera lives. Entries of dead cameras are dropped here, on the next lookup that finds a
    // camera.
    std::erase_if(_cameraViews, [](const auto& entry) { return !entry.second->Alive(); });
    auto& view = _cameraViews[camera->InstanceId()];
    if (!view) view = std::make_unique<CameraCanvasView>(*camera);
    return view.get();
}

void UiSystem::AttachWindow(Window& window) {
    _screenDpi = window.DisplayDpi();
    // The event system is looked up for each event, so typing follows a change of the current one
    // without attaching again. A move to another display only refreshes the DPI.
    _windowText = window.SdlEvent.Subscribe([this, &window](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            _screenDpi = window.DisplayDpi();
            return;
        }
        EventSystem* events = CurrentEventSystem();
        if (!events) return;
        if (event.type == SDL_TEXTINPUT) {
            events->ProcessTextInput(event.text.text);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
            events->ProcessBackspace();
        }
    });
}

void UiSystem::BeginFrame() {
    if (EventSystem* system = CurrentEventSystem()) system->Process();
}

void UiSystem::LateUpdate() { LayOutChanged(); }

void UiSystem::PrepareFrame() {
    // The notice comes before layout so that what its listeners change is laid out and drawn in
    // this same frame.
    WillRenderCanvases.Raise();
    LayOutChanged();
    // Iterates over a copy, since UpdateState may lead to selectables registering or
    // unregistering, which would invalidate iterators into the member.
    auto selectables = _selectables;
    for (Selectable* selectable : selectables) selectable->UpdateState();
}

void UiSystem::HookRenderer() {
    Renderer* renderer = Renderer::Find();
    // Render calls this each frame; the early return keeps one subscription per renderer. When the
    // renderer is gone, _renderer becomes null and Render draws by itself again.
    if (renderer == _renderer) return;
    _renderer = renderer;
    _rendererHook.Reset();
    if (renderer) _rendererHook = renderer->BeforeCanvasesRender.Subscribe([this] { DrawOverlay(); });
}

void UiSystem::DrawOverlay() {
    // Reached only through the hook, which is subscribed only with a renderer set, so _renderer is
    // not null here.
    if (!_backend && !_renderer->HasTarget()) {
        // Nothing to draw into: canvases still hear the notice and lay out.
        WillRenderCanvases.Raise();
        LayOutChanged();
        return;
    }
    PrepareFrame();
    BuildDrawList(_drawList);
    // The backend takes precedence even with a renderer present; the renderer then only decides
    // when the UI is drawn.
    if (_backend) {
        _backend->DrawUi(_drawList);
    } else if (_renderer) {
        Submit(_drawList, *_renderer);
    }
}

void UiSystem::Submit(const UiDrawList& list, Renderer& renderer) {
    float height = static_cast<float>(renderer.Height());
    RenderQueue& overlay = renderer.Overlay();
    for (const UiQuad& quad : list.quads) {
        const auto& c = quad.corners;
        // Ours run lower-left, upper-left, upper-right, lower-right with y up;
        // the queue takes lower-left, lower-right, upper-left, upper-right with y down.
        const glm::vec2 corners[4] = {{c[0].x, height - c[0].y}, {c[3].x, height - c[3].y},
                                      {c[1].x, height - c[1].y}, {c[2].x, height - c[2].y}};
        // Listed in the queue's corner order, with v flipped as well because the queue measures it
        // downwards.
        const glm::vec2 uv[4] = {{quad.uvMin.x, 1 - quad.uvMin.y}, {quad.uvMax.x, 1 - quad.uvMin.y},
                                 {quad.uvMin.x, 1 - quad.uvMax.y}, {quad.uvMax.x, 1 - quad.uvMax.y}};
        DrawOptions options;
        options.sortingOrder = quad.sortingOrder;
        if (quad.clipped) {
            // Edges are rounded first and sizes taken from the rounded edges, so clips that touch
            // stay touching. The upper edge becomes the top row: on a screen 600 high, a clip with
            // y 100 and height 200 gives top 300 and bottom 500.
            int x0 = static_cast<int>(std::lround(quad.clip.x));
            int x1 = static_cast<int>(std::lround(quad.clip.x + quad.clip.width));
            int top = static_cast<int>(std::lround(height - (quad.clip.y + quad.clip.height)));
            int bottom = static_cast<int>(std::lround(height - quad.clip.y));
            options.clip = PixelRect{x0, top, x1 - x0, bottom - top};
        }
        overlay.AddQuad(quad.texture, corners, uv, Color32::From(quad.color), options);
    }
}

void UiSystem::Render() {
    HookRenderer();
    // The renderer calls back after its world pass.
    if (_renderer) return;
    // With nowhere to draw, listeners still get their notice, but no draw list is built.
    if (!_backend && !_softwareTarget) {
        WillRenderCanvases.Raise();
        return;
    }
    PrepareFrame();
    BuildDrawList(_drawList);
    if (_backend) {
        _backend->DrawUi(_drawList);
    } else {
        UiSoftwareRenderer::Draw(_drawList, *_softwareTarget);
    }
}

// Draws at once, past any backend or renderer. Layout still uses ScreenSize(), not the image's
// size, so the two need to agree for the UI to fill the target. The list also becomes
// LastDrawList().
void UiSystem::DrawTo(Image& target) {
    PrepareFrame();
    BuildDrawList(_drawList);
    UiSoftwareRenderer::Draw(_drawList, target);
}

void UiSystem::UpdateLayout() {
    // A default snapshot has generation 0, while the real counter starts at 1 and only rises, so
    // the comparison fails and a full pass runs.
    _laidOut = {};
    LayOutChanged();
}

// Cheap when nothing changed: the root lists are rebuilt only when the generation or the hierarchy
// stamp moved, while the screen size and camera views are read on each call because they can
// change without a mark.
void UiSystem::LayOutChanged() {
    _layoutInputs.generation = UiLayout::Generation();
    _layoutInputs.hierarchy = Transform::HierarchyStamp();
    // Which canvases are roots changes only with a mark (a canvas enabled or
    // disabled) or a change of parents.
    if (_layoutInputs.generation != _laidOut.generation || _layoutInputs.hierarchy != _laidOut.hierarchy) {
        _layoutRoots = RootCanvases();
        _cameraRoots.clear();
        for (Canvas* root : _layoutRoots) {
            if (root->GetRenderMode() != RenderMode::ScreenSpaceOverlay) _cameraRoots.push_back(root);
        }
    }
    _layoutInputs.screen = ScreenSize();
    _layoutInputs.views.clear();
    for (Canvas* root : _cameraRoots) {
        // The list may date from an earlier call, so a root can have been destroyed since it was
        // gathered.
        if (!root->IsDestroyed()) _layoutInputs.views.push_back({root, root->PixelRect(_layoutInputs.screen).Size()});
    }
    if (_layoutInputs == _laidOut) return;
    // The same check is repeated inside the loop because running one root's layout may destroy
    // another.
    for (Canvas* root : _layoutRoots) {
        if (!root->IsDestroyed()) UiLayout::Run(root->GetGameObject());
    }
    // This generation was read before the pass, so marks made by the pass itself show up as a
    // difference. If it was 7 and is now 9, the stored value becomes 0, and the next call lays out
    // again.
    _laidOut = _layoutInputs;
    // A pass that still moved something runs again, until the layout settles.
    if (UiLayout::Generation() != _laidOut.generation) _laidOut.generation = 0;
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    out.Clear();
    std::vector<UiElement> elements;
    CanvasWalker::Collect(RootCanvases(), elements);
    std::vector<UiQuad> local;
    for (const UiElement& element : elements) {
        Graphic& graphic = *element.graphic;
        const Transform& transform = graphic.GetTransform();
        // Projects the graphic's origin and the point one unit along its x axis; their distance is
        // the number of screen pixels per local unit. Origin (100, 100) and unit (102, 100) give a
        // scale of 2. The floor of 1e-4 keeps it above zero for a graphic scaled to nothing.
        glm::vec2 origin = element.projection.ToScreen(transform.TransformPoint({0, 0, 0}));
        glm::vec2 unit = element.projection.ToScreen(transform.TransformPoint({1, 0, 0}));
        UiMeshContext context;
        context.rect = element.rect;
        context.pixelScale = std::max(glm::length(unit - origin), 1e-4f);
        context.referencePixelsPerUnit = element.canvas->ReferencePixelsPerUnit();
        context.transitionTint = graphic.TransitionTint();
        context.alpha = element.alpha;
        // Already combines the colour with the transition tint and alpha that are also passed
        // separately: a colour alpha of 0.8, a transition alpha of 1 and an element alpha of 0.5
        // give 0.4.
        context.tint = graphic.GetColor() * graphic.TransitionTint();
        context.tint.a *= element.alpha;
        // One buffer serves all elements, so it must be emptied before each Populate, or the
        // previous graphic's quads would be transformed and added again.
        local.clear();
        context.quads = &local;
        graphic.Populate(context);
        // Populate works in the graphic's local space; its corners are taken to the screen here.
        // Clip and sorting order come from the element and overwrite whatever the graphic put in
        // the quad.
        for (UiQuad& quad : local) {
            for (auto& corner : quad.corners) {
                corner = element.projection.ToScreen(transform.TransformPoint({corner, 0}));
            }
            quad.clipped = element.clipped;
            quad.clip = element.clip;
            quad.sortingOrder = element.sortingOrder;
            out.quads.push_back(std::move(quad));
        }
    }
}

}  // namespace engine
