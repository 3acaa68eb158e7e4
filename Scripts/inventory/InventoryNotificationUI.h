#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Inventory/InventoryItem.h"

namespace engine {
class CurrencyDefinition;
class GameObject;
class TypeBuilder;
}  // namespace engine

class Timer;

// The HUD's item notifier, the one watcher of the item facility. Gains and
// money changes become small notices ("+3" beside the item's name and
// picture) over the player's head, one after another, 1.5 s each; changes of
// one key within 0.3 s make one notice. It raises OnInventoryChange after
// every item added, every stack that grew and every item deleted (never for
// money, never for a stack that shrank), for auto-save and the villagers,
// and reacts to a few internal items (new-recipe cards, the first map, the
// cook pot, the boat). It starts listening once the saved game is applied.
//
// While a blocking screen is open no new notice is shown. On resume the
// notice still on screen stays as it is: only what waits behind it is
// merged per key, and the next one follows when it ends.
class InventoryNotificationUI : public engine::Component {
public:
    static constexpr const char* NoticeTemplate = "UI/InventoryNotificationItem.template";
    static constexpr float FlushSeconds = 0.3f;
    static constexpr float NoticeSeconds = 1.5f;
    static constexpr float CardDelay = 0.3f;

    static void Reflect(engine::TypeBuilder& type);

    // The notifier of the loaded HUD, from its creation; none without one.
    static InventoryNotificationUI* Instance();

    engine::Event<> OnInventoryChange;

    void SetPaused(bool paused);
    bool Paused() const { return _paused; }
    bool Listening() const { return _listening; }
    // The waiting notices, the one on screen first when one is shown.
    const std::deque<std::pair<std::string, int>>& Queue() const { return _notificationQ; }
    // The notice on screen, or null.
    engine::GameObject* ShownNotice() const { return _shownNotice.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartListening();
    void ItemAdded(const engine::ItemPtr& item);
    void InternalItemAdded(const engine::ItemPtr& item);
    void QuantityChanged(const engine::ItemPtr& item, std::int64_t previous);
    void BalanceChanged(const engine::CurrencyDefinition& currency, std::int64_t previous);
    void Note(const std::string& key, int count, bool onlyWhenNew);
    void ScheduleFlush();
    void Flush();
    void ShowHead(bool justClosed);
    void FillNotice(engine::GameObject& notice, const std::string& key, int count);
    void EndNotice();
    void StopListening();

    static InventoryNotificationUI* _instance;
    std::vector<std::pair<std::string, int>> _changedItems;
    std::deque<std::pair<std::string, int>> _notificationQ;
    bool _paused = false;
    bool _listening = false;
    // From the start of a showing until its 1.5 s end: the head is on screen.
    bool _showing = false;
    engine::Ref<engine::GameObject> _shownNotice;
    engine::Ref<Timer> _timer;
    engine::Ref<Timer> _noticeTimer;
    engine::Subscription _added;
    engine::Subscription _quantity;
    engine::Subscription _deleted;
    engine::Subscription _balance;
    engine::Subscription _shuttingDown;
};
