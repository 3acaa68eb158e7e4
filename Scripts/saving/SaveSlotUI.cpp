#include "Scripts/saving/SaveSlotUI.h"

#include "Engine/Core/Log.h"

void SaveSlotUI::Open(std::function<void(int)>, std::function<void()> onClose) {
    engine::Log::Info("The save-slot window comes later; the active slot stays as it is");
    if (onClose) onClose();
}
