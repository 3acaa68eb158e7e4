#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/UiRect.h"

namespace engine {

class CanvasCamera;
class GameObject;
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. On the screen (overlay, or the view of a camera) its
// world space is screen pixels: the root's rectangle is the screen divided by
// the scale factor, and its children are laid out in those units. In world
// space its rectangle is its own RectTransform's, in world units, seen
// through `worldCamera`. A canvas inside another is a sorting group of its
// own when it overrides the sorting.
class Canvas : public Component {
public:
    static void Reflect(TypeBuilder& type);

    // Raised once a frame before canvases are laid out and drawn.
    static Event<>& WillRenderCanvases();

    void OnEnable() override;
    void OnDisable() override;

    RenderMode GetRenderMode() const;
    // The mode, the factor and the camera decide the root's size, so
    // changing them marks the layout.
    void SetRenderMode(RenderMode mode);
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // A nested canvas without its own sorting takes its parent canvas's.
    int SortingOrder() const;
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The root's factor applies to the whole tree; at least 0.01.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    float PlaneDistance() const { return _planeDistance; }
    bool ReceivesRaycasts() const { return _raycasts; }
    void SetReceivesRaycasts(bool value) { _raycasts = value; }

    const Ref<GameObject>& WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(GameObject* camera);
    // The camera that shows the canvas, or null for an overlay (and when the
    // camera cannot be resolved).
    const CanvasCamera* Camera() const;

    // Where the canvas lands on the screen, in pixels; for a world-space
    // canvas the screen (or its camera's view).
    UiRect PixelRect() const;
    // The same, given the screen's size (for a frame that asks every canvas).
    UiRect PixelRect(glm::vec2 screen) const;
    glm::vec2 RenderingDisplaySize() const { return PixelRect().Size(); }

private:
    // The root found last, kept while no parent changes and no canvas is
    // enabled or disabled (each of those marks the layout).
    mutable Ref<Canvas> _root;
    mutable std::uint64_t _rootHierarchy = 0;
    mutable std::uint64_t _rootGeneration = 0;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
    float _planeDistance = 100;
    bool _raycasts = true;
    Ref<GameObject> _worldCamera;
};

}  // namespace engine
