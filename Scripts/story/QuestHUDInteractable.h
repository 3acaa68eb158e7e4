#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/shell/IInteractableUI.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
}  // namespace engine

// The fold control of the HUD's quest list: a tap folds the list up to its
// title strip and the next unfolds it. The list's resting height is taken
// once, so a fold during the unfold's slide still comes back to the right
// place. The arrow is hidden under the gamepad scheme.
class QuestHUDInteractable : public engine::Component, public IInteractableUI {
public:
    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<engine::RectTransform> QuestUIContainer;
    engine::Ref<engine::GameObject> ItemContainer;
    engine::Ref<engine::RectTransform> Arrow;

    bool Unfolded() const { return _toggleState; }

    void OnPlayerEnter() override {}
    void OnPlayerExit() override {}
    void OnPlayerInteract() override;
    void Fold();
    void Unfold();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ControlsChanged(const std::string& scheme);

    bool _toggleState = true;
    std::optional<float> _initialYPosition;
    engine::Tween _move;
    engine::Tween _turn;
    engine::Subscription _controls;
};
