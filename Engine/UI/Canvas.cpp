/*
 * Answers for any canvas in a UI tree what its root decides: render mode, scale factor, camera and
 * pixel rectangle. Those queries go through RootCanvas, which climbs the parents and keeps its
 * result until the hierarchy stamp or the layout generation moves on. Enabled canvases register
 * with UiSystem, which also supplies the screen size and turns the world camera object into a
 * CanvasCamera.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/CanvasCamera.h"
#include "Engine/UI/UiLayout.h"
#include "Engine/UI/UiSystem.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Canvas, Canvas);

void Canvas::Reflect(TypeBuilder& type) {
    type.Field("renderMode", &Canvas::_renderMode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("overrideSorting", &Canvas::_overrideSorting)
        .Field("scaleFactor", &Canvas::_scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::_referencePixelsPerUnit)
        .Field("planeDistance", &Canvas::_planeDistance)
        .Field("raycasts", &Canvas::_raycasts)
        .Field("worldCamera", &Canvas::_worldCamera);
}

Event<>& Canvas::WillRenderCanvases() { return UiSystem::Current().WillRenderCanvases; }

void Canvas::OnEnable() { UiSystem::Current().Register(*this); }

void Canvas::OnDisable() {
    // Find may return null, in which case there is no system to unregister from.
    if (UiSystem* system = UiSystem::Find()) system->Unregister(*this);
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
    std::uint64_t hierarchy = Transform::HierarchyStamp(), generation = UiLayout::Generation();
    if (Canvas* kept = _root.Get(); kept && _rootHierarchy == hierarchy && _rootGeneration == generation) return kept;
    const Canvas* root = this;
    // The climb does not stop at the first canvas: the outermost enabled one wins, and disabled
    // ones are passed over. With no enabled canvas above, this one is its own root, even if it is
    // itself disabled.
    for (Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>(); canvas && canvas->Enabled()) root = canvas;
    }
    _root = const_cast<Canvas*>(root);
    _rootHierarchy = hierarchy;
    _rootGeneration = generation;
    return const_cast<Canvas*>(root);
}

RenderMode Canvas::GetRenderMode() const {
    return RootCanvas()->_renderMode;
}

int Canvas::SortingOrder() const {
    // Example: a leaf and its parent canvas without overrides under a root of order 5 both give 5;
    // if the parent overrides with 10, the leaf gives 10.
    if (_overrideSorting || IsRootCanvas()) return _sortingOrder;
    for (Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            return canvas->SortingOrder();
        }
    }
    return _sortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return std::max(root->_scaleFactor, 0.01f);
}

// Writes to the root even when called on a nested canvas, since ScaleFactor reads only the root's
// value.
void Canvas::SetScaleFactor(float factor) { UiLayout::Change(RootCanvas()->_scaleFactor, std::max(factor, 0.01f)); }

void Canvas::SetRenderMode(RenderMode mode) { UiLayout::Change(_renderMode, mode); }

void Canvas::SetWorldCamera(GameObject* camera) {
    _worldCamera = camera;
    UiLayout::MarkDirty();
}

const CanvasCamera* Canvas::Camera() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    GameObject* camera = root->_worldCamera.Get();
    UiSystem* system = UiSystem::Find();
    return camera && system ? system->ResolveCamera(*camera) : nullptr;
}

UiRect Canvas::PixelRect() const {
    if (const CanvasCamera* camera = Camera()) return camera->PixelRect();
    return PixelRect(UiSystem::Current().ScreenSize());
}

UiRect Canvas::PixelRect(glm::vec2 screen) const {
    if (const CanvasCamera* camera = Camera()) return camera->PixelRect();
    return {0, 0, screen.x, screen.y};
}

}  // namespace engine
