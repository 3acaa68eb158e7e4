#pragma once

// The kitchen's menu of recipes. Until the kitchen is cooked in, opening it
// only says so in the log.
class KitchenMenuUI {
public:
    static constexpr const char* TemplateAddress = "UI/KitchenMenuUI.template";
    static void Open();
    // How often the menu was asked for since the start (the teashop's gate reads it in tests).
    static int OpenCount();
};
