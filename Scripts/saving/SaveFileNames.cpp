/*
 * Builds and takes apart the file names of saves and paintings by plain string work, without
 * touching the disk. The builders do not check their arguments, so names from outside have to pass
 * IsPlainName first.
 */
#include "Scripts/saving/SaveFileNames.h"

#include <cctype>

#include "Scripts/Constants.h"

std::string SaveFileNames::SlotFile(std::string_view name, int slot) {
    return std::string(name) + "_" + std::to_string(slot) + ".dat";
}

std::string SaveFileNames::CurrentSave(int slot) { return SlotFile(Constants::SaveFiles::Combined, slot); }

std::string SaveFileNames::AccountFile(std::string_view accountId, std::string_view name, int slot) {
    return std::string(accountId) + "_" + std::string(name) + "_" + std::to_string(slot) + ".dat";
}

// The leading underscore keeps slots apart: "_1.dat" does not match "AutoSave_11.dat".
std::string SaveFileNames::SlotSuffix(int slot) { return "_" + std::to_string(slot) + ".dat"; }

std::string SaveFileNames::LegacyInventoryFile(int slot) {
    return Constants::SaveFiles::InventoryFileName + std::to_string(slot) + ".dat";
}

std::string SaveFileNames::LegacyConversationFile(int slot) {
    return Constants::SaveFiles::DialogFileName + std::to_string(slot) + ".dat";
}

std::string SaveFileNames::PaintingFile(std::string_view paintingKey) { return std::string(paintingKey) + ".png"; }

std::string SaveFileNames::ListingName(std::string_view fileName, std::string_view accountPrefix) {
    // Cutting at the last underscore keeps those inside a name: "my_backup_0.dat" gives
    // "my_backup". A name without any underscore is kept whole.
    auto underscore = fileName.find_last_of('_');
    std::string_view name = underscore == std::string_view::npos ? fileName : fileName.substr(0, underscore);
    if (!accountPrefix.empty()) {
        std::string prefix = std::string(accountPrefix) + "_";
        if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    }
    return std::string(name);
}

bool SaveFileNames::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > MaxPlainNameLength) return false;
    // The unsigned type matters, as isalnum is undefined for negative values. Dots and slashes
    // fail the test, so a plain name cannot climb out of a folder.
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}
