#include "Scripts/inventory/ShopUI.h"

#include "Engine/Core/Log.h"

void ShopUI::Open(const std::string& shopTag) {
    engine::Log::Info("ShopUI.Open(" + shopTag + "): the shop window is not built yet");
}
