/*
 * Builds notice cards from one template and carries them from opening to destruction. Unlock
 * records pass through a static queue whose head stays in place while its card loads and shows;
 * closing or losing that card pops it and loads the next. The tea-time prompt is never queued: it
 * opens at once and stops the clock and the player's input. Cards end through CloseUI or by plain
 * destruction, and _closing keeps the hand-over and the unfreeze from happening twice.
 */
#include "Scripts/shell/NotificationUI.h"

#include <glm/vec2.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(NotificationUI);

namespace {

constexpr const char* InteractName = "Interact";
constexpr const char* EscapeName = "Escape";
constexpr const char* ActionButtonName = "Action";
constexpr const char* CloseButtonName = "Close";
constexpr glm::vec2 OpeningSize{225, 260};

// Ids start at 1, which leaves 0 free to mean that a card holds no record.
std::uint64_t NextQueueId() {
    static std::uint64_t next = 0;
    return ++next;
}

// Hides the text at once and fades it in after the delay; a text without a CanvasGroup is left as
// it is.
void FadeIn(engine::Component* text, double delay) {
    if (!text) return;
    auto* group = text->GetComponent<engine::CanvasGroup>();
    if (!group) return;
    group->SetAlpha(0);
    engine::UiTweens::Fade(*group, 1.0f, NotificationUI::FadeSeconds).SetDelay(delay);
}

}  // namespace

void NotificationUI::Reflect(engine::TypeBuilder& type) {
    type.Field("Title", &NotificationUI::Title)
        .Field("ItemTitle", &NotificationUI::ItemTitle)
        .Field("ActionMap", &NotificationUI::ActionMap)
        .Field("SwitchActionMap", &NotificationUI::SwitchActionMap)
        .Field("ItemImage", &NotificationUI::ItemImage)
        .Field("ActionButtons", &NotificationUI::ActionButtons)
        .Field("CardBody", &NotificationUI::CardBody)
        .Message("ButtonClick", &NotificationUI::ButtonClick)
        .Message("CloseUI", &NotificationUI::CloseUI);
}

// Built on first use and shared by all cards, so waiting records outlive the card and scene that
// were current when they were added.
std::deque<NotificationUI::Queued>& NotificationUI::Queue() {
    static std::deque<Queued> queue;
    return queue;
}

engine::ItemPtr NotificationUI::QueueHead() { return Queue().empty() ? nullptr : Queue().front().item; }

void NotificationUI::OpenWithItem(const engine::ItemPtr& item) {
    if (!item) return;
    Queue().push_back({NextQueueId(), item});
    // Only a record that finds the queue empty opens a card itself. With one already showing, the
    // size becomes 2 and the new record waits until OpenQueued(true) reaches it.
    if (Queue().size() == 1) OpenQueued(false);
}

std::string NotificationUI::CardKind(const std::string& recordKey) {
    using Keys = Constants::ItemRecordKinds;
    if (recordKey == Keys::Recipe) return "Cooking";
    if (recordKey == Keys::Pottery) return "Pottery";
    if (recordKey == Keys::Crafting) return "Crafting";
    return "";
}

// Closing a card pops the head (the closed card's record) and opens the card
// of the next record, if any.
void NotificationUI::OpenQueued(bool onUiClosed) {
    auto& queue = Queue();
    if (onUiClosed && !queue.empty()) queue.pop_front();
    if (queue.empty()) return;
    // Copied because the queue can change before the load finishes; ShowQueued then compares the
    // copy's id with the head's.
    Queued head = queue.front();
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, head] { ShowQueued(made.Result().Get(), head); });
}

// A card that could not be made must not hold up the ones behind it.
void NotificationUI::ShowQueued(engine::GameObject* object, const Queued& record) {
    NotificationUI* card = object ? object->GetComponent<NotificationUI>() : nullptr;
    if (card) {
        card->ShowRecord(record);
        return;
    }
    engine::Log::Error(std::string("No notice card could be shown: ") + TemplateAddress + " made no NotificationUI");
    // The id check keeps a late failure from popping a different record, for instance one queued
    // after ClearQueue emptied the queue.
    if (!Queue().empty() && Queue().front().id == record.id) OpenQueued(true);
}

void NotificationUI::ShowRecord(const Queued& record) {
    // Ties the card to its record, so OnDestroy can tell whether this card still holds the head.
    _queueId = record.id;
    const engine::InventoryItem& item = *record.item;
    const std::string& kind = item.Key();
    const char* property = kind == Constants::ItemRecordKinds::Recipe ? Constants::ItemMutableNames::FoodKey
                                                               : Constants::ItemMutableNames::ItemKey;
    if (engine::GameObject* buttons = ActionButtons.Get()) buttons->SetActive(false);
    // The English phrase is itself the lookup key: a pottery record gives "New Pottery Recipe".
    std::string titleKey = "New " + CardKind(kind) + " Recipe";
    if (engine::UIText* title = Title.Get()) title->SetText(LocalizedText::Get(titleKey));
    // Names the unlocked item, and serves both for the text shown and for finding its icon in the
    // catalog.
    std::string unlocked = item.GetText(property).value_or("");
    if (engine::UIText* itemTitle = ItemTitle.Get()) {
        itemTitle->SetText(ItemTexts::Text(unlocked, ItemTexts::CurrentLanguage()));
    }
    SetAutoClose(true);
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(unlocked) : nullptr;
    // With no catalog or no definition, the template's own image stays.
    if (definition) SetIcon(ItemStatics::SpriteAddress(*definition));
}

void NotificationUI::OpenTeaTime() {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made] {
        engine::GameObject* object = made.Result().Get();
        NotificationUI* card = object ? object->GetComponent<NotificationUI>() : nullptr;
        if (!card) {
            engine::Log::Error(std::string("No tea-time prompt could be shown: ") + TemplateAddress +
                               " made no NotificationUI");
            return;
        }
        card->ShowTeaTime();
    });
}

// Accepting leaves the clock stopped for the teashop's own flow; refusing
// starts it again.
void NotificationUI::ShowTeaTime() {
    if (engine::GameObject* buttons = ActionButtons.Get()) buttons->SetActive(true);
    if (engine::UIText* title = Title.Get()) title->SetText(LocalizedText::Get("It's Tea Time!"));
    if (engine::UIText* itemTitle = ItemTitle.Get()) itemTitle->SetText("");
    // Both callbacks capture nothing and look up what they need when they run, so they hold no
    // pointer that could go stale.
    _onAction = [] {
        if (PlayerController* player = PlayerController::Instance()) player->OnTeashop();
    };
    _onClose = [] {
        TimeController::SetRunning(true);
    };
    SetIcon(TeaTimeIcon);
    TimeController::SetRunning(false);
    PlayerController* player = PlayerController::Instance();
    if (player && player->HandleInputActive()) {
        player->SetHandleInputActive(false);
        _frozeInput = true;
    }
    SetButtonLabel(ActionButtonName, LocalizedText::Get("action_enterteashop"));
    SetButtonLabel(CloseButtonName, LocalizedText::Get("action_later"));
}

// Finds the button by its object name under ActionButtons; if the container, the button or its
// text is missing, the authored label stays.
void NotificationUI::SetButtonLabel(const char* button, const std::string& text) {
    engine::GameObject* buttons = ActionButtons.Get();
    engine::Transform* found = buttons ? buttons->GetTransform().Find(button) : nullptr;
    if (!found) return;
    if (auto* label = found->GetGameObject().GetComponentInChildren<engine::UIText>()) label->SetText(text);
}

// A sprite that does not load leaves the image as authored.
void NotificationUI::SetIcon(const std::string& address) {
    if (address.empty()) return;
    // The load may finish after the card is gone, so the callback keeps a Ref to the image and
    // checks it, rather than capturing the card.
    engine::Ref<engine::UIImage> image = ItemImage;
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(address).OnCompleted(
        [image](std::shared_ptr<engine::Sprite> sprite) {
            if (!sprite || !image) return;
            image->SetSprite(std::move(sprite));
            // Full white shows the sprite untinted, whatever colour the image was authored with.
            image->SetColor(engine::Color(1, 1, 1, 1));
        });
}

// Passing false does nothing; it does not cancel a timer that is already running.
void NotificationUI::SetAutoClose(bool autoClose) {
    if (!autoClose) return;
    engine::Ref<NotificationUI> self(this);
    _autoCloseTimer = Timer::Set(this, AutoCloseSeconds)->OnEnd([self] {
        if (self) self->CloseUI();
    });
}

void NotificationUI::Start() {
    PlayOpening();
    SetupInput();
}

void NotificationUI::PlayOpening() {
    if (engine::RectTransform* body = CardBody.Get()) {
        // Read before it is overwritten, since it is the tween's target: the body grows from 225
        // by 260 to its authored size in 0.3 s.
        glm::vec2 authored = body->SizeDelta();
        body->SetSizeDelta(OpeningSize);
        engine::UiTweens::SizeDelta(*body, authored, FadeSeconds);
    }
    // The title starts to appear as the body reaches full size at 0.3 s, and the item's name
    // follows 0.2 s later.
    FadeIn(Title.Get(), 0.3);
    FadeIn(ItemTitle.Get(), 0.5);
}

void NotificationUI::SetupInput() {
    // A card closed before its Start must not switch on a map that CloseUI has already disabled.
    if (_closing) return;
    engine::Ref<NotificationUI> self(this);
    _input.Enable(ActionMap, SwitchActionMap, [self](const std::string& action) {
        if (self) self->OnAction(action);
    });
}

void NotificationUI::OnAction(const std::string& action) {
    if (action == InteractName) {
        // A recipe card has no action, so "Interact" never closes it.
        if (_onAction) Act();
    } else if (action == EscapeName) {
        // Same path as the "Close" button, so on the tea-time prompt it also restarts the clock.
        Dismiss();
    }
}

// Buttons are told apart by object name, so renaming one in the template stops its click from
// working.
void NotificationUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == ActionButtonName) {
        Act();
    } else if (button->Name() == CloseButtonName) {
        Dismiss();
    }
}

void NotificationUI::Act() {
    if (_closing) return;
    // Runs a copy, so the function stays alive even if the call changes the member. It comes
    // before CloseUI, so the action runs while this card's input freeze still holds.
    if (auto action = _onAction) action();
    CloseUI();
}

// The one place that runs _onClose; accepting and the auto-close timer go on to CloseUI without
// it.
void NotificationUI::Dismiss() {
    if (_closing) return;
    if (auto close = _onClose) close();
    CloseUI();
}

// Runs once: the auto-close timer is cancelled and input is ignored from here
// on, so the queue is popped once per card.
void NotificationUI::CloseUI() {
    if (_closing) return;
    // Set first, so that the OnDestroy that follows the fade-out finds the closing work done.
    _closing = true;
    if (Timer* timer = _autoCloseTimer.Get()) engine::GameObject::Destroy(timer);
    if (_frozeInput) {
        _frozeInput = false;
        if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
    }
    _input.Disable();
    // Goes into the fade's callback in place of the card itself, which may be destroyed before the
    // fade ends.
    engine::Ref<engine::GameObject> object(&GetGameObject());
    engine::CanvasGroup* group = CardBody ? CardBody->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) {
        engine::UiTweens::Fade(*group, 0.0f, FadeSeconds).OnComplete([object] { engine::GameObject::Destroy(object); });
    } else {
        engine::GameObject::Destroy(object);
    }
    // The next card starts loading while this one is still fading, so the two can overlap briefly.
    OpenQueued(true);
}

// A card that goes without closing (its scene unloaded) gives its place in
// the queue to the next card, and any freeze it made back to the player.
void NotificationUI::OnDestroy() {
    _input.Disable();
    // After CloseUI the freeze is already lifted and the queue already moved on.
    if (_closing) return;
    _closing = true;
    if (_frozeInput) {
        _frozeInput = false;
        if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
    }
    // Pops only this card's own record: a card with id 3 leaves the queue alone when the head is
    // 4, and a card with id 0 never pops here.
    if (_queueId != 0 && !Queue().empty() && Queue().front().id == _queueId) OpenQueued(true);
}
