/*
 * Flattens canvas trees into one list of graphics, each with the rectangle, alpha, clip and
 * sorting order that hold for it. Collect starts a fresh State per visible root, and Walk descends
 * depth first, updating its own copy of State from the components on each object. Because State is
 * passed by value, what one subtree changes never reaches its siblings.
 */
#include "Engine/UI/CanvasWalker.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

void CanvasWalker::Collect(const std::vector<Canvas*>& roots, std::vector<UiElement>& out) {
    out.clear();
    for (Canvas* root : roots) {
        State state;
        state.root = root;
        state.projection = CanvasProjection::Of(root);
        if (!state.projection.Visible()) continue;
        state.sortingOrder = root->SortingOrder();
        Walk(root->GetGameObject(), state, true, out);
    }
    // Numbered before sorting, so sequence keeps the hierarchy order; the stable sort then leaves
    // equal orders in that sequence. Sorting orders 0, 5, 0 come out as sequences 0, 2, 1.
    for (size_t i = 0; i < out.size(); ++i) out[i].sequence = static_cast<int>(i);
    std::stable_sort(out.begin(), out.end(),
                     [](const UiElement& a, const UiElement& b) { return a.sortingOrder < b.sortingOrder; });
}

namespace {
UiRect ScreenBounds(const RectTransform& rect, const UiRect& local, const CanvasProjection& projection) {
    const Transform& transform = rect.GetTransform();
    glm::vec2 corners[4] = {
        projection.ToScreen(transform.TransformPoint({local.x, local.y, 0})),
        projection.ToScreen(transform.TransformPoint({local.x, local.y + local.height, 0})),
        projection.ToScreen(transform.TransformPoint({local.x + local.width, local.y + local.height, 0})),
        projection.ToScreen(transform.TransformPoint({local.x + local.width, local.y, 0}))};
    // A rotated rectangle is not aligned to the screen, so the result is the box around its four
    // corners: on an overlay, a 100 by 100 square turned by 45 degrees gives about 141 by 141.
    glm::vec2 low = corners[0], high = corners[0];
    for (auto& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return UiRect::MinMax(low, high);
}
}  // namespace

void CanvasWalker::Walk(GameObject& object, State state, bool isRoot, std::vector<UiElement>& out) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's rectangle on to its children.
    UiRect own = rect ? rect->SyncWith(state.parentRect) : state.parentRect;
    Graphic* graphics[4];
    int graphicCount = 0;
    for (auto& component : object.Components()) {
        Component* c = component.get();
        if (c->IsDestroyed()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !isRoot) {
            // A disabled nested canvas drops its whole subtree, its own graphics included, as
            // nothing has been added to the list for this object yet.
            if (!canvas->Enabled()) return;
            if (canvas->OverrideSorting()) state.sortingOrder = canvas->SortingOrder();
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->Enabled()) {
            if (group->IgnoreParentGroups()) {
                state.alpha = group->Alpha();
                state.blocksRaycasts = group->BlocksRaycasts();
            } else {
                state.alpha *= group->Alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
            }
        } else if (auto* mask = dynamic_cast<RectMask*>(c); mask && mask->Enabled() && rect) {
            UiRect bounds = ScreenBounds(*rect, own, state.projection);
            state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
            state.clipped = true;
        } else if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && graphic->Enabled() && graphicCount < 4) {
            // Gathered here and listed after the loop, so that groups and masks apply to this
            // object's graphics wherever they stand among its components.
            graphics[graphicCount++] = graphic;
        }
    }
    for (int i = 0; i < graphicCount; ++i) {
        UiElement element;
        element.graphic = graphics[i];
        element.canvas = state.root;
        element.rect = own;
        element.projection = state.projection;
        element.sortingOrder = state.sortingOrder;
        element.alpha = state.alpha;
        element.blocksRaycasts = state.blocksRaycasts;
        element.raycastable = state.root->ReceivesRaycasts();
        element.clipped = state.clipped;
        element.clip = state.clip;
        out.push_back(element);
    }
    state.parentRect = own;
    for (Transform* child : object.GetTransform().Children()) Walk(child->GetGameObject(), state, false, out);
}

}  // namespace engine
