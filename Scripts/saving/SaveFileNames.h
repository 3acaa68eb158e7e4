#pragma once

#include <string>
#include <string_view>

// Every name a save is stored under, and the checks that keep names from
// outside (backup names, painting keys) from reaching other paths.
class SaveFileNames {
public:
    static constexpr size_t MaxPlainNameLength = 64;

    // "{0}_{1}.dat": AutoSave_N.dat for the current save, B_N.dat for a backup.
    static std::string SlotFile(std::string_view name, int slot);
    static std::string CurrentSave(int slot);
    // "{0}_{1}_{2}.dat" for the saves of one online account.
    static std::string AccountFile(std::string_view accountId, std::string_view name, int slot);
    // "_N.dat": how every file of slot N ends.
    static std::string SlotSuffix(int slot);
    static std::string LegacyInventoryFile(int slot);
    static std::string LegacyConversationFile(int slot);
    static std::string PaintingFile(std::string_view paintingKey);

    // The name shown in a slot's listing: the file name up to its last
    // underscore, less the account prefix when one is given.
    static std::string ListingName(std::string_view fileName, std::string_view accountPrefix = {});
    // Letters, digits, "-" and "_" only, 1 to 64 of them.
    static bool IsPlainName(std::string_view name);
};
