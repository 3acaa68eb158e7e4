/*
 * Translates between language codes and names by scanning one fixed table, so adding a language
 * means adding one row and raising the array size. An unknown language comes back as an empty
 * string or false.
 */
#include "Engine/Dialogue/DialogueLanguages.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> languages{{
    {"en", "Default"},
    {"hi", "Hindi"},
    {"bn", "Bangla"},
    {"id", "Indonesian"},
    {"tr", "Turkish"},
    {"de", "German"},
    {"sv", "Swedish"},
    {"zh-Hans", "Chinese"},
}};

}  // namespace

const std::vector<std::string>& DialogueLanguages::Codes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (auto& [code, name] : languages) {
            list.emplace_back(code);
        }
        return list;
    }();
    return codes;
}

// Takes codes only: "de" is known, while "German" is not.
bool DialogueLanguages::IsKnown(std::string_view code) { return !NameOf(code).empty(); }

std::string DialogueLanguages::NameOf(std::string_view code) {
    for (auto& [known, name] : languages) {
        if (known == code) {
            return std::string(name);
        }
    }
    return "";
}

std::string DialogueLanguages::CodeOf(std::string_view codeOrName) {
    for (auto& [code, name] : languages) {
        if (code == codeOrName || name == codeOrName) {
            return std::string(code);
        }
    }
    // The table calls en "Default", so "English" needs its own case. Matching is exact, so
    // "english" gives an empty string.
    if (codeOrName == "English") {
        return "en";
    }
    return "";
}

}  // namespace engine
