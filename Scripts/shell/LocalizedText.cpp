#include "Scripts/shell/LocalizedText.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/TextTable.h"

namespace {

std::optional<engine::TextTable> ReadDatabaseTexts() {
    std::string bytes;
    std::string error;
    if (!engine::AssetLoader::Current().ReadBytes(LocalizedText::DatabaseAddress, bytes, error)) {
        engine::Log::Warning(std::string("Screen texts not read from ") + LocalizedText::DatabaseAddress + ": " + error);
        return std::nullopt;
    }
    auto root = nlohmann::json::parse(bytes, nullptr, false);
    if (!root.is_object() || !root.contains("textTable")) return std::nullopt;
    return engine::TextTable::FromJson(root["textTable"], &error);
}

const engine::TextTable* DatabaseTexts() {
    static bool read = false;
    static std::optional<engine::TextTable> table;
    if (!read) {
        table = ReadDatabaseTexts();
        read = true;
    }
    return table ? &*table : nullptr;
}

}  // namespace

std::string LocalizedText::Get(std::string_view key) {
    if (auto* manager = engine::DialogueManager::Instance(); manager && manager->IsInitialized()) {
        return manager->System().Localization().GetText(key);
    }
    const engine::TextTable* table = DatabaseTexts();
    std::string text = table ? table->GetFieldText(key) : std::string();
    return text.empty() ? std::string(key) : text;
}
