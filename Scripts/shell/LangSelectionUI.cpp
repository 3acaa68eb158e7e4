#include "Scripts/shell/LangSelectionUI.h"

void LangSelectionUI::Open(std::function<void(const std::string&)>, std::function<void()> onClose) {
    if (onClose) onClose();
}
