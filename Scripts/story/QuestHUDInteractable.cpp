/*
 * Folds and unfolds the quest list by sliding its container vertically while the arrow turns. The
 * flag _toggleState decides which way the next tap goes, and both directions share one slide tween
 * and one turn tween, each killed before it is replaced. The first fold records the resting
 * position that later slides are measured from.
 */
#include "Scripts/story/QuestHUDInteractable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(QuestHUDInteractable);

namespace {

constexpr float FoldedHeight = 60;
constexpr const char* Gamepad = "Gamepad";

}  // namespace

void QuestHUDInteractable::Reflect(engine::TypeBuilder& type) {
    type.Field("QuestUIContainer", &QuestHUDInteractable::QuestUIContainer)
        .Field("ItemContainer", &QuestHUDInteractable::ItemContainer)
        .Field("Arrow", &QuestHUDInteractable::Arrow)
        .Message("OnPlayerEnter", &QuestHUDInteractable::OnPlayerEnter)
        .Message("OnPlayerExit", &QuestHUDInteractable::OnPlayerExit)
        .Message("OnPlayerInteract", &QuestHUDInteractable::OnPlayerInteract);
}

void QuestHUDInteractable::OnPlayerInteract() {
    if (_toggleState) Fold();
    else Unfold();
}

void QuestHUDInteractable::Fold() {
    _toggleState = false;
    engine::RectTransform* container = QuestUIContainer.Get();
    if (!container) return;
    engine::Transform& transform = container->GetTransform();
    // Recorded before the first slide starts; reading it again during a slide would take a halfway
    // position for the resting one.
    if (!_initialYPosition) _initialYPosition = transform.LocalPosition().y;
    float height = container->SizeDelta().y;
    if (height <= 0) return;
    if (engine::RectTransform* arrow = Arrow.Get()) {
        _turn.Kill();
        _turn = engine::TransformTweens::LocalRotate(arrow->GetTransform(), {0, 0, -90}, 0.1);
    }
    _move.Kill();
    engine::Ref<engine::GameObject> items = ItemContainer;
    // Moves down by the height less the strip that stays: with a resting y of 0 and a height of
    // 300 the target is 0 + 60 - 300 = -240.
    _move = engine::TransformTweens::LocalMoveY(transform, *_initialYPosition + FoldedHeight - height, 0.5)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([items] {
                    // The items stay on until the slide ends. The callback holds its own reference
                    // to them and doesn't need this component.
                    if (items) items->SetActive(false);
                });
}

void QuestHUDInteractable::Unfold() {
    _toggleState = true;
    // Switched on before the slide so that the items are seen while it runs.
    if (engine::GameObject* items = ItemContainer.Get()) items->SetActive(true);
    if (engine::RectTransform* arrow = Arrow.Get()) {
        _turn.Kill();
        _turn = engine::TransformTweens::LocalRotate(arrow->GetTransform(), {0, 0, 90}, 0.1);
    }
    engine::RectTransform* container = QuestUIContainer.Get();
    // No recorded position means the list was never folded, so there is nothing to slide back.
    if (!container || !_initialYPosition) return;
    // A fold left running would pull against this slide and switch the items off at its end.
    _move.Kill();
    _move = engine::TransformTweens::LocalMoveY(container->GetTransform(), *_initialYPosition, 0.5)
                .SetEase(engine::Ease::OutBack);
}

void QuestHUDInteractable::OnEnable() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    engine::Ref<QuestHUDInteractable> self(this);
    _controls = player->OnControlsChanged.Subscribe([self](const std::string& scheme) {
        if (self) self->ControlsChanged(scheme);
    });
}

// Lets go of the subscription; OnEnable takes a new one each time.
void QuestHUDInteractable::OnDisable() { _controls = {}; }

void QuestHUDInteractable::ControlsChanged(const std::string& scheme) {
    if (engine::RectTransform* arrow = Arrow.Get()) arrow->GetGameObject().SetActive(scheme != Gamepad);
}
