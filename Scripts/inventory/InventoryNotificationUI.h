#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Inventory/InventoryItem.h"

namespace engine {
class TypeBuilder;
}

// The HUD's item notifier. It watches the item facility and raises
// OnInventoryChange after every item added, every stack that grew and every
// item deleted (never for money, never for a stack that shrank), for
// auto-save and the villagers; its notices on screen join with the item
// windows.
class InventoryNotificationUI : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    // The notifier of the loaded HUD, from its creation; none without one.
    static InventoryNotificationUI* Instance();

    engine::Event<> OnInventoryChange;

    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void QuantityChanged(const engine::ItemPtr& item, std::int64_t previous);

    static InventoryNotificationUI* _instance;
    bool _paused = false;
    engine::Subscription _added;
    engine::Subscription _quantity;
    engine::Subscription _deleted;
};
