/*
 * Runs a customer: a name tag and outline while the player is near, conversations in a speech
 * bubble, and the commands registered as messages in Reflect. A conversation passes through
 * StartConversation, OpenBubble and StartConversationNow, then the start and end messages;
 * _startingConversation and _bubbleHandle together refuse a second one meanwhile. A failure on the
 * way goes through AbandonConversation. Loads, timers and inventory callbacks finish later, so
 * they hold a Ref and test it first. The food commands share _foodRequest: CreateFoodRequest picks
 * it, OfferFood falls back on it, and FoodServed shows and then resets it.
 */
#include "Scripts/activities/CustomerBehaviour.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/UiSubtitlePanel.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Lib/Bezier/BezierLineRenderer.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/ContentNumbers.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(CustomerBehaviour);

namespace {

constexpr const char* NametagAddress = "UI/Nametag.template";
constexpr const char* SpeechBubbleAddress = "UI/SpeechBubble.template";
constexpr const char* NametagName = "Nametag";
constexpr const char* ResponseTagName = "ResponseTag";
constexpr const char* DialogueLineName = "DialogueLine";
constexpr const char* FoodName = "Food";
constexpr const char* RecipeRecord = "recipeItem";
constexpr const char* FoodKeyProperty = "FoodKey";
constexpr const char* OfferAction = "action_offer";
constexpr const char* InventoryClosed = "InventoryClosed";
constexpr const char* ServedCategory = "ServedItem";
constexpr float ContinueAgainDelay = 0.1f;
const glm::vec3 GiveOffset{2, 0, -3};

// Looks for a canvas on the object itself, then on its parents, then on its children, and stops at
// the first. With no camera or no canvas nothing changes.
void UseCamera(engine::GameObject& object, engine::Camera* camera) {
    if (!camera) return;
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas) canvas = object.GetComponentInChildren<engine::Canvas>(true);
    if (canvas) canvas->SetWorldCamera(&camera->GetGameObject());
}

std::string CurrentLanguage() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager ? manager->System().Localization().Language() : std::string("en");
}

engine::InventorySystem& Inventory() {
    return engine::InventorySystem::Instance();
}

}  // namespace

void CustomerBehaviour::Reflect(engine::TypeBuilder& type) {
    // Static methods do not chain, so the base's fields and messages are registered by this
    // explicit call.
    InteractableItem::Reflect(type);
    type.Field("PoseAnimator", &CustomerBehaviour::PoseAnimator)
        .Field("DefaultTagsPosition", &CustomerBehaviour::DefaultTagsPosition)
        .Field("StartingPose", &CustomerBehaviour::StartingPose)
        .Field("HighlightPose", &CustomerBehaviour::HighlightPose)
        .Message(Constants::ConversationMessages::Start, &CustomerBehaviour::OnConversationStart)
        .Message(Constants::ConversationMessages::End, &CustomerBehaviour::OnConversationEnd)
        .Message("StartConversation", &CustomerBehaviour::StartConversation)
        .Message("ChangePose", &CustomerBehaviour::ChangePose)
        .Message("ShowAlert", &CustomerBehaviour::ShowAlert)
        .Message("GiveItem", &CustomerBehaviour::GiveItem)
        .Message("BuyItem", &CustomerBehaviour::BuyItem)
        .Message("TakeItem", &CustomerBehaviour::TakeItem)
        .Message("GiveMoney", &CustomerBehaviour::GiveMoney)
        .Message("TakeMoney", &CustomerBehaviour::TakeMoney)
        .Message("SetFoodRequest", &CustomerBehaviour::SetFoodRequest)
        .Message("CreateFoodRequest", &CustomerBehaviour::CreateFoodRequest)
        .Message("StartTimer", &CustomerBehaviour::StartTimer)
        .Message("OfferFood", &CustomerBehaviour::OfferFood)
        .Message("FoodServed", &CustomerBehaviour::FoodServed);
}

// Searches direct children only. Objects already destroyed are passed over, so a replacement can
// use the same name while the old one is still listed.
engine::GameObject* CustomerBehaviour::Child(const char* name, const engine::GameObject* besides) const {
    for (engine::Transform* child : GetGameObject().GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        if (&object != besides && !object.IsDestroyed() && object.Name() == name) return &object;
    }
    return nullptr;
}

engine::ConversationActor* CustomerBehaviour::Actor() const {
    return GetGameObject().GetComponent<engine::ConversationActor>();
}

void CustomerBehaviour::Start() {
    if (engine::ConversationActor* actor = Actor()) _actorName = actor->ActorName();
    if (engine::GameObject* tag = Child(ResponseTagName)) tag->SetActive(false);
    if (!StartingPose.empty()) PlayPose(StartingPose);
}

void CustomerBehaviour::PlayPose(const std::string& pose) {
    if (PoseAnimator && !pose.empty()) PoseAnimator->Play(pose);
}

// Tags and outline ------------------------------------------------------

void CustomerBehaviour::OnPlayerEnter() {
    // While a conversation is opening or its bubble exists, coming near must not bring back the
    // tag and outline that StartConversation took away.
    if (_bubbleHandle || _startingConversation) return;
    _playerNear = true;
    if (!HighlightPose.empty()) PlayPose(HighlightPose);
    if (engine::GameObject* old = Child(NametagName)) engine::GameObject::Destroy(old);
    // Raising the counter makes any tag still loading from an earlier visit out of date.
    StartTask(ShowNametag(++_nametagRequest));
    if (auto* outline = GetGameObject().GetComponent<SpriteShaderProperties>()) outline->EnableOutline();
}

// Only the latest request may show a tag; one that arrives after the player
// left is thrown away.
engine::Task<> CustomerBehaviour::ShowNametag(std::uint64_t request) {
    // The customer may be destroyed while the tag loads, so self has to be tested before any
    // member is read.
    engine::Ref<CustomerBehaviour> self(this);
    engine::Ref<engine::GameObject> tag =
        co_await engine::AssetLoader::Current().InstantiateAsync(NametagAddress, &GetGameObject().GetTransform());
    if (!tag) co_return;
    // Example from a counter of 0: entering asks as 1, leaving makes it 2, entering again asks as
    // 3. When load 1 arrives it finds 3 and destroys its tag, although the player is near again.
    if (!self || request != _nametagRequest || !_playerNear) {
        engine::GameObject::Destroy(tag);
        co_return;
    }
    tag->SetName(NametagName);
    engine::Transform& transform = tag->GetTransform();
    const float ownScale = GetGameObject().GetTransform().LocalScale().x;
    // The tag is a child and inherits the customer's scale, so that is divided out: at an own
    // scale of 2 it gets half of NametagScale, which the parent doubles again. A scale of 0 is
    // left alone to avoid the division.
    if (ownScale != 0) transform.SetLocalScale(transform.LocalScale() * (NametagScale / ownScale));
    transform.SetLocalPosition(DefaultTagsPosition);
    if (auto* rect = tag->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({DefaultTagsPosition.x, DefaultTagsPosition.y});
    }
    UseCamera(*tag, engine::Camera::Main());
    if (auto* label = tag->GetComponentInChildren<engine::UIText>(true)) {
        label->SetText(ActorFields(_actorName).LocalizedName(CurrentLanguage()));
    }
}

void CustomerBehaviour::OnPlayerExit() {
    _playerNear = false;
    // Invalidates a tag still loading, which Child below cannot find yet.
    ++_nametagRequest;
    // Entering changed the pose only when a highlight pose is set, so other customers keep the
    // pose they have.
    if (!HighlightPose.empty()) PlayPose("Default");
    if (engine::GameObject* tag = Child(NametagName)) engine::GameObject::Destroy(tag);
    if (auto* outline = GetGameObject().GetComponent<SpriteShaderProperties>()) outline->DisableOutline();
}

void CustomerBehaviour::OnPlayerInteract() {
    StartConversation({});
}

// Conversations -----------------------------------------------------------

void CustomerBehaviour::StartConversation(const std::string& title) {
    if (!_player) _player = PlayerController::Instance();
    // Runs before the check below, so the tag and outline go away even when the start is refused.
    OnPlayerExit();
    if (_startingConversation || _bubbleHandle) return;
    // Set before the task starts, because _bubbleHandle stays empty until the bubble has loaded
    // and a second interaction in that time would open another.
    _startingConversation = true;
    StartTask(OpenBubble(title.empty() ? _actorName : title));
}

engine::Task<> CustomerBehaviour::OpenBubble(std::string title) {
    engine::Ref<CustomerBehaviour> self(this);
    engine::Ref<engine::GameObject> bubble =
        co_await engine::AssetLoader::Current().InstantiateAsync(SpeechBubbleAddress);
    // The bubble was made without a parent, so it would stay behind if the customer is gone; it is
    // destroyed here by hand.
    if (!self) {
        if (bubble) engine::GameObject::Destroy(bubble);
        co_return;
    }
    if (!bubble) co_return AbandonConversation(title, "its speech bubble could not be made");
    // Stored before the remaining checks, so that AbandonConversation can destroy the bubble
    // through ReleaseBubble.
    _bubbleHandle = bubble;
    engine::Camera* camera = engine::Camera::Main();
    if (camera) {
        const glm::vec3 at = camera->GetGameObject().GetTransform().Position();
        // Follows the camera in x and z but keeps the height at 0.
        bubble->GetTransform().SetPosition({at.x, 0, at.z});
    }
    _subtitlePanel = bubble->GetComponentInChildren<engine::UiSubtitlePanel>(true);
    if (!_subtitlePanel) co_return AbandonConversation(title, "its speech bubble has no subtitle panel");
    UseCamera(_subtitlePanel->GetGameObject(), camera);
    _continue = _subtitlePanel->GetGameObject().GetComponentInChildren<ClickContinue>(true);
    // From here the player's input goes to the bubble's ClickContinue, so it must be detached
    // before the bubble is destroyed.
    if (_player && _continue) {
        _player->AttachInput(engine::InputActionHandler(_continue.Get(), &ClickContinue::InputHandler));
    }
    if (engine::ConversationActor* actor = Actor()) actor->UseCustomSubtitlePanel(_subtitlePanel.Get());
    StartConversationNow(title);
}

// The blocking count rises only for a conversation that starts, so content
// errors never leave the clock and the HUD off.
void CustomerBehaviour::StartConversationNow(const std::string& title) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    // These checks come before the blocking count is raised, so their failures have nothing to
    // lower.
    if (!manager || !manager->ConversationExists(title)) {
        return AbandonConversation(title, "the conversation database has no such conversation");
    }
    if (!_player) return AbandonConversation(title, "there is no player");
    // Each true needs one matching false: the failed start below gives it, or OnConversationEnd
    // does for a conversation that ran.
    _player->OnBlockingUIOpened(true);
    if (!manager->StartConversation(title, &_player->GetGameObject(), &GetGameObject())) {
        _player->OnBlockingUIOpened(false);
        return AbandonConversation(title, "the conversation did not start");
    }
    // From now on _bubbleHandle alone keeps a second conversation out.
    _startingConversation = false;
}

// Serves failures at any stage, since ReleaseBubble copes with a missing bubble or actor. It
// leaves the blocking count alone; a caller that raised it has lowered it already.
void CustomerBehaviour::AbandonConversation(const std::string& title, const std::string& why) {
    engine::Log::Error("Customer " + _actorName + " cannot start the conversation \"" + title + "\": " + why);
    _startingConversation = false;
    _dialoguePanel = nullptr;
    ReleaseBubble();
    if (_player) _player->DetachInput();
}

void CustomerBehaviour::ReleaseBubble() {
    // The actor returns to its default panel before the bubble holding the custom one is
    // destroyed. Clearing _bubbleHandle afterwards lets tags and new conversations through again.
    if (engine::ConversationActor* actor = Actor()) actor->UseDefaultSubtitlePanel();
    if (_bubbleHandle) engine::GameObject::Destroy(_bubbleHandle);
    _bubbleHandle = nullptr;
    _subtitlePanel = nullptr;
    _continue = nullptr;
}

void CustomerBehaviour::OnConversationStart() {
    _startingConversation = false;
    if (_subtitlePanel) {
        engine::Transform& panel = _subtitlePanel->GetGameObject().GetTransform();
        // The panel's first child is the part that LateUpdate moves; without one, or without a
        // RectTransform on it, _dialoguePanel stays null and nothing is moved.
        engine::Transform* first = panel.ChildCount() > 0 ? panel.GetChild(0) : nullptr;
        _dialoguePanel = first ? first->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        engine::GameObject* line = Child(DialogueLineName);
        auto* spline = line ? line->GetComponent<BezierSpline>() : nullptr;
        // The panel is tied to the spline's point at its curve count, so a line of 3 curves is
        // asked for point 3. Without a spline the customer's own position is used.
        _dialogueWorldPoint = spline ? spline->GetPoint(static_cast<float>(spline->CurveCount()))
                                     : GetGameObject().GetTransform().Position();
        // Places the panel at once, so it does not wait at its old anchors for the next
        // LateUpdate.
        LateUpdate();
        // The listeners keep this Ref by value because they run after this method has returned,
        // when the renderer may be gone. With no line it is empty and they do nothing.
        engine::Ref<BezierLineRenderer> renderer(line ? line->GetComponent<BezierLineRenderer>() : nullptr);
        _subtitlePanel->ReplaceOpenListeners([renderer] {
            if (renderer) renderer->Animate();
        });
        _subtitlePanel->ReplaceCloseListeners([renderer] {
            if (renderer) renderer->Hide();
        });
    }
    // The music and the clock stay down for the whole conversation; OnConversationEnd brings both
    // back.
    AudioPlay::MusicMixerFadeTo(0, MusicFadeSeconds);
    TimeController::SetRunning(false);
    if (engine::GameObject* tag = Child(ResponseTagName)) tag->SetActive(false);
}

void CustomerBehaviour::LateUpdate() {
    // A null panel switches the tracking off, which is why ending and abandoning both clear it.
    if (!_dialoguePanel) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(_dialogueWorldPoint);
    // Both anchors get the same point, so the panel is pinned there and not stretched. A world
    // point at the centre of the view gives 0.5, 0.5, and repeating this each frame keeps it in
    // place as the camera moves.
    _dialoguePanel->SetAnchorMin({viewport.x, viewport.y});
    _dialoguePanel->SetAnchorMax({viewport.x, viewport.y});
}

void CustomerBehaviour::OnConversationEnd() {
    if (_player) {
        // Detached before ReleaseBubble, as the handler points at the ClickContinue inside the
        // bubble.
        _player->DetachInput();
        _player->OnBlockingUIOpened(false);
    }
    _dialoguePanel = nullptr;
    if (_player && _player->CharacterAnimator) _player->CharacterAnimator->SetFloat("idleDirection", 0);
    // Keeps an item sold in this conversation from showing up in the next one.
    StoryVariables().ClearNPCTransactionItem();
    if (engine::GameObject* line = Child(DialogueLineName)) {
        if (auto* renderer = line->GetComponent<BezierLineRenderer>()) renderer->Hide();
    }
    ReleaseBubble();
    AudioPlay::MusicMixerFadeTo(SettingsWindow::Values::MusicVolume(), MusicFadeSeconds);
    TimeController::SetRunning(true);
    // The flag is shared by all ClickContinue objects, and OfferFood turns it off. Were the
    // conversation to end during an offer, the next one would otherwise start with clicks
    // disabled.
    ClickContinue::InputEnabled = true;
}

// Sequence methods -------------------------------------------------------

void CustomerBehaviour::ChangePose(const std::string& pose) {
    PlayPose(pose);
}

void CustomerBehaviour::ShowAlert(const std::string& text) {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert(text, AlertSeconds);
}

void CustomerBehaviour::GiveItem(const std::string& key) {
    CollectibleItem::Create(GetGameObject().GetTransform().Position() + GiveOffset, key);
}

void CustomerBehaviour::BuyItem(const std::string& key) {
    // When the item cannot be deducted, nothing is created either.
    if (!PlayerController::DeductFromInventory(key, 1, true)) return;
    TakeItem(key);
}

// Creates the item at the player's position and hands over the customer's transform. It deducts
// nothing itself; BuyItem does that first.
void CustomerBehaviour::TakeItem(const std::string& key) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    CollectibleItem::Create(player->GetGameObject().GetTransform().Position(), key, &GetGameObject().GetTransform());
}

void CustomerBehaviour::GiveMoney(const std::string& amount) {
    std::optional<std::int64_t> value = ContentNumbers::WholeText(amount, "GiveMoney");
    if (!value) return;
    // If the text gives no number or the sum gives no value, the balance stays as it was.
    std::optional<std::int64_t> total = ContentNumbers::Sum(Inventory().Balance(), *value, "GiveMoney");
    if (total) Inventory().SetBalance(*total);
}

void CustomerBehaviour::TakeMoney(const std::string& amount) {
    std::optional<std::int64_t> value = ContentNumbers::WholeText(amount, "TakeMoney");
    if (!value) return;
    const std::int64_t balance = Inventory().Balance();
    // All or nothing: a balance of 30 is left at 30 by a demand for 50, while a demand for 30
    // brings it to 0.
    if (balance >= *value) Inventory().SetBalance(balance - *value);
}

void CustomerBehaviour::CreateFoodRequest() {
    std::vector<engine::ItemPtr> records;
    ItemRecords::List(Inventory(), RecipeRecord, records);
    std::vector<std::string> candidates;
    for (const engine::ItemPtr& record : records) {
        std::string food = record->GetText(FoodKeyProperty).value_or("");
        // The current request is left out so that a new draw differs from it. A food listed by two
        // records enters the draw twice.
        if (food.empty() || (!_foodRequest.empty() && food == _foodRequest)) continue;
        candidates.push_back(std::move(food));
    }
    // With nothing to draw from the old request is kept, and the indexing below can count on at
    // least one entry.
    if (candidates.empty()) {
        engine::Log::Warning("Customer " + _actorName + ": no other unlocked recipe to ask for; the request stays " +
                             GetFoodRequest());
        return;
    }
    _foodRequest = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void CustomerBehaviour::StartTimer(const std::string& seconds) {
    std::optional<double> value = ContentNumbers::SecondsText(seconds, "StartTimer");
    // Unreadable text starts no timer and leaves _timer pointing where it did.
    if (!value) return;
    _timer = Timer::Set(this, static_cast<float>(*value));
}

void CustomerBehaviour::OfferFood(const std::string& category) {
    // A copy, so an empty category can fall back on the current request.
    const std::string shown = category.empty() ? _foodRequest : category;
    // Clicks in the inventory must not move the conversation on; both branches of the close
    // callback turn this back on.
    ClickContinue::InputEnabled = false;
    engine::Ref<CustomerBehaviour> self(this);
    InventoryUI::OpenForAction(
        shown, LocalizedText::Get(OfferAction),
        [self](InventoryUIItem* item) {
            if (self) self->SellOffered(item);
        },
        true,
        [self] {
            if (self) {
                self->OfferClosed();
            } else {
                // Without the customer OfferClosed cannot run, so its essential part happens here:
                // clicks work again and a sequence waiting for the message can go on.
                ClickContinue::InputEnabled = true;
                if (auto* manager = engine::DialogueManager::Instance()) manager->SendSequencerMessage(InventoryClosed);
            }
        });
}

void CustomerBehaviour::SellOffered(InventoryUIItem* item) {
    const engine::ItemDefinition* definition = item ? item->Definition() : nullptr;
    if (!definition) return;
    const std::string key = definition->Key();
    // Counted before the deduction below: after selling the last one the count would be 0 and no
    // money would be paid.
    if (ItemRecords::TotalOf(Inventory(), key) > 0) {
        std::optional<std::int64_t> total =
            ContentNumbers::Sum(Inventory().Balance(), ItemStatics::SellCost(*definition), "OfferFood");
        if (total) Inventory().SetBalance(*total);
    }
    // Lets the conversation see which item was handed over, until OnConversationEnd clears it.
    StoryVariables().SetNPCTransactionItem(key);
    PlayerController::DeductFromInventory(key, 1, false);
}

void CustomerBehaviour::OfferClosed() {
    ClickContinue::InputEnabled = true;
    // With no bubble there is no continue handler to attach again, so the message goes out at
    // once.
    if (!_bubbleHandle) return SendInventoryClosed();
    engine::Ref<CustomerBehaviour> self(this);
    // The handler is attached before the message is sent, so a sequence that resumes on it finds
    // input working. The bubble may be released during the delay, hence the second look at _player
    // and _continue.
    Timer::Set(this, ContinueAgainDelay)->OnEnd([self] {
        if (!self) return;
        if (self->_player && self->_continue) {
            self->_player->AttachInput(engine::InputActionHandler(self->_continue.Get(), &ClickContinue::InputHandler));
        }
        self->SendInventoryClosed();
    });
}

void CustomerBehaviour::SendInventoryClosed() {
    if (auto* manager = engine::DialogueManager::Instance()) manager->SendSequencerMessage(InventoryClosed);
}

engine::SpriteRenderer* CustomerBehaviour::FoodRenderer() const {
    // The food sprite belongs to the seat, the customer's parent, so it is a sibling of the
    // customer. A customer without a parent has none.
    engine::Transform* seat = GetGameObject().GetTransform().Parent();
    engine::Transform* food = seat ? seat->Find(FoodName) : nullptr;
    return food ? food->GetGameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

void CustomerBehaviour::FoodServed() {
    // The exceptions thrown here are caught below and only logged, so a missing sprite does not
    // stop the serving from being counted and reported or the request from being reset.
    try {
        engine::SpriteRenderer* found = FoodRenderer();
        if (!found) throw std::runtime_error("the seat has no \"Food\" sprite");
        const engine::ItemCatalog* catalog = Inventory().Catalog();
        const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(_foodRequest) : nullptr;
        if (!definition) throw std::runtime_error("no item \"" + _foodRequest + "\"");
        const std::string address = ItemStatics::SpriteAddress(*definition);
        if (address.empty()) throw std::runtime_error("\"" + _foodRequest + "\" has no sprite address");
        // The callbacks hold the renderer and not the customer, because it is on the seat and
        // either may be destroyed first.
        engine::Ref<engine::SpriteRenderer> food(found);
        engine::AssetLoader::Current().LoadAsync<engine::Sprite>(address).OnCompleted(
            [food](std::shared_ptr<engine::Sprite> sprite) {
                if (food && sprite) food->SetSprite(std::move(sprite));
            });
        food->GetGameObject().SetActive(true);
        // The depth is added to the order already there, so it must happen once. An order of 5
        // with a depth of -20 becomes -15; adding it again would give -35.
        if (_timesServed == 0) {
            food->SetSortingOrder(food->SortingOrder() +
                                  PlayerController::DepthSortingOrder(food->GetTransform().Position().z));
        }
        _timer = Timer::Set(this, ServedSeconds);
        // Clears the picture but leaves the food object active; the next serving sets a new
        // sprite.
        _timer->OnEnd([food] {
            if (food) food->SetSprite(nullptr);
        });
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error setting food sprite on seat: ") + error.what());
    }
    ++_timesServed;
    AchievementTracker::Report(ServedCategory, _foodRequest, 1);
    // Reset last, since the sprite lookup and the achievement report both need the food's key.
    _foodRequest = "none";
}

// Helpers without a caller in the game ------------------------------------

engine::RendererComponent* CustomerBehaviour::InitRenderer() {
    auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer) {
        // Stores how far the order lies from the one its depth gives: 12 at a depth order of 10
        // leaves 2. Without a sprite renderer the old offset stays and null is returned.
        _sortOrderOffset =
            renderer->SortingOrder() - PlayerController::DepthSortingOrder(GetGameObject().GetTransform().Position().z);
    }
    return renderer;
}

bool CustomerBehaviour::IsOutOfCameraView(const glm::vec3& point) {
    engine::Camera* camera = engine::Camera::Main();
    // With no camera the point counts as in view.
    if (!camera) return false;
    const glm::vec3 viewport = camera->WorldToViewportPoint(point);
    // The view spans 0 to 1 on both axes and the margin widens it on every side: if it were 0.1,
    // an x of 1.05 would still be in view and 1.2 would not.
    return viewport.x < -ViewMargin || viewport.y < -ViewMargin || viewport.x > 1 + ViewMargin ||
           viewport.y > 1 + ViewMargin;
}
