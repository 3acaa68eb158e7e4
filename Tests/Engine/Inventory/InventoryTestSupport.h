/*
 * Gives the inventory tests one common catalog and a shorthand for counting logged errors.
 */
#pragma once

#include <string>

#include "Engine/Inventory/ItemCatalog.h"
#include "Tests/Support/TestEngine.h"

namespace engine::testing {

using testing_support::LogCapture;

inline ItemCatalog::Pointer DemoCatalog() {
    // Loaded on the first call only; later callers get the same definitions.
    static ItemCatalog::Pointer catalog =
        ItemCatalog::LoadFile(testing_support::ContentRoot() + "/Inventory/DemoCatalog.json").Value();
    return catalog;
}

inline int ErrorCount(const LogCapture& log) { return log.Count(LogLevel::Error); }

}  // namespace engine::testing
