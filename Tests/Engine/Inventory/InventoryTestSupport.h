#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Inventory/ItemCatalog.h"

namespace engine::testing {

inline std::string DemoCatalogPath() {
    const char* content = std::getenv("TEATIME_CONTENT");
    std::filesystem::path root = content ? std::filesystem::path(content)
                                         : std::filesystem::path(__FILE__).parent_path() / "../../../Content";
    return (root / "Inventory/DemoCatalog.json").string();
}

inline ItemCatalog::Pointer DemoCatalog() {
    static ItemCatalog::Pointer catalog = ItemCatalog::LoadFile(DemoCatalogPath()).Value();
    return catalog;
}

// Collects log entries instead of printing them, for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        _previous = Log::SetHandler([this](const LogEntry& entry) { Entries.push_back(entry); });
    }
    ~LogCapture() { Log::SetHandler(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t ErrorCount() const {
        size_t count = 0;
        for (const auto& entry : Entries) {
            count += entry.level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }

    std::vector<LogEntry> Entries;

private:
    Log::Handler _previous;
};

}  // namespace engine::testing
