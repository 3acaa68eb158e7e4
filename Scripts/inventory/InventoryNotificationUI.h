#pragma once

// The item notifier. Until it exists there is no instance, so callers that
// pause it find nothing to pause.
class InventoryNotificationUI {
public:
    static InventoryNotificationUI* Instance();
    void SetPaused(bool paused);
};
