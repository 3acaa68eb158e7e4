#include "Scripts/saving/SaveLoadAccountFileSystem.h"

#include <stdexcept>

#include "Scripts/Constants.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveFileNames.h"

SaveLoadAccountFileSystem::SaveLoadAccountFileSystem(std::string folder, GameAccess game,
                                                     std::function<std::string()> accountId)
    : SaveLoadFileSystem(std::move(folder), std::move(game)),
      _accountId(accountId ? std::move(accountId) : std::function<std::string()>(&OnlinePlayer::PlayFabId)) {}

bool SaveLoadAccountFileSystem::IsUsableAccountId(const std::string& id) {
    return id.empty() || SaveFileNames::IsPlainName(id);
}

std::string SaveLoadAccountFileSystem::FilePrefix() const {
    std::string id = _accountId();
    if (!IsUsableAccountId(id)) throw std::invalid_argument("backend player id refused as a file name prefix");
    return id + "_";
}

// Exactly the account's current save: matching by pattern would also take
// other accounts' saves whose ids end with this one (or all of them, for the
// empty id).
engine::Task<> SaveLoadAccountFileSystem::DeleteSaveInSlot(int slot) {
    CheckSlot(slot);
    std::string current = SlotFileName(slot, Constants::SaveFiles::Combined);
    RemoveSlotFiles(slot, [&](const std::string& file) { return file == current; });
    ResetBackendSlot(slot);
    co_return;
}
