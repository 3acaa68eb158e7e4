/*
 * Finds the text for a key by trying tables in turn and falling back to the key itself. The
 * one-argument Get decides which language applies and whether the running conversation system
 * answers; otherwise it hands over to the two-argument Get, which tries the two tables cached
 * here. Both caches fill on first use and live in function statics, so the pointers handed out
 * stay valid afterwards.
 */
#include "Scripts/shell/LocalizedText.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/TextTable.h"
#include "Scripts/shell/SettingsWindow.h"

namespace {

std::optional<engine::TextTable> ReadDatabaseTexts() {
    std::string bytes;
    std::string error;
    if (!engine::AssetLoader::Current().ReadBytes(LocalizedText::DatabaseAddress, bytes, error)) {
        engine::Log::Warning(std::string("Screen texts not read from ") + LocalizedText::DatabaseAddress + ": " + error);
        return std::nullopt;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so the next line also covers a failed parse.
    auto root = nlohmann::json::parse(bytes, nullptr, false);
    if (!root.is_object() || !root.contains("textTable")) return std::nullopt;
    return engine::TextTable::FromJson(root["textTable"], &error);
}

// A missing table and a missing field both give an empty string, so callers need one test to move
// on to the next table.
std::string FieldText(const engine::TextTable* table, std::string_view key, std::string_view code) {
    return table && table->HasField(key) ? table->GetFieldText(key, code) : std::string();
}

}  // namespace

const engine::TextTable* LocalizedText::DatabaseTable() {
    static bool read = false;
    static std::optional<engine::TextTable> table;
    // The flag is separate from the optional so that a failed read is remembered too; testing the
    // table alone would read the file again on each lookup.
    if (!read) {
        table = ReadDatabaseTexts();
        read = true;
    }
    return table ? &*table : nullptr;
}

const engine::TextTable* LocalizedText::UiTable() {
    static bool read = false;
    static std::optional<engine::TextTable> table;
    if (!read) {
        table = engine::DialogueManager::LoadTextTable(UiTableAddress);
        read = true;
    }
    return table ? &*table : nullptr;
}

std::string LocalizedText::Get(std::string_view key) {
    if (auto* manager = engine::DialogueManager::Instance(); manager && manager->IsInitialized()) {
        auto& localization = manager->System().Localization();
        if (localization.Texts() && localization.Texts()->HasField(key)) return localization.GetText(key);
        // The conversation system's own language is passed on here; the language from the settings
        // counts only while no initialised manager exists.
        return Get(key, localization.Language());
    }
    return Get(key, SettingsWindow::Values::CurrentLanguage().Code);
}

std::string LocalizedText::Get(std::string_view key, std::string_view languageCode) {
    std::string text = FieldText(UiTable(), key, languageCode);
    if (text.empty()) text = FieldText(DatabaseTable(), key, languageCode);
    // With no text for "New Game" in either table, the result is "New Game", so a missing
    // translation shows up as a readable label.
    return text.empty() ? std::string(key) : text;
}
