#pragma once

#include <vector>

#include "Engine/UI/CanvasProjection.h"
#include "Engine/UI/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One graphic as its canvas would draw it this frame.
struct UiElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;   // the root canvas
    UiRect rect;                // the graphic's rectangle, local
    CanvasProjection projection;
    int sortingOrder = 0;
    int sequence = 0;           // hierarchy order over all canvases
    float alpha = 1;
    bool blocksRaycasts = true;
    bool raycastable = true;    // its canvas takes raycasts
    bool clipped = false;
    UiRect clip;                // screen pixels
};

// Walks the active trees of the canvases and lists their enabled graphics
// back to front: by sorting order (a nested canvas that overrides the
// sorting is a group of its own), then in hierarchy order, a parent before
// its children. Group alpha, group flags and mask clipping are worked out on
// the way down.
class CanvasWalker {
public:
    static void Collect(const std::vector<Canvas*>& roots, std::vector<UiElement>& out);

private:
    struct State {
        Canvas* root = nullptr;
        CanvasProjection projection;
        int sortingOrder = 0;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        UiRect clip;
        UiRect parentRect;
    };
    static void Walk(GameObject& object, State state, bool isRoot, std::vector<UiElement>& out);
};

}  // namespace engine
