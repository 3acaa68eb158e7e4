/*
 * Turns clicks, interact and escape presses into steps of the open conversation. InputHandler
 * sorts the input actions and calls OnInteract or OnEscape, which can also arrive as messages.
 * Both first finish a line that is still typing, using the effect found in Awake, and act on the
 * conversation only when none is.
 */
#include "Scripts/story/ClickContinue.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputSystem.h"
#include "Scripts/Utils/TextEffect.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(ClickContinue);

void ClickContinue::Reflect(engine::TypeBuilder& type) {
    type.Field("Audio", &ClickContinue::Audio)
        .Message("OnInteract", &ClickContinue::OnInteract)
        .Message("OnEscape", &ClickContinue::OnEscape);
}

void ClickContinue::Awake() {
    // Searching from the parent also finds an effect that sits beside this object rather than
    // below it.
    engine::Transform* parent = GetGameObject().GetTransform().Parent();
    engine::GameObject& root = parent ? parent->GetGameObject() : GetGameObject();
    _effect = root.GetComponentInChildren<TextEffect>(true);
}

void ClickContinue::InputHandler(const engine::InputActionContext& context) {
    if (!context.Performed()) return;
    if (context.actionName == "Click") {
        // A pointer held down from before the bubble opened is no tap on it.
        engine::InputSystem* input = engine::InputSystem::Current();
        if (context.control && input && input->WasPressedThisFrame(*context.control)) OnInteract();
    } else if (context.actionName == "Interact") {
        OnInteract();
    } else if (context.actionName == "Escape") {
        OnEscape();
    }
}

void ClickContinue::OnInteract() {
    if (!InputEnabled) return;
    if (_effect && _effect->IsPlaying()) {
        _effect->Stop();
        // The saved flag limits the hint to the first interrupted line, across later bubbles too.
        if (!SavedSettings::GetBool(TextEffectAlert, false)) {
            if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
                manager->ShowAlert(TextEffectAlert, AlertSeconds);
            }
            SavedSettings::SetBool(TextEffectAlert, true);
        }
        // The press that completes a line must not also advance it, or the player would miss the
        // full text.
        return;
    }
    // A running timer drops the press: after an advance, one at 0.3 s does nothing.
    if (_continueTimer) return;
    // Continuing may destroy this component, for instance when the conversation ends. The
    // reference shows that, and the members must not be touched afterwards.
    engine::Ref<ClickContinue> self(this);
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ContinueConversation();
    if (!self) return;
    _continueTimer = Timer::Set(this, ContinueSeconds);
}

void ClickContinue::OnEscape() {
    if (_effect && _effect->IsPlaying()) {
        _effect->Stop();
        return;
    }
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (manager && manager->IsConversationActive()) {
        manager->StopConversation();
        return;
    }
    // Input is detached before the bubble goes, so that presses are not sent to a destroyed
    // handler.
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    engine::Transform* parent = GetGameObject().GetTransform().Parent();
    engine::GameObject::Destroy(parent ? &parent->GetGameObject() : &GetGameObject());
}
