/*
 * Combines the canvas groups on an object and its ancestors into one answer: flags are joined with
 * a logical and, alphas are multiplied. The three static queries share ForEachGroup and start from
 * true or 1, so they give that value when no enabled group is found.
 */
#include "Engine/UI/CanvasGroup.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::CanvasGroup, CanvasGroup);

void CanvasGroup::Reflect(TypeBuilder& type) {
    type.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Calls `visit` on each enabled group from `object` upwards until one
// ignores the groups above it.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        for (auto& component : at->GetGameObject().Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(component.get());
            if (!group || group->IsDestroyed() || !group->Enabled()) continue;
            visit(*group);
            // Checked after the visit, so a group that ignores its parents still counts itself.
            if (group->IgnoreParentGroups()) return;
        }
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // A group of alpha 0.5 inside another of 0.5 gives 0.25; if the inner one ignores its parents,
    // the result stays 0.5.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

}  // namespace engine
