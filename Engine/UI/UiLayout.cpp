/*
 * Flattens the active part of a UI tree into a list of layout nodes, parents before children, then
 * sweeps that list twice for each axis: backwards to gather sizes, forwards to apply them. The
 * list holds raw component pointers and lives for a single Run.
 */
#include "Engine/UI/UiLayout.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/LayoutGroup.h"

namespace engine {

namespace {
struct Node {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

void Gather(GameObject& object, std::vector<Node>& out) {
    // Returning before the recursion leaves out the whole subtree of an inactive or destroyed
    // object, not just the object itself.
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    Node node;
    for (auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) node.group = group;
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get())) node.fitter = fitter;
    }
    if (node.group || node.fitter) out.push_back(node);
    for (Transform* child : object.GetTransform().Children()) Gather(child->GetGameObject(), out);
}
}  // namespace

void UiLayout::Run(GameObject& root) {
    std::vector<Node> nodes;
    Gather(root, nodes);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Pre-order lists parents first, so walking it backwards reaches children first.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (it->group) it->group->CalculateInput(axis);
        }
        for (Node& node : nodes) {
            // Fitter before group: an object's own size is settled before its group lays out on
            // the same axis.
            if (node.fitter) node.fitter->SetLayout(axis);
            if (node.group) node.group->SetLayout(axis);
        }
    }
}

}  // namespace engine
