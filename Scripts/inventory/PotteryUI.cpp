/*
 * Logs the requested template address and opens nothing; the other two arguments are ignored.
 */
#include "Scripts/inventory/PotteryUI.h"

#include "Engine/Core/Log.h"

void PotteryUI::Open(const std::string& templateAddress, const std::string&, const std::string&) {
    engine::Log::Info("PotteryUI.Open(" + templateAddress + "): the crafting station is not built yet");
}
