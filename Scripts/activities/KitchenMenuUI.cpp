/*
 * Counts each call to Open in a file-local total that is never reset.
 */
#include "Scripts/activities/KitchenMenuUI.h"

#include "Engine/Core/Log.h"

namespace {
int openCount = 0;
}

void KitchenMenuUI::Open() {
    ++openCount;
    engine::Log::Info("KitchenMenuUI: the kitchen menu is not in the game yet");
}

int KitchenMenuUI::OpenCount() {
    return openCount;
}
