/*
 * Connects an object in the world to events and actions wired in content. Entering, leaving and
 * using it raise WiredEvents, with ConditionHolds as the gate for use and, if asked, for entering.
 * The actions are registered as messages in Reflect and mostly pass straight on to the shops, the
 * viewers, the Lua state or the dialogue manager. StartConversation is the one with state: it
 * attaches the player's input and sets _inConversation, ConversationInput drives the dialogue, and
 * OnConversationEnd gives the input back.
 */
#include "Scripts/shell/DynamicObject.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Scripts/Constants.h"
#include "Scripts/Painting/ImageViewerUI.h"
#include "Scripts/Painting/PaintingUI.h"
#include "Scripts/activities/PotteryUI.h"
#include "Scripts/inventory/ShopUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/NpcManager.h"

TEATIME_COMPONENT(DynamicObject);

void DynamicObject::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("Conditions", &DynamicObject::Conditions)
        .Field("FalseAlertMessage", &DynamicObject::FalseAlertMessage)
        .Field("ConditionOnTrigger", &DynamicObject::ConditionOnTrigger)
        .Field("OnPlayerTrigger", &DynamicObject::OnPlayerTrigger)
        .Field("OnPlayerTriggerExit", &DynamicObject::OnPlayerTriggerExit)
        .Field("OnPlayerInteracted", &DynamicObject::OnPlayerInteracted)
        .Field("OnDetailClosed", &DynamicObject::OnDetailClosed)
        .Field("OnFalseInteraction", &DynamicObject::OnFalseInteraction)
        .Message("PlayAnimation", &DynamicObject::PlayAnimation)
        .Message("OpenShop", &DynamicObject::OpenShop)
        .Message("OpenPotteryShop", &DynamicObject::OpenPotteryShop)
        .Message("OpenCraftingShop", &DynamicObject::OpenCraftingShop)
        .Message("ShowDetail", &DynamicObject::ShowDetail)
        .Message("EnableChild", &DynamicObject::EnableChild)
        .Message("DisableChild", &DynamicObject::DisableChild)
        .Message("RunScript", &DynamicObject::RunScript)
        .Message("StartConversationWith", &DynamicObject::StartConversationWith)
        .Message("StartConversation", &DynamicObject::StartConversation)
        .Message("OpenPainting", &DynamicObject::OpenPainting)
        .Message("OnConversationEnd", &DynamicObject::OnConversationEnd)
        .Message("Show", &DynamicObject::Show)
        .Message("Hide", &DynamicObject::Hide)
        .Message("ChangeVisibility", &DynamicObject::ChangeVisibility);
}

// An empty condition holds even without a dialogue manager. A written one needs the manager's Lua
// state, so without a manager it counts as false.
bool DynamicObject::ConditionHolds() const {
    if (Conditions.empty()) return true;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->System().Lua().IsTrue(Conditions);
}

void DynamicObject::OnPlayerEnter() {
    // With ConditionOnTrigger off the condition is not even evaluated. With it on, a refusal is
    // silent: the alert and OnFalseInteraction belong to use, not to entering.
    if (!ConditionOnTrigger || ConditionHolds()) OnPlayerTrigger.Invoke();
}

void DynamicObject::OnPlayerExit() { OnPlayerTriggerExit.Invoke(); }

void DynamicObject::OnPlayerInteract() {
    if (ConditionHolds()) {
        OnPlayerInteracted.Invoke();
        return;
    }
    // The alert needs a dialogue manager, but OnFalseInteraction is raised with or without one, so
    // content can rely on it for refusals.
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        manager->ShowAlert(FalseAlertMessage, AlertSeconds);
    }
    OnFalseInteraction.Invoke();
}

void DynamicObject::PlayAnimation(const std::string& state) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(state);
}

void DynamicObject::OpenShop(const std::string& shopTag) { ShopUI::Open(shopTag); }

void DynamicObject::OpenPotteryShop() {
    PotteryUI::Open(PotteryUI::PotteryTemplate, "potteryItem", "PotteryShop");
}

void DynamicObject::OpenCraftingShop() { PotteryUI::Open(PotteryUI::CraftingTemplate, "craftingItem", "CraftingShop"); }

void DynamicObject::ShowDetail(const std::string& imageAddress) {
    engine::Ref<DynamicObject> self(this);
    ImageViewerUI::Open(imageAddress, [self] {
        // Runs when the viewer reports its closing. The input is detached even if this object has
        // gone in the meantime; only the event needs the object. Detaching comes first, so
        // whatever OnDetailClosed starts can attach input of its own without losing it here.
        if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
        if (self) self->OnDetailClosed.Invoke();
    });
}

void DynamicObject::EnableChild(engine::GameObject* child) {
    if (child) child->SetActive(true);
}

void DynamicObject::DisableChild(engine::GameObject* child) {
    if (child) child->SetActive(false);
}

void DynamicObject::RunScript(const std::string& code) {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->System().Lua().Run(code);
}

void DynamicObject::StartConversationWith(const std::string& npc) {
    // This conversation is handed to NpcManager. _inConversation stays false, so neither the input
    // handler nor the cleanup of this object takes part in it.
    if (NpcManager* villagers = NpcManager::Instance()) villagers->StartConversationWith(npc);
}

void DynamicObject::StartConversation(const std::string& title) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    PlayerController* player = PlayerController::Instance();
    // One conversation at a time: a request made while any is active, or while this object still
    // holds one, is dropped without a message.
    if (!manager || !player || _inConversation || manager->IsConversationActive()) return;
    if (!manager->StartConversation(title, &player->GetGameObject(), &GetGameObject())) {
        engine::Log::Error("The object " + GetGameObject().Name() + " could not start the conversation " + title);
        return;
    }
    // A conversation over in its first line has already sent its end.
    if (!manager->IsConversationActive()) return;
    // From here on this object owes the player a DetachInput. The flag records that debt, and
    // OnConversationEnd pays it once. Setting it before a successful start would let a failed one
    // detach input that was not attached here.
    _inConversation = true;
    player->AttachInput(engine::InputActionHandler(this, &DynamicObject::ConversationInput));
}

void DynamicObject::ConversationInput(const engine::InputActionContext& context) {
    // An action can be reported in several phases; acting on the performed one alone keeps a
    // single press from advancing more than one line.
    if (!context.Performed()) return;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager) return;
    const std::string& action = context.actionName;
    if (action == Constants::InputActions::Interact || action == Constants::InputActions::Tap) {
        manager->ContinueConversation();
    } else if (action == Constants::InputActions::Escape && manager->IsConversationActive()) {
        // The input is not detached here; that is left to OnConversationEnd, so that a stopped
        // conversation and one that runs out share the same cleanup.
        manager->StopConversation();
    }
}

void DynamicObject::OnConversationEnd(engine::Ref<engine::GameObject>) {
    // Also called from OnDestroy, and possibly with no conversation of this object under way. The
    // flag makes such calls harmless to input attached by others, and makes a second call do
    // nothing.
    if (!_inConversation) return;
    _inConversation = false;
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
}

// The input must not stay with an object that is gone.
void DynamicObject::OnDestroy() { OnConversationEnd({}); }

void DynamicObject::OpenPainting(const std::string& paintingKey) { PaintingUI::Open(paintingKey); }

void DynamicObject::SendTriggerToTag(const std::string&, const std::string&) {}

void DynamicObject::Show() { ChangeVisibility(true); }

void DynamicObject::Hide() { ChangeVisibility(false); }

// Switches the renderer and the collider and leaves the object itself active, so its components
// can still receive messages such as Show. Either part may be absent.
void DynamicObject::ChangeVisibility(bool visibility) {
    if (auto* renderer = GetComponent<engine::RendererComponent>()) renderer->SetEnabled(visibility);
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(visibility);
}
