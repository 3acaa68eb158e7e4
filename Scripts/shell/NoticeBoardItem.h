#pragma once

#include <string>

#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// A board in the village: using it shows its notice as a popup whose action
// brings up the tea-time prompt. The player's own input rests while the
// popup is open, so the key that answers the popup does not also use the
// board again.
class NoticeBoardItem : public InteractableItem {
public:
    static void Reflect(engine::TypeBuilder& type);

    // The localisation key of the notice.
    std::string NoticeId = "notice_board_teatime";

    void OnPlayerEnter() override {}
    void OnPlayerExit() override {}
    void OnPlayerInteract() override;

private:
    bool _open = false;
};
