#pragma once

#include <string>
#include <string_view>

namespace engine {
class TextTable;
}

// The texts of the game's screens by localisation key, in the language in
// force: the running conversation system's table, then the screens' own
// table (the one the title uses before any conversation system runs), then
// the game database's. A key without text gives the key itself.
class LocalizedText {
public:
    static constexpr const char* DatabaseAddress = "Dialogue/Database.json";
    static constexpr const char* UiTableAddress = "UI/UITexts.asset";

    static std::string Get(std::string_view key);
    // The text in a given language, by the same order of tables.
    static std::string Get(std::string_view key, std::string_view languageCode);
    // Read once for the process; null when the content lacks it.
    static const engine::TextTable* UiTable();
    static const engine::TextTable* DatabaseTable();
};
