#pragma once

#include "Engine/Core/Component.h"

namespace engine {

class GameObject;
class TypeBuilder;

// Fades, locks and hides from the pointer a whole subtree: its alpha
// multiplies everything drawn below it, and its flags hold for every
// descendant, unless a group further down ignores the groups above it.
class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder& type);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // What the enabled groups at and above `object` allow.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
