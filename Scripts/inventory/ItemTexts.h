#pragma once

#include <string>
#include <string_view>

namespace engine {
class TextTable;
}

// The item text table: an item's name under its key, its description under
// the key and "_desc", a shop window's title under the shop tag. Readers get
// the conversation system's current language ("en" while none runs).
class ItemTexts {
public:
    // Loaded by address on first use; none (logged) when it cannot be read.
    static const engine::TextTable* Table();

    static std::string Name(std::string_view key);
    static std::string Description(std::string_view key);
    static std::string ShopTitle(std::string_view shopTag);
    // "name, description".
    static std::string Info(std::string_view key);

    // A field in one language, falling back to English, else "".
    static std::string Text(std::string_view field, std::string_view languageCode);
    static std::string CurrentLanguage();
};
