/*
 * Looks item texts up in one table that is loaded on first use and then kept. Name, Description
 * and ShopTitle ask for the current language on every call, so a change of language shows at the
 * next lookup.
 */
#include "Scripts/inventory/ItemTexts.h"

#include <optional>

#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/TextTable.h"
#include "Scripts/Constants.h"

namespace {

std::optional<engine::TextTable>& Loaded() {
    static std::optional<engine::TextTable> table;
    return table;
}

}  // namespace

const engine::TextTable* ItemTexts::Table() {
    auto& table = Loaded();
    // A failed load leaves the slot empty, so the next lookup tries again.
    if (!table) {
        table = engine::DialogueManager::LoadTextTable(Constants::ItemContent::TextTableAddress);
    }
    return table ? &*table : nullptr;
}

std::string ItemTexts::CurrentLanguage() {
    auto* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? manager->System().Localization().Language() : std::string("en");
}

std::string ItemTexts::Text(std::string_view field, std::string_view languageCode) {
    const engine::TextTable* table = Table();
    return table ? table->GetFieldText(field, languageCode) : std::string();
}

std::string ItemTexts::Name(std::string_view key) {
    std::string name = Text(key, CurrentLanguage());
    // Falls back to the key: a "tea" without a text is named "tea". Description has no such
    // fallback, so Info then gives "tea, ".
    return name.empty() ? std::string(key) : name;
}

std::string ItemTexts::Description(std::string_view key) {
    return Text(std::string(key) + Constants::ItemContent::DescriptionSuffix, CurrentLanguage());
}

std::string ItemTexts::ShopTitle(std::string_view shopTag) { return Text(shopTag, CurrentLanguage()); }

std::string ItemTexts::Info(std::string_view key) { return Name(key) + ", " + Description(key); }
