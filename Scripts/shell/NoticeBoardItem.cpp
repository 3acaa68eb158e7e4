/*
 * Using the board freezes the player's input and opens the notice popup with two callbacks: one
 * brings up the tea-time prompt, the other makes the board usable again and lifts the freeze.
 */
#include "Scripts/shell/NoticeBoardItem.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/TypeRegistry.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"

TEATIME_COMPONENT(NoticeBoardItem);

void NoticeBoardItem::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("NoticeId", &NoticeBoardItem::NoticeId);
}

void NoticeBoardItem::OnPlayerInteract() {
    if (_open) return;
    PlayerController* player = PlayerController::Instance();
    // Stays false when input was already frozen elsewhere, so closing the popup leaves that other
    // freeze alone.
    bool froze = player && player->HandleInputActive();
    if (froze) player->SetHandleInputActive(false);
    _open = true;
    engine::Ref<NoticeBoardItem> self(this);
    PopupNotify::OpenForAction(NoticeId, [] { NotificationUI::OpenTeaTime(); }, [self, froze] {
        // The board may be gone by now; the unfreeze below must still happen.
        if (self) self->_open = false;
        if (!froze) return;
        if (PlayerController* current = PlayerController::Instance()) current->SetHandleInputActive(true);
    });
}
