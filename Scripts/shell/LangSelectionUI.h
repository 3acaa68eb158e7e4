#pragma once

#include <functional>
#include <string>

// The first start's language picker. Until languages exist it closes at
// once and the game stays in its first language.
class LangSelectionUI {
public:
    static void Open(std::function<void(const std::string& code)> onAction, std::function<void()> onClose);
};
