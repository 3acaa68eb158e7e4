/*
 * Turns inventory and wallet changes into short notices on screen, reports gains to the
 * achievement tracker and raises OnInventoryChange for item changes. The handlers subscribed in
 * StartListening pass changes through Note into _changedItems, where they are gathered by key
 * until no further change has come for FlushSeconds. Flush then moves them to _notificationQ,
 * whose head stays queued while its notice is shown; EndNotice drops it and brings up the next.
 * Pausing holds back the queue but not the gathering. Nothing is heard before the save data is
 * initialised.
 */
#include "Scripts/inventory/InventoryNotificationUI.h"

#include <algorithm>
#include <cstdlib>
#include <glm/vec2.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/story/QuestUI.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(InventoryNotificationUI);

namespace {

constexpr const char* Internal = "Internal";
constexpr const char* RecipeTag = "Recipe";
constexpr const char* PotteryRecords = "potteryItem";
constexpr const char* CraftingRecords = "craftingItem";
constexpr const char* DefaultProperty = "Default";
constexpr const char* KitchenTag = "World/TeashopKitchen";
constexpr const char* DockTag = "World/MuthuDock";
constexpr const char* ShowCookpot = "ShowCookpot";
constexpr const char* AcquiredBoat = "AcquiredBoat";
constexpr const char* InventoryCategory = "Inventory";
constexpr const char* WalletCategory = "WalletAdd";

engine::Transform* Child(engine::GameObject& parent, const char* name) { return parent.GetTransform().Find(name); }

}  // namespace

// Set in Awake and cleared in OnDestroy; with two notifiers alive at once, the one that awoke last
// is returned.
InventoryNotificationUI* InventoryNotificationUI::_instance = nullptr;

void InventoryNotificationUI::Reflect(engine::TypeBuilder&) {}

InventoryNotificationUI* InventoryNotificationUI::Instance() { return _instance; }

void InventoryNotificationUI::Awake() { _instance = this; }

// Changes gathered earlier are dropped; the subscriptions follow in a task because the save data
// may not be ready yet.
void InventoryNotificationUI::Start() {
    _changedItems.clear();
    StartTask(StartListening());
}

// The facility keeps its listeners across loads of a save (it only drops them
// when it is made anew), so subscribing once is enough.
engine::Task<> InventoryNotificationUI::StartListening() {
    while (!SceneController::SaveDataInitialized) co_await engine::NextFrame{};
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // The handlers hold this reference rather than a bare this, and test it, because the inventory
    // can raise an event after the notifier is gone.
    engine::Ref<InventoryNotificationUI> self(this);
    _shuttingDown = inventory.OnShuttingDown().Subscribe([self] {
        if (self) self->StopListening();
    });
    _added = inventory.OnItemAdded().Subscribe([self](const engine::ItemPtr& item) {
        if (self) self->ItemAdded(item);
    });
    _quantity = inventory.OnQuantityChanged().Subscribe([self](const engine::ItemPtr& item, std::int64_t previous) {
        if (self) self->QuantityChanged(item, previous);
    });
    _deleted = inventory.OnItemDeleted().Subscribe([self](const engine::ItemPtr&) {
        if (self) self->OnInventoryChange.Raise();
    });
    _balance = inventory.OnBalanceChanged().Subscribe(
        [self](const engine::CurrencyDefinition& currency, std::int64_t previous) {
            if (self) self->BalanceChanged(currency, previous);
        });
    _listening = true;
}

// Assigning an empty subscription gives up the old one, so these item handlers are no longer
// called once the facility shuts down.
void InventoryNotificationUI::StopListening() {
    _added = {};
    _quantity = {};
    _deleted = {};
    _listening = false;
}

void InventoryNotificationUI::ItemAdded(const engine::ItemPtr& item) {
    if (item->Definition().HasTag(Internal)) {
        InternalItemAdded(item);
    } else {
        // The count of 1 only opens an entry. If the new stack then grows from 1 to 4,
        // QuantityChanged adds 3 and the notice reads +4.
        Note(item->Key(), 1, true);
        AchievementTracker::Report(InventoryCategory, item->Key(), 1);
    }
    OnInventoryChange.Raise();
}

// Internal items make no entry in the notice queue. Each kind gets its own reaction instead: a
// card, a tutorial, a message to a scene object or only a report.
void InventoryNotificationUI::InternalItemAdded(const engine::ItemPtr& item) {
    const std::string& key = item->Key();
    if (item->Definition().HasTag(RecipeTag) || key == PotteryRecords || key == CraftingRecords) {
        // Later, so that the creator has written the record's properties.
        Timer::Set(this, CardDelay)->OnEnd([item] {
            // A record marked as default gets neither card nor report. The lambda holds the item
            // pointer itself, so the record can still be read after the delay.
            if (item->GetBool(DefaultProperty).value_or(false)) return;
            NotificationUI::OpenWithItem(item);
            AchievementTracker::Report(InventoryCategory, item->Key(), 1);
        });
    } else if (key == Constants::ItemKeys::Map) {
        // The quest window opens by itself only for the first map; the story variable remembers
        // that across later ones.
        StoryVariables story;
        if (!story.TutorialShown(Constants::StoryVariableNames::MapTutorial)) {
            QuestUI::Open();
            story.MarkTutorialShown(Constants::StoryVariableNames::MapTutorial);
        }
    } else if (key == Constants::ItemKeys::CookPot) {
        // The kitchen is told only if it is in a loaded scene; otherwise nothing happens here. The
        // dock below is treated the same way.
        if (engine::GameObject* kitchen = engine::GameObject::FindWithTag(KitchenTag)) kitchen->SendMessage(ShowCookpot);
    } else if (key == Constants::ItemKeys::CoracleBoat) {
        if (engine::GameObject* dock = engine::GameObject::FindWithTag(DockTag)) dock->SendMessage(AcquiredBoat);
    } else if (key == Constants::ItemRecordKinds::Cooking) {
        // A queued portion is work in progress, not something the player got.
    } else {
        AchievementTracker::Report(InventoryCategory, key, 1);
    }
}

// A stack that shrank is no news: no notice, no event, no report.
void InventoryNotificationUI::QuantityChanged(const engine::ItemPtr& item, std::int64_t previous) {
    int gain = static_cast<int>(item->Quantity() - previous);
    // A gain of 0 passes this test and still raises the event.
    if (gain < 0) return;
    Note(item->Key(), gain, false);
    OnInventoryChange.Raise();
    AchievementTracker::Report(InventoryCategory, item->Key(), gain);
}

// Spending is noted with its minus sign but reported as 0, so the achievement count never falls.
// From 200 to 150, the notice gets -50 and the tracker 0; from 150 to 180, both get 30.
void InventoryNotificationUI::BalanceChanged(const engine::CurrencyDefinition&, std::int64_t previous) {
    int change = static_cast<int>(engine::InventorySystem::Instance().Balance() - previous);
    Note(Constants::ItemContent::WalletNoticeKey, change, false);
    AchievementTracker::Report(WalletCategory, "", change > 0 ? change : 0);
}

// A second new item of a key already noted leaves the count as it is.
void InventoryNotificationUI::Note(const std::string& key, int count, bool onlyWhenNew) {
    // The list is searched in order rather than keyed, so notices later appear in the order in
    // which their keys first changed.
    auto found = std::find_if(_changedItems.begin(), _changedItems.end(), [&](const auto& e) { return e.first == key; });
    if (found == _changedItems.end()) _changedItems.emplace_back(key, count);
    else if (!onlyWhenNew) found->second += count;
    ScheduleFlush();
}

// Every change restarts the wait: the pending timer is destroyed and a new one set. A burst of
// changes thus ends in a single Flush, FlushSeconds after the last of them.
void InventoryNotificationUI::ScheduleFlush() {
    if (Timer* pending = _timer.Get()) engine::GameObject::Destroy(pending);
    engine::Ref<InventoryNotificationUI> self(this);
    _timer = engine::Ref<Timer>(Timer::Set(this, FlushSeconds)->OnEnd([self] {
        if (self) self->Flush();
    }));
}

void InventoryNotificationUI::Flush() {
    for (const auto& change : _changedItems) {
        _notificationQ.push_back(change);
        // A size of 1 means that nothing was ahead of this entry, so it can be shown at once.
        // Later entries wait for EndNotice to reach them.
        if (_notificationQ.size() == 1) ShowHead(false);
    }
    _changedItems.clear();
}

// Shows the front entry without removing it. Only a call with justClosed drops the front first,
// since its notice has just ended.
void InventoryNotificationUI::ShowHead(bool justClosed) {
    // This must come before the removal: a notice that ends during a pause keeps its entry, which
    // SetPaused then shows again.
    if (_paused) return;
    if (justClosed && !_notificationQ.empty()) _notificationQ.pop_front();
    if (_notificationQ.empty() || _showing) return;
    _showing = true;
    // A copy, because the queue can change before the template has loaded.
    auto [key, count] = _notificationQ.front();
    engine::GameObject* hud = engine::GameObject::FindWithTag(Constants::UI::HudTag);
    engine::Ref<InventoryNotificationUI> self(this);
    auto made = engine::AssetLoader::Current().InstantiateAsync(NoticeTemplate, hud ? &hud->GetTransform() : nullptr);
    made.OnCompleted([self, made, key = key, count = count] {
        engine::GameObject* notice = made.Result().Get();
        // The load can outlast the notifier. The finished notice then has no one to fill or end
        // it, so it is destroyed here.
        if (!self) {
            if (notice) engine::GameObject::Destroy(notice);
            return;
        }
        if (notice) self->FillNotice(*notice, key, count);
    });
    if (auto* audio = GetComponent<AudioPlay>()) audio->PlayClipIndex(0);
    // The time runs from the request, not from the finished load, so the queue moves on even when
    // the template fails to load.
    _noticeTimer = engine::Ref<Timer>(Timer::Set(this, NoticeSeconds)->OnEnd([self] {
        if (self) self->EndNotice();
    }));
}

// _showing must be cleared before ShowHead is called, or that call would return without showing
// the next entry.
void InventoryNotificationUI::EndNotice() {
    if (engine::GameObject* notice = _shownNotice.Get()) engine::GameObject::Destroy(notice);
    _shownNotice = {};
    _showing = false;
    ShowHead(true);
}

void InventoryNotificationUI::FillNotice(engine::GameObject& notice, const std::string& key, int count) {
    _shownNotice = engine::Ref<engine::GameObject>(&notice);
    PlayerController* player = PlayerController::Instance();
    engine::Camera* camera = engine::Camera::Main();
    auto* rect = notice.GetComponent<engine::RectTransform>();
    // Both anchors are put on one point, the player's tag position as a fraction of the view, so
    // the notice stands there at any resolution. It is placed once and does not follow the player.
    // Without player, camera or rect it keeps the template's place.
    if (player && camera && rect) {
        glm::vec3 head = player->GetTransform().TransformPoint(player->TagsPosition);
        glm::vec2 at(camera->WorldToViewportPoint(head));
        rect->SetAnchorMin(at);
        rect->SetAnchorMax(at);
    }
    if (engine::Transform* title = Child(notice, "Title")) {
        if (auto* text = title->GetGameObject().GetComponent<engine::UIText>()) text->SetText(ItemTexts::Name(key));
    }
    if (engine::Transform* number = Child(notice, "Number")) {
        if (auto* text = number->GetGameObject().GetComponent<engine::UIText>()) {
            // The sign is written separately from the absolute value: -50 gives "-50", 3 gives
            // "+3" and 0 gives "+0". Widening to long long first keeps the absolute value of the
            // smallest int in range.
            text->SetText((count < 0 ? "-" : "+") + std::to_string(std::abs(static_cast<long long>(count))));
        }
    }
    engine::Transform* image = Child(notice, "Image");
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    if (!image || !catalog) return;
    std::string address;
    // Money has no item definition under its notice key, so its picture comes from the catalog's
    // currency.
    if (key == Constants::ItemContent::WalletNoticeKey) {
        address = ItemStatics::SpriteAddress(catalog->Currency());
    } else if (const engine::ItemDefinition* definition = catalog->FindDefinition(key)) {
        address = ItemStatics::SpriteAddress(*definition);
    }
    if (address.empty()) return;
    // The notice may be destroyed while its picture loads, so the callback looks the object up
    // again. The image is activated only once it has a sprite.
    engine::Ref<engine::GameObject> imageObject(&image->GetGameObject());
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(address).OnCompleted(
        [imageObject](std::shared_ptr<engine::Sprite> sprite) {
            engine::GameObject* object = imageObject.Get();
            auto* picture = object ? object->GetComponent<engine::UIImage>() : nullptr;
            if (!sprite || !picture) return;
            picture->SetSprite(std::move(sprite));
            object->SetActive(true);
        });
}

// A notice on screen is left alone: only the changes waiting behind it are
// merged, and it goes on to its own end. With nothing shown (the head's end
// came while paused) the head is merged with later changes of its key and
// shown again.
void InventoryNotificationUI::SetPaused(bool paused) {
    _paused = paused;
    if (paused) return;
    size_t keep = _showing ? 1 : 0;
    // Merging needs at least two waiting entries. With a notice of a +1 on screen and b +2, a +1,
    // b +3 behind it, the queue becomes a +1, b +5, a +1: the shown entry is not joined with the
    // later a.
    if (_notificationQ.size() >= keep + 2) {
        std::vector<std::pair<std::string, int>> sums;
        for (size_t i = keep; i < _notificationQ.size(); ++i) {
            const auto& [key, count] = _notificationQ[i];
            auto found = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == key; });
            if (found == sums.end()) sums.emplace_back(key, count);
            else found->second += count;
        }
        _notificationQ.erase(_notificationQ.begin() + static_cast<std::ptrdiff_t>(keep), _notificationQ.end());
        _notificationQ.insert(_notificationQ.end(), sums.begin(), sums.end());
    }
    // Returns at once if a notice is still on screen; otherwise it starts the queue again.
    ShowHead(false);
}

void InventoryNotificationUI::OnDestroy() {
    // A newer notifier may already have taken the pointer in its Awake; it must not be cleared
    // then.
    if (_instance == this) _instance = nullptr;
    if (Timer* pending = _timer.Get()) engine::GameObject::Destroy(pending);
    if (engine::GameObject* notice = _shownNotice.Get()) engine::GameObject::Destroy(notice);
}
